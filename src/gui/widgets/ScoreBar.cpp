#include "gui/widgets/ScoreBar.h"

#include <QPainter>
#include <algorithm>

namespace nalo {

ScoreBar::ScoreBar(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(24);
}

void ScoreBar::SetMaximum(int maximum) {
  maximum_ = std::max(maximum, 0);
  update();
}

void ScoreBar::SetProgress(int progress) {
  progress_ = progress;
  update();
}

void ScoreBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = rect().adjusted(1, 1, -1, -1);
  const double share = maximum_ > 0 ? std::clamp(static_cast<double>(progress_) / maximum_, 0.0, 1.0) : 0.0;
  const int fore = static_cast<int>(area.width() * share + 0.5);
  painter.fillRect(area, BackColor);
  painter.fillRect(QRect(area.left(), area.top(), fore, area.height()), ForeColor);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace nalo
