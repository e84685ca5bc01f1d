/*
 * Sets a dialog's title bar style and centres a window on its whole screen, using its current
 * size, so the size must be settled first.
 */
#include "app/DlgPlacement.h"

#include <QDialog>
#include <QScreen>

namespace nalo {

void UseToolWindowBorder(QDialog* dialog) {
  dialog->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void CenterOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  const QPoint centre = screen->geometry().center();
  window->move(centre.x() - window->width() / 2, centre.y() - window->height() / 2);
}

}  // namespace nalo
