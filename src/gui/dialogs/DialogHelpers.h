// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the dialogs share: the message service they report through, their borders and placement, F1 for the help
// button, and how their buttons and labels are made.

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QDialog;
class QLabel;
class QPushButton;
class QSize;
class QWidget;

namespace nalo {

class FileChooser;
class MessageService;
class ProgramState;

// What a dialog reports and chooses files through: the services given, or else the program's message dialogs
// with the current interface texts and the desktop's file dialogs, which live as long as this object.
class DialogServices {
 public:
  DialogServices(ProgramState& state, MessageService* messages, FileChooser* files = nullptr);
  ~DialogServices();
  DialogServices(const DialogServices&) = delete;
  DialogServices& operator=(const DialogServices&) = delete;

  MessageService& Messages() { return messages_; }
  FileChooser& Files() { return files_; }

 private:
  std::unique_ptr<MessageService> ownMessages_;
  std::unique_ptr<FileChooser> ownFiles_;
  MessageService& messages_;
  FileChooser& files_;
};

// A fixed dialog border: a title with only the close box.
void UseDialogBorder(QDialog* dialog);
// A tool window's thin title with only the close box.
void UseToolWindowBorder(QDialog* dialog);

// Puts the window's client area in the middle of the window that owns it (its parent's window, when shown),
// else of its screen, kept inside the screen's work area; it keeps its position without a screen.
void CenterOverOwner(QWidget* window);
// What the window's frame adds to its client size. The window manager tells it only once the window is shown;
// until then the style's title bar and frame stand in.
QSize FrameSize(const QWidget* window);
// Puts the window with its frame in the middle of its screen's work area, moved as far as needed to keep the
// frame inside it.
void PlaceInsideScreen(QWidget* window);

// Shows a full-screen window (a test or a show) modally placed on the screen of parent, or on the primary
// screen without one; exec() then runs it.
void ShowFullScreenOn(QDialog* window, const QWidget* parent);

// F1 anywhere in the dialog clicks help and is consumed.
void ConnectHelpKey(QDialog* dialog, QPushButton* help);
// F1 anywhere in the dialog calls help and is consumed (a dialog without a help button).
void ConnectHelpKey(QDialog* dialog, std::function<void()> help);

// A message about a file: text, then the path in parentheses on a line of its own.
QString TextWithPath(const QString& text, const std::filesystem::path& path);

// A dialog's button with its objectName; the default button gets Enter, the cancel button Escape and closes
// the dialog as rejected.
enum class ButtonRole { Plain, Default, Cancel };
QPushButton* MakeButton(QDialog* dialog, const char* name, ButtonRole role);

// A label with its objectName that shows its text as plain text; with a buddy, its accelerator focuses that.
QLabel* MakeLabel(QWidget* parent, const char* name, QWidget* buddy = nullptr);

}  // namespace nalo
