// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/DialogBase.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>

namespace nalo {
namespace {
// Keeps the cancel role as a property on the button itself, so reject() looks up the current
// holder at each Escape and follows a role moved at run time.
constexpr const char* kCancelProperty = "naloCancelButton";
}

void SetCancelButton(QPushButton* button, bool cancel) {
  button->setProperty(kCancelProperty, cancel);
}

bool IsCancelButton(const QAbstractButton* button) {
  return button->property(kCancelProperty).toBool();
}

DialogBase::DialogBase(QWidget* parent) : QDialog(parent) {}

QPushButton* DialogBase::CurrentCancelButton() const {
  for (QPushButton* button : findChildren<QPushButton*>())
    if (IsCancelButton(button) && button->isVisibleTo(this)) return button;
  return nullptr;
}

void DialogBase::done(int result) {
  QDialog::done(result);
  if (QWidget* owner = parentWidget(); owner && owner->window()->isVisible()) owner->window()->activateWindow();
}

void DialogBase::reject() {
  if (QPushButton* cancel = CurrentCancelButton()) {
    // click() runs the button's own handler, which decides whether the dialog closes.
    if (cancel->isEnabled()) cancel->click();
    return;
  }
  QDialog::reject();
}

void DialogBase::closeEvent(QCloseEvent* event) {
  // Calling done() rather than reject() bypasses the cancel button's handler; a dialog already
  // hidden is not finished a second time.
  if (isVisible()) done(QDialog::Rejected);
  event->accept();
}

void DialogBase::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isModal() || !(windowState() & Qt::WindowMinimized)) return;
  // Restored after the window manager has finished the change, so that it doesn't undo the restore.
  QTimer::singleShot(0, this, [this] {
    // The state is tested again because the window may have been restored before the timer fires.
    if (!(windowState() & Qt::WindowMinimized)) return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    activateWindow();
  });
}

}  // namespace nalo
