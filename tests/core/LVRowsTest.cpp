/*
 * Checks the rows behind an entry list: they are built for a sort order, read as cell texts, and
 * then added, sorted and removed entry by entry. Rows point at their entries, so a test's vector
 * must outlive them and must not be resized.
 */
#include "view/Nalo_LVRows.h"

#include <gtest/gtest.h>

namespace nalo {
namespace {

TNaloEntry Entry(TextList expressions1, TextList expressions2, std::int32_t id1 = 0) {
  TNaloEntry entry;
  entry.ID1 = id1;
  entry.Expressions1 = std::move(expressions1);
  entry.Expressions2 = std::move(expressions2);
  return entry;
}

std::vector<std::string> Shown(const TNaloLVRows& rows) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < rows.Count(); ++i) lines.push_back(rows.Text1(i) + " | " + rows.Text2(i));
  return lines;
}

TEST(LVRows, ARowPerExpressionOfTheSortingLanguage) {
  const std::vector<TNaloEntry> entries = {Entry({"b", "a"}, {"c"}), Entry({"{the} x"}, {})};
  TNaloLVRows rows;
  // The braced word is shown but left out of the sort key, so "{the} x" appears as "the x" and
  // sorts under x.
  rows.RebuildRows(entries, kSortLanguage1, "abcx", "abcx");
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"a | c", "b | c", "the x | "}));
  EXPECT_EQ(rows[2].SortKey, "x");
  rows.RebuildRows(entries, kSortLanguage2, "abcx", "abcx");
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"b; a | c"}));  // the entry without language 2 has no row
  rows.RebuildRows(entries, kSortID, "", "");
  EXPECT_EQ(rows.Count(), 2u);
  EXPECT_EQ(rows.IDText(0), "00000000-00000000-00000000");
}

TEST(LVRows, LanguageOrderFollowsTheAlphabetAndIdentifiersAreSigned) {
  std::vector<TNaloEntry> entries = {Entry({"b"}, {}, 3), Entry({"ab"}, {}, -5), Entry({"a"}, {}, 0),
                                     Entry({"xb"}, {}, 1)};
  TNaloLVRows rows;
  // The alphabet has no x, so "xb" sorts in front of the words made of its letters.
  rows.RebuildRows(entries, kSortLanguage1, "abc", "");
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"xb | ", "a | ", "ab | ", "b | "}));
  rows.RebuildRows(entries, kSortID, "", "");
  EXPECT_EQ(rows[0].Entry->ID1, -5);
  EXPECT_EQ(rows[3].Entry->ID1, 3);

  rows.RebuildRows(entries, kSortLanguage1, "abc", "");
  entries[0].Expressions1 = {"c", "a"};
  // The entry's old row gives way to two new ones: 4 - 1 + 2 = 5. After sorting, "ab" has index 3,
  // behind "xb" and the two rows for "a".
  rows.AddEntryRows(entries[0], true);
  rows.SortRows("abc", "");
  EXPECT_EQ(rows.Count(), 5u);
  EXPECT_EQ(rows.RowOfEntry(&entries[1]), 3);
  rows.RemoveEntryRows(entries[0]);
  EXPECT_EQ(rows.RowOfEntry(&entries[0]), -1);
  EXPECT_EQ(rows.Count(), 3u);
}

}  // namespace
}  // namespace nalo
