// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Messages, confirmations and one-line input. Every window asks through a MessageService, so that a test can
// answer in place of a person; MessageDialogs is the service that builds and shows the dialogs.

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/interface/MessageDialogLayout.h"
#include "gui/dialogs/DialogBase.h"

class QLineEdit;
class QUrl;

namespace nalo {

class AcceleratorState;
class InterfaceTexts;

// Raised when a message dialog can't be built: not even one button per row fits on the screen.
class MessageDialogError : public std::runtime_error {
 public:
  MessageDialogError() : std::runtime_error("Message dialog could not be created.") {}
};

// Decides whether a typed value may be taken; on false the input dialog stays open. The check itself tells the
// user why (for instance with ShowError).
using InputCheck = std::function<bool(const QString& value)>;

class MessageService {
 public:
  virtual ~MessageService() = default;

  // The error sound, then an error dialog with its icon and an OK button.
  virtual void ShowError(const QString& text) = 0;
  // A dialog captioned with the application title, without icon, with an OK button.
  virtual void ShowInformation(const QString& text) = 0;
  // The same, with the application's icon when withIcon is set.
  virtual void ShowInformationIcon(const QString& text, bool withIcon) = 0;
  // The modal result of the button that closed the dialog (kResultYes, kResultNo, ...), 0 for the close box.
  virtual int AskUser(const QString& text, MsgKind kind, const std::vector<MsgButton>& buttons, int helpContext) = 0;
  // True when confirmed with OK; value then holds the typed text. Cancel leaves value alone.
  virtual bool InputText(const QString& caption, const QString& prompt, QString& value, const InputCheck& check) = 0;
  bool InputText(const QString& caption, const QString& prompt, QString& value) {
    return InputText(caption, prompt, value, InputCheck());
  }
  // Opens a help page, a web page or a mail link through the desktop, and says so when the desktop can't.
  virtual void ShellOpen(const QUrl& url) = 0;

  // A confirmation: the question sound, then Yes and No; true only for Yes.
  bool Confirm(const QString& text);
};

// The companion of one open message dialog.
struct DialogParts {
  int ClickedIndex = -1;  // the button that closed the dialog; -1 until one did
  QString HelpPath;       // a document that the Help button opens, when set
  int HelpContext = 0;
};

class MessageForm : public DialogBase {
  Q_OBJECT

 public:
  explicit MessageForm(QWidget* parent = nullptr) : DialogBase(parent) {}
  DialogParts Parts;

 protected:
  // A button's underlined letter pressed alone clicks it, as in the desktop's own message boxes: a question
  // holds no field that the letter could be typed into.
  void keyPressEvent(QKeyEvent* event) override;
};

// The real dialogs. The captions of the kinds and buttons start in English and are replaced when the main
// window applies its texts.
class MessageDialogs : public MessageService {
 public:
  explicit MessageDialogs(const AcceleratorState& accelerators);

  QString KindCaption(MsgKind kind) const { return kindCaptions_[static_cast<std::size_t>(kind)]; }
  QString ButtonCaption(MsgButton button) const { return buttonCaptions_[static_cast<std::size_t>(button)]; }
  void SetKindCaption(MsgKind kind, const QString& caption) { kindCaptions_[static_cast<std::size_t>(kind)] = caption; }
  void SetButtonCaption(MsgButton button, const QString& caption) {
    buttonCaptions_[static_cast<std::size_t>(button)] = caption;
  }
  // Titles and button captions from the interface texts MessageTitle..., MessageButton... and Button....
  void ApplyInterfaceTexts(const InterfaceTexts& texts);
  // The caption of the custom kind.
  void SetApplicationTitle(const QString& title) { SetKindCaption(MsgKind::Custom, title); }

  // Builds (doesn't show) a message dialog; throws MessageDialogError when the buttons don't fit on the screen.
  std::unique_ptr<MessageForm> BuildMessageDialog(const QString& text, MsgKind kind, bool showIcon, int minimumWidth,
                                                  const ButtonRoles& roles, const std::vector<MsgButton>& buttons);
  // Builds (doesn't show) the input dialog with its edit field "Edit"; OK closes it only when check accepts.
  std::unique_ptr<DialogBase> BuildInputDialog(const QString& caption, const QString& prompt, const QString& value,
                                               const InputCheck& check = InputCheck()) const;

  void ShowError(const QString& text) override;
  void ShowInformation(const QString& text) override;
  void ShowInformationIcon(const QString& text, bool withIcon) override;
  int AskUser(const QString& text, MsgKind kind, const std::vector<MsgButton>& buttons, int helpContext) override;
  using MessageService::InputText;
  bool InputText(const QString& caption, const QString& prompt, QString& value, const InputCheck& check) override;
  // Only web pages, mail links and local files are opened. When the desktop has no program that opens one, an
  // error with ErrorLinkNotOpened names the file's path or the link, so that the user can open it otherwise.
  void ShellOpen(const QUrl& url) override;

 private:
  int ShowMessage(const QString& text, MsgKind kind, bool showIcon, const std::vector<MsgButton>& buttons,
                  int helpContext);

  const AcceleratorState& accelerators_;
  std::array<QString, 5> kindCaptions_;
  std::array<QString, 11> buttonCaptions_;
  QString openFailedText_;
  // Hears how the openings under way end; they go unheard once the service is gone.
  QObject openings_;
};

}  // namespace nalo
