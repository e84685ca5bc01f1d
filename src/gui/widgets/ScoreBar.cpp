// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/ScoreBar.h"

#include <QPainter>
#include <algorithm>

#include "gui/widgets/PaletteColours.h"

namespace nalo {
namespace {

// Enough for a large coloured area against its surroundings.
constexpr double kMinimumContrast = 3.0;

// Moves colour away from background in lightness, in small steps, until the two contrast enough.
QColor WithContrastTo(QColor colour, const QColor& background) {
  // Black contrasting less than white means a dark background, so the colour has to get lighter to
  // stand out.
  const bool lighten = ContrastRatio(background, Qt::black) < ContrastRatio(background, Qt::white);
  // The step limit ends the loop even if the wanted contrast isn't reached.
  for (int step = 0; step < 20 && ContrastRatio(colour, background) < kMinimumContrast; ++step)
    colour = lighten ? colour.lighter(115) : colour.darker(115);
  return colour;
}

}  // namespace

ScoreBar::ScoreBar(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(24);
}

void ScoreBar::SetMaximum(int maximum) {
  // A negative maximum becomes 0, which paintEvent shows as no progress.
  maximum_ = std::max(maximum, 0);
  update();
}

void ScoreBar::SetProgress(int progress) {
  // Kept as given, even beyond the maximum; only the painting limits it.
  progress_ = progress;
  update();
}

QColor ScoreBar::RightColor() const {
  return WithContrastTo(palette().color(QPalette::Highlight), palette().color(QPalette::Window));
}

QColor ScoreBar::WrongColor() const {
  const QColor window = palette().color(QPalette::Window);
  return WithContrastTo(Blended(window, palette().color(QPalette::WindowText), 0.5), window);
}

void ScoreBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = rect().adjusted(1, 1, -1, -1);
  const double share = maximum_ > 0 ? std::clamp(static_cast<double>(progress_) / maximum_, 0.0, 1.0) : 0.0;
  // Rounded to the nearest pixel: a width of 198 at 25 of 100 gives 49.5, so 50.
  const int fore = static_cast<int>(area.width() * share + 0.5);
  painter.fillRect(area, WrongColor());
  painter.fillRect(QRect(area.left(), area.top(), fore, area.height()), RightColor());
  painter.setPen(palette().color(QPalette::WindowText));
  // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, hence the
  // smaller size.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  // An empty or a full bar has no boundary to mark.
  if (fore > 0 && fore < area.width())
    painter.drawLine(area.left() + fore, area.top(), area.left() + fore, area.bottom());
}

}  // namespace nalo
