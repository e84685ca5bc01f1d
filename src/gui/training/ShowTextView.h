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
  // The size the text is drawn in: the widget's font, or a smaller one when the text wouldn't fit.
  QFont FittedFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace nalo
