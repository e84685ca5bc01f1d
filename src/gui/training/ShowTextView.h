// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The expression of a show, centred in the space it has and wrapped to it: at word boundaries where it can,
// inside a word where a word is wider than the space, and in a smaller size when even then it would be taller.

#include <QString>
#include <QWidget>

namespace nalo {

// The size a view's text starts from when it is to fill the screen; it shrinks from there until it fits.
inline constexpr int kScreenFillingPointSize = 96;

class ShowTextView : public QWidget {
  Q_OBJECT

 public:
  explicit ShowTextView(QWidget* parent = nullptr);

  QString Text() const { return text_; }
  void SetText(const QString& text);
  // Down to this size the text shrinks rather than break a word inside; below it a word wider than the space
  // is broken. By default words are broken at any size.
  void SetWholeWordsDownTo(qreal pointSize) { wholeWordsDownTo_ = pointSize; }
  // The size the text is drawn in: the widget's font, or a smaller one when the text wouldn't fit.
  QFont FittedFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  qreal wholeWordsDownTo_ = 0;
};

}  // namespace nalo
