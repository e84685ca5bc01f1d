// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours derived from the palette, so that what a widget paints itself follows a light or a dark theme.

#include <QColor>

namespace nalo {

// The contrast ratio of two colours by their relative luminance, from 1 (equal) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The colour share of the way from a to b (0: a, 1: b).
QColor Blended(const QColor& a, const QColor& b, double share);

}  // namespace nalo
