// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A two-part bar: the share of progress in maximum in the right colour, the rest in the wrong colour, no text.
// Both colours come from the palette, so the bar follows a dark theme, and each keeps a readable contrast to the
// window behind it; a line in the text colour parts them, so they are told apart without colour too.

#include <QColor>
#include <QWidget>

namespace nalo {

class ScoreBar : public QWidget {
  Q_OBJECT

 public:
  explicit ScoreBar(QWidget* parent = nullptr);

  void SetMaximum(int maximum);
  void SetProgress(int progress);
  int Maximum() const { return maximum_; }
  int Progress() const { return progress_; }
  // The palette's highlight, made lighter or darker where it is too close to the window colour.
  QColor RightColor() const;
  // Half way between the window and its text: grey of the theme's own tone, apart from the highlight.
  QColor WrongColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int maximum_ = 100;
  int progress_ = 0;
};

}  // namespace nalo
