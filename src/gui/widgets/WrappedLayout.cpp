// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/WrappedLayout.h"

#include <QTextLayout>
#include <algorithm>

namespace nalo {

// Breaks a text into lines stacked from the top and measures the block they fill.
QSizeF LayOutWrapped(QTextLayout& layout, qreal width, QTextOption option) {
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal height = 0;
  qreal widest = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width comes first: it decides which text the line takes, and so its height and natural
    // width.
    line.setLineWidth(width);
    line.setPosition(QPointF(0, height));
    height += line.height();
    widest = std::max(widest, line.naturalTextWidth());
  }
  layout.endLayout();
  return {widest, height};
}

}  // namespace nalo
