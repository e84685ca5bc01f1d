/*
 * Draws one text centred in the widget, shrinking the font until the wrapped lines fit. Painting
 * asks FittedFont for the size and then repeats the same layout with it, so measuring and drawing
 * agree.
 */
#include "gui/training/ShowTextView.h"

#include <QFontInfo>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace nalo {
namespace {

// Kept free on each side: a widget 400 wide leaves 368 for the text.
constexpr int kMargin = 16;
constexpr qreal kSmallestPointSize = 4;

// Lays text out in lines of width: centred, broken at word boundaries, inside a word only where it is wider
// than the line. Answers the height of all lines.
qreal LayOut(QTextLayout& layout, qreal width) {
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal height = 0;
  // createLine answers an invalid line once the text is used up. Each line starts at the height
  // summed so far, so three lines of 20 sit at 0, 20 and 40 and the answer is 60.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  return height;
}

}  // namespace

ShowTextView::ShowTextView(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ShowTextView::SetText(const QString& text) {
  text_ = text;
  update();
}

QFont ShowTextView::FittedFont() const {
  QFont font = this->font();
  const QRectF space = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  if (text_.isEmpty() || space.isEmpty()) return font;
  // QFontInfo gives a point size even for a font set in pixels, where QFont itself would answer
  // -1.
  qreal size = QFontInfo(font).pointSizeF();
  for (;;) {
    QTextLayout layout(text_, font);
    // The smallest size is accepted without measuring, which guarantees that the loop ends.
    if (size <= kSmallestPointSize || LayOut(layout, space.width()) <= space.height()) return font;
    // Each round takes off a tenth, 12 to 10.8 to 9.72, and stops at 4: from 4.3 the next size is
    // 4, not 3.87.
    size = std::max(kSmallestPointSize, size * 0.9);
    font.setPointSizeF(size);
  }
}

void ShowTextView::paintEvent(QPaintEvent*) {
  if (text_.isEmpty()) return;
  const QRectF space = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  QTextLayout layout(text_, FittedFont());
  const qreal height = LayOut(layout, space.width());
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  // Half the spare height goes above the text: 300 of space and 100 of text give an offset of 100.
  // Text that is still too tall starts at the top margin.
  layout.draw(&painter, QPointF(space.left(), space.top() + std::max<qreal>(0, (space.height() - height) / 2)));
}

}  // namespace nalo
