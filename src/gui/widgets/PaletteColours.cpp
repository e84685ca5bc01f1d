// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/PaletteColours.h"

#include <algorithm>
#include <cmath>

namespace nalo {
namespace {

// Compares and mixes colours: each is reduced to one relative luminance for the contrast ratio, or
// blended channel by channel.
double RelativeLuminance(const QColor& colour) {
  const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  // The braces make std::minmax return copies; with two plain arguments it would return references
  // to temporaries already gone.
  const auto [dark, light] = std::minmax({RelativeLuminance(a), RelativeLuminance(b)});
  return (light + 0.05) / (dark + 0.05);
}

QColor Blended(const QColor& a, const QColor& b, double share) {
  // A share outside 0 to 1 isn't clamped here.
  const auto mix = [share](float x, float y) { return static_cast<float>(x + (y - x) * share); };
  return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()));
}

}  // namespace nalo
