#include "core/view/EntryListRows.h"

#include <gtest/gtest.h>

namespace nalo {
namespace {

Entry MakeEntry(TextList expressions1, TextList expressions2, std::int32_t id1 = 0) {
  Entry entry;
  entry.ID1 = id1;
  entry.Expressions1 = std::move(expressions1);
  entry.Expressions2 = std::move(expressions2);
  return entry;
}

std::vector<std::string> Shown(const EntryListRows& rows) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < rows.Count(); ++i) lines.push_back(rows.Text1(i) + " | " + rows.Text2(i));
  return lines;
}

TEST(EntryListRows, ARowPerExpressionOfTheSortingLanguage) {
  const std::vector<Entry> entries = {MakeEntry({"b", "a"}, {"c"}), MakeEntry({"{the} x"}, {})};
  EntryListRows rows;
  rows.RebuildRows(entries, kSortLanguage1, "abcx", "abcx");
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"a | c", "b | c", "the x | "}));
  EXPECT_EQ(rows[2].SortKey, "x");
  rows.RebuildRows(entries, kSortLanguage2, "abcx", "abcx");
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"b; a | c"}));  // the entry without language 2 has no row
  rows.RebuildRows(entries, kSortID, "", "");
  EXPECT_EQ(rows.Count(), 2u);
  EXPECT_EQ(rows.IDText(0), "00000000-00000000-00000000");
}

TEST(EntryListRows, LanguageOrderFollowsTheAlphabetAndIdentifiersAreSigned) {
  std::vector<Entry> entries = {MakeEntry({"b"}, {}, 3), MakeEntry({"ab"}, {}, -5), MakeEntry({"a"}, {}, 0),
                                MakeEntry({"xb"}, {}, 1)};
  EntryListRows rows;
  rows.RebuildRows(entries, kSortLanguage1, "abc", "");
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"xb | ", "a | ", "ab | ", "b | "}));
  rows.RebuildRows(entries, kSortID, "", "");
  EXPECT_EQ(rows[0].Entry->ID1, -5);
  EXPECT_EQ(rows[3].Entry->ID1, 3);

  rows.RebuildRows(entries, kSortLanguage1, "abc", "");
  entries[0].Expressions1 = {"c", "a"};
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
