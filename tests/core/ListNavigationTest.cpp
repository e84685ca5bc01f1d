// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/ListNavigation.h"

#include <gtest/gtest.h>

namespace nalo {
namespace {

// A list of 100 rows that shows 10 of them wholly.
TEST(ListNavigation, PageKeysHomeAndEndMoveTheSelectionAndKeepItInSight) {
  struct Case {
    ListKey Key;
    ListPosition At;
    ListPosition Moved;
  };
  using K = ListKey;
  const Case cases[] = {
      {K::PageDown, {0, 0}, {10, 1}},  // a page down: the new row is the last one shown
      {K::PageDown, {5, 0}, {15, 6}},
      {K::PageDown, {3, 2}, {13, 4}},
      {K::PageDown, {95, 90}, {99, 90}},  // the last row stops it, and it is in sight already
      {K::PageDown, {99, 90}, {99, 90}},
      {K::PageUp, {15, 6}, {5, 5}},  // a page up: the new row is the first one shown
      {K::PageUp, {12, 10}, {2, 2}},
      {K::PageUp, {4, 0}, {0, 0}},
      {K::PageDown, {-1, 40}, {40, 40}},  // without a selection: the first row shown
      {K::PageUp, {-1, 40}, {40, 40}},
      {K::Home, {55, 50}, {0, 0}},
      {K::End, {5, 0}, {99, 90}},
      {K::End, {-1, 0}, {99, 90}},
      {K::Home, {-1, 30}, {0, 0}},
      {K::End, {95, 93}, {99, 93}},  // the last row is shown already: nothing scrolls
  };
  for (const Case& c : cases) {
    const ListPosition moved = MoveInList(c.Key, c.At, 100, 10);
    EXPECT_EQ(moved, c.Moved) << static_cast<int>(c.Key) << " from " << c.At.ItemIndex << "/" << c.At.TopRow << " gave "
                              << moved.ItemIndex << "/" << moved.TopRow;
  }
}

TEST(ListNavigation, ShortAndEmptyLists) {
  EXPECT_EQ(MoveInList(ListKey::PageDown, {0, 0}, 3, 10), (ListPosition{2, 0}));
  EXPECT_EQ(MoveInList(ListKey::End, {0, 0}, 3, 10), (ListPosition{2, 0}));
  // A list too low for one whole row still moves a row at a time.
  EXPECT_EQ(MoveInList(ListKey::PageDown, {4, 4}, 10, 0), (ListPosition{5, 5}));
  EXPECT_EQ(MoveInList(ListKey::PageDown, {-1, 0}, 0, 10), (ListPosition{-1, 0}));
  EXPECT_EQ(MoveInList(ListKey::Home, {-1, 0}, 0, 10), (ListPosition{-1, 0}));
}

TEST(ListNavigation, TheLastRowStopsAtTheBottom) {
  const struct {
    int Rows;
    int PageRows;
    int LastTop;
  } cases[] = {
      {100, 10, 90}, {11, 10, 1}, {10, 10, 0},
      {6, 10, 0},    {0, 10, 0},  {10, 0, 9},  // too low for one whole row: a row at a time
  };
  for (const auto& c : cases) EXPECT_EQ(LastTopRow(c.Rows, c.PageRows), c.LastTop) << c.Rows << "/" << c.PageRows;
}

}  // namespace
}  // namespace nalo
