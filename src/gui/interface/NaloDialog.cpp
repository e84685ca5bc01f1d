/*
 * Routes QDialog's reject(), which Escape calls, through the button marked by SetCancelButton, so
 * that button's own handlers run.
 */
#include "interface/NaloDialog.h"

#include <QCloseEvent>
#include <QPushButton>

namespace nalo {
namespace {
constexpr const char* kCancelProperty = "naloCancelButton";
}

void SetCancelButton(QPushButton* button, bool cancel) {
  button->setProperty(kCancelProperty, cancel);
}

bool IsCancelButton(const QAbstractButton* button) {
  return button->property(kCancelProperty).toBool();
}

TNaloDialog::TNaloDialog(QWidget* parent) : QDialog(parent) {}

QPushButton* TNaloDialog::CancelButton() const {
  for (QPushButton* button : findChildren<QPushButton*>())
    if (IsCancelButton(button) && button->isVisibleTo(this)) return button;
  return nullptr;
}

// A visible but disabled cancel button keeps the dialog open; without a visible one, QDialog
// rejects as usual.
void TNaloDialog::reject() {
  if (QPushButton* cancel = CancelButton()) {
    if (cancel->isEnabled()) cancel->click();
    return;
  }
  QDialog::reject();
}

// Goes straight to done(), so the cancel button isn't clicked.
void TNaloDialog::closeEvent(QCloseEvent* event) {
  if (isVisible()) done(QDialog::Rejected);
  event->accept();
}

}  // namespace nalo
