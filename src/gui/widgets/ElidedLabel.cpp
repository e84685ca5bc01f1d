// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/ElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>

namespace nalo {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ElidedLabel::SetFullText(const QString& text) {
  fullText_ = text;
  Elide();
  updateGeometry();
}

int ElidedLabel::FullTextWidth() const {
  return fontMetrics().horizontalAdvance(fullText_) + Edges().width();
}

// The height of one line; the width of the ellipsis alone, so that the text never decides how wide the label is.
QSize ElidedLabel::sizeHint() const {
  return minimumSizeHint();
}

QSize ElidedLabel::minimumSizeHint() const {
  return QSize(fontMetrics().horizontalAdvance(QChar(0x2026)), fontMetrics().height()) + Edges();
}

// What the frame and the margins take around the text.
QSize ElidedLabel::Edges() const {
  const QMargins margins = contentsMargins();
  const int around = 2 * (frameWidth() + margin());
  return {around + margins.left() + margins.right(), around + margins.top() + margins.bottom()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    Elide();
    updateGeometry();
  }
}

void ElidedLabel::Elide() {
  const QString shown = fontMetrics().elidedText(fullText_, Qt::ElideRight, contentsRect().width() - 2 * margin());
  setText(shown);
  setToolTip(shown == fullText_ ? QString() : fullText_);
}

}  // namespace nalo
