#pragma once
// What the selection dialogs share: the message service they report through, F1 for the help button, and the
// row and text of an item that holds a stored 8-bit name.

#include <QString>
#include <memory>
#include <string>
#include <string_view>

class QDialog;
class QPushButton;

namespace nalo {

class MessageService;
class ProgramState;

// The service a dialog reports through: the one given, or the program's message dialogs with the current
// interface texts, kept alive by holder.
MessageService& MessagesOrDefault(ProgramState& state, MessageService* given, std::unique_ptr<MessageService>& holder);

// A fixed dialog border: a title with only the close box.
void UseDialogBorder(QDialog* dialog);

// F1 anywhere in the dialog clicks help and is consumed.
void ConnectHelpKey(QDialog* dialog, QPushButton* help);

// Interface text n of the current interface language as a Qt string.
QString DialogText(const ProgramState& state, int n);

// A dialog's button with its objectName; the default button gets Enter, the cancel button Escape and closes
// the dialog as rejected.
enum class ButtonRole { Plain, Default, Cancel };
QPushButton* MakeButton(QDialog* dialog, const char* name, ButtonRole role);

}  // namespace nalo
