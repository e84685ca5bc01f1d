// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/training/ShowTextView.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

#include "gui/widgets/WrappedLayout.h"

namespace nalo {
namespace {

// Draws one text as large as its space allows. SetText stores the text and asks for a repaint;
// paintEvent then lets FittedFont shrink the widget's font until the text fits, lays the text out
// again in that font and draws it centred both ways. Both methods take off the same margin and use
// the same LayOut, so the height that was measured is the height that is drawn.
constexpr int kMargin = 16;
constexpr qreal kSmallestPointSize = 4;

// Lays text out centred in lines of width, in the direction of its language; answers the height of all lines.
qreal LayOut(QTextLayout& layout, qreal width, Qt::LayoutDirection direction) {
  QTextOption option(Qt::AlignHCenter);
  option.setTextDirection(direction);
  return LayOutWrapped(layout, width, option).height();
}

qreal WidestWord(const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font);
  qreal widest = 0;
  for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    widest = std::max(widest, metrics.horizontalAdvance(word));
  return widest;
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
  // QFontInfo gives points even for a font set in pixels, where the font's own point size would be
  // -1.
  qreal size = QFontInfo(font).pointSizeF();
  for (;;) {
    QTextLayout layout(text_, font);
    // Above wholeWordsDownTo_ the widest word must fit the width; at or below it the height alone
    // decides.
    const bool wordsFit = size <= wholeWordsDownTo_ ? true : WidestWord(text_, font) <= space.width();
    if (size <= kSmallestPointSize || (wordsFit && LayOut(layout, space.width(), layoutDirection()) <= space.height()))
      return font;
    // From 96 the sizes tried are 96, 86.4, 77.76 and so on. The clamp to 4 ends the loop, since
    // that size is returned whether the text fits or not.
    size = std::max(kSmallestPointSize, size * 0.9);
    font.setPointSizeF(size);
  }
}

void ShowTextView::paintEvent(QPaintEvent*) {
  if (text_.isEmpty()) return;
  const QRectF space = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  QTextLayout layout(text_, FittedFont());
  const qreal height = LayOut(layout, space.width(), layoutDirection());
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  layout.draw(&painter, QPointF(space.left(), space.top() + std::max<qreal>(0, (space.height() - height) / 2)));
}

}  // namespace nalo
