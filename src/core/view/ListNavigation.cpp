// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/ListNavigation.h"

#include <algorithm>

namespace nalo {

// Picks the target row first, then shifts TopRow just enough to show it; both functions work
// purely on zero-based row numbers.
ListPosition MoveInList(ListKey key, ListPosition at, int rows, int pageRows) {
  if (rows <= 0) return at;
  const int page = std::max(pageRows, 1);
  const int last = rows - 1;
  int target = at.ItemIndex;
  if (at.ItemIndex < 0 && (key == ListKey::PageUp || key == ListKey::PageDown)) {
    // TopRow may lie past a shortened list, hence the clamp.
    target = std::clamp(at.TopRow, 0, last);
  } else {
    switch (key) {
      case ListKey::PageUp: target = std::max(at.ItemIndex - page, 0); break;
      case ListKey::PageDown: target = std::min(at.ItemIndex + page, last); break;
      case ListKey::Home: target = 0; break;
      case ListKey::End: target = last; break;
    }
  }
  // With page 10 and TopRow 0, target 12 passes row 9, so TopRow becomes 3.
  ListPosition moved{target, at.TopRow};
  if (target < at.TopRow)
    moved.TopRow = target;
  else if (target > at.TopRow + page - 1)
    moved.TopRow = target - page + 1;
  return moved;
}

int LastTopRow(int rows, int pageRows) {
  // 25 rows by 10 give 15; 4 rows give 0, not -6.
  return std::max(rows - std::max(pageRows, 1), 0);
}

}  // namespace nalo
