// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the page keys and Home and End move the selection of the entry list, and which row is shown first
// afterwards. Up and Down move by one row and scroll as the list has always done; these keys move as in every
// list of the desktop, and leave the selected row wholly in sight.

namespace nalo {

enum class ListKey { PageUp, PageDown, Home, End };

struct ListPosition {
  int ItemIndex = -1;  // the selected row, -1 for none
  int TopRow = 0;      // the first row shown
  bool operator==(const ListPosition&) const = default;
};

// rows: the rows of the list; pageRows: how many rows it shows wholly (taken as at least 1).
// Page Down and Page Up move the selection by a page, or select the first row shown when none is selected; Home
// and End select the first and the last row. The rows shown follow only when the selected row would leave them:
// it then becomes the first row shown (moving up) or the last (moving down). An empty list stays as it is.
ListPosition MoveInList(ListKey key, ListPosition at, int rows, int pageRows);

// The first row shown when the list is scrolled as far as it goes: the last row then stands at the bottom, and a
// list whose rows all fit shows them from the first. No list scrolls further, so it never shows an empty page.
int LastTopRow(int rows, int pageRows);

}  // namespace nalo
