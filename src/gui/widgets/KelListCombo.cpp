/*
 * A list widget whose enter and leave handlers just pass the event on to QListWidget.
 */
#include "widgets/KelListCombo.h"

namespace nalo {

TKelListBox::TKelListBox(QWidget* parent) : QListWidget(parent) {}

void TKelListBox::enterEvent(QEnterEvent* event) {
  QListWidget::enterEvent(event);
}

void TKelListBox::leaveEvent(QEvent* event) {
  QListWidget::leaveEvent(event);
}

}  // namespace nalo
