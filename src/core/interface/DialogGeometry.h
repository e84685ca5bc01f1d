// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic of the small layout helpers of dialogs, so that every position is settled without widgets.

#include <optional>
#include <vector>

namespace nalo {

// A control's position and size in its parent's client area.
struct Box {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool operator==(const Box&) const = default;
};

// The bevel line beside a label: 5 pixels right of it, at its middle, and, when the parent's client width is
// known, as wide as leaves a right margin equal to the label's left margin.
Box PlaceBevelBesideLabel(const Box& label, Box bevel, std::optional<int> parentClientWidth);

// The top that centres a control of the given height on reference.
int CenterVertically(int controlHeight, const Box& reference);

// A row of touching buttons, all as large as the first, centred in the parent's client area, 15 pixels above
// its bottom.
std::vector<Box> ArrangeButtonRow(std::vector<Box> buttons, int parentClientWidth, int parentClientHeight);

}  // namespace nalo
