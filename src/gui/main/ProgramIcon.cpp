// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace nalo {

// Renders the SVG resource separately at each size from 16 to 256 pixels and collects the pixmaps
// in one icon.
QIcon ProgramIcon() {
  QSvgRenderer renderer(QStringLiteral(":/nalo/nalo.svg"));
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    // Painting must end before the icon takes the pixmap.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace nalo
