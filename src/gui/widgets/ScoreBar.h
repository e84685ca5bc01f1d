#pragma once
// A two-colour bar: the share of progress in maximum in the fore colour, the rest in the back colour, no text.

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
  QColor ForeColor{0x00, 0xBF, 0x00};
  QColor BackColor{Qt::red};

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int maximum_ = 100;
  int progress_ = 0;
};

}  // namespace nalo
