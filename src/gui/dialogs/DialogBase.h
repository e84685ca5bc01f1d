// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base of every dialog: Escape runs the handler of the cancel button, as Enter runs the default button's.

#include <QDialog>

class QAbstractButton;
class QPushButton;

namespace nalo {

// Marks a button as the cancel button of its dialog (or takes that role away). A dialog may move the role at
// run time.
void SetCancelButton(QPushButton* button, bool cancel = true);
bool IsCancelButton(const QAbstractButton* button);

class DialogBase : public QDialog {
  Q_OBJECT

 public:
  explicit DialogBase(QWidget* parent = nullptr);

  // The visible cancel button of this dialog, or none.
  QPushButton* CurrentCancelButton() const;

  // Escape: clicks the cancel button when it is enabled (a disabled one makes Escape do nothing); without a
  // cancel button the dialog closes as rejected.
  void reject() override;
  // However the dialog closes, the window it belongs to becomes the active one again, so that its keys work
  // at once (a message shown over the dialog could otherwise leave no window active).
  void done(int result) override;

 protected:
  // The close box closes the dialog as rejected without running any button's handler.
  void closeEvent(QCloseEvent* event) override;
  // A modal dialog that the window manager minimises comes back at once: hidden, it would leave the window
  // below blocked with nothing on screen to answer. The dialog asks for no minimise button, but some window
  // managers offer one whatever a dialog asks for.
  void changeEvent(QEvent* event) override;
};

}  // namespace nalo
