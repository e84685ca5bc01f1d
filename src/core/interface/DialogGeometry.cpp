// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interface/DialogGeometry.h"

#include <algorithm>

namespace nalo {

Box PlaceBevelBesideLabel(const Box& label, Box bevel, std::optional<int> parentClientWidth) {
  bevel.Left = label.Left + label.Width + 5;
  bevel.Top = label.Top + label.Height / 2 - 1;
  if (parentClientWidth) bevel.Width = *parentClientWidth - bevel.Left - label.Left;
  return bevel;
}

int CenterVertically(int controlHeight, const Box& reference) {
  return (reference.Height - controlHeight) / 2 + reference.Top;
}

std::vector<Box> ArrangeButtonRow(std::vector<Box> buttons, int parentClientWidth, int parentClientHeight) {
  if (buttons.empty()) return buttons;
  const int n = static_cast<int>(buttons.size());
  const int w = buttons.front().Width;
  const int h = buttons.front().Height;
  const int top = parentClientHeight - 15 - h;
  const int left = (parentClientWidth - n * w) / 2;
  // Every button, the first included, stands on the one row; a first button left at its old top would stick
  // out of the row.
  for (int i = 0; i < n; ++i) buttons[static_cast<std::size_t>(i)] = Box{left + i * w, top, w, h};
  return buttons;
}

}  // namespace nalo
