#include "gui/widgets/ScoreBar.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace nalo {
namespace {

// Enough for a large coloured area against its surroundings.
constexpr double kMinimumContrast = 3.0;

double RelativeLuminance(const QColor& colour) {
  const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// Moves colour away from background in lightness, in small steps, until the two contrast enough.
QColor WithContrastTo(QColor colour, const QColor& background) {
  const bool lighten = RelativeLuminance(background) < 0.18;
  for (int step = 0; step < 20 && ContrastRatio(colour, background) < kMinimumContrast; ++step)
    colour = lighten ? colour.lighter(115) : colour.darker(115);
  return colour;
}

QColor Mixed(const QColor& a, const QColor& b) {
  return QColor::fromRgbF((a.redF() + b.redF()) / 2, (a.greenF() + b.greenF()) / 2, (a.blueF() + b.blueF()) / 2);
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const auto [dark, light] = std::minmax({RelativeLuminance(a), RelativeLuminance(b)});
  return (light + 0.05) / (dark + 0.05);
}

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

QColor ScoreBar::RightColor() const {
  return WithContrastTo(palette().color(QPalette::Highlight), palette().color(QPalette::Window));
}

QColor ScoreBar::WrongColor() const {
  const QColor window = palette().color(QPalette::Window);
  return WithContrastTo(Mixed(window, palette().color(QPalette::WindowText)), window);
}

void ScoreBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = rect().adjusted(1, 1, -1, -1);
  const double share = maximum_ > 0 ? std::clamp(static_cast<double>(progress_) / maximum_, 0.0, 1.0) : 0.0;
  const int fore = static_cast<int>(area.width() * share + 0.5);
  painter.fillRect(area, WrongColor());
  painter.fillRect(QRect(area.left(), area.top(), fore, area.height()), RightColor());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (fore > 0 && fore < area.width())
    painter.drawLine(area.left() + fore, area.top(), area.left() + fore, area.bottom());
}

}  // namespace nalo
