// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/EntryListRows.h"

#include <gtest/gtest.h>

#include <random>

#include "core/pattern/Pattern.h"

namespace nalo {
namespace {

Entry MakeEntry(TextList expressions1, TextList expressions2, std::int32_t id1 = 0) {
  Entry entry;
  entry.ID1 = id1;
  entry.SetLines(EntryField::Expressions1, expressions1);
  entry.SetLines(EntryField::Expressions2, expressions2);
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
  // The note is no part of the key: "the x" would sort first, its letters being outside the alphabet.
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"a | c", "b | c", "the x | "}));
  rows.RebuildRows(entries, kSortLanguage2, "abcx", "abcx");
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"b; a | c"}));  // the entry without language 2 has no row
  rows.RebuildRows(entries, kSortID, "", "");
  EXPECT_EQ(rows.Count(), 2u);
  EXPECT_EQ(rows.IDText(0), "00000000-00000000-00000000");
}

TEST(EntryListRows, DescendingShowsTheRowsLastToFirstAlsoAfterAnEdit) {
  std::vector<Entry> entries = {MakeEntry({"b", "a"}, {"c"}), MakeEntry({"x"}, {"d"})};
  EntryListRows rows;
  rows.SetDescending(true);
  rows.RebuildRows(entries, kSortLanguage1, "abcdx", "abcdx");
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"x | d", "b | c", "a | c"}));
  EXPECT_EQ(rows[0].Entry, &entries[1]);
  EXPECT_EQ(rows.RowOfEntry(&entries[0]), 1);  // its first row as shown
  entries[1].SetLines(EntryField::Expressions1, {"ab"});
  rows.AddEntryRows(entries[1], true);
  rows.SortRows();
  EXPECT_EQ(Shown(rows), (std::vector<std::string>{"b | c", "ab | d", "a | c"}));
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
  entries[0].SetLines(EntryField::Expressions1, {"c", "a"});
  rows.AddEntryRows(entries[0], true);
  rows.SortRows();
  EXPECT_EQ(rows.Count(), 5u);
  EXPECT_EQ(rows.RowOfEntry(&entries[1]), 3);
  rows.RemoveEntryRows(entries[0]);
  EXPECT_EQ(rows.RowOfEntry(&entries[0]), -1);
  EXPECT_EQ(rows.Count(), 3u);
}

TEST(EntryListRows, IdentifiersSortPartByPartAsSignedNumbers) {
  const auto withID = [](std::int32_t id1, std::int32_t id2, std::int32_t id3) {
    Entry entry = MakeEntry({"x"}, {});
    entry.ID1 = id1;
    entry.ID2 = id2;
    entry.ID3 = id3;
    return entry;
  };
  const std::vector<Entry> entries = {withID(0, 0, 5),         withID(0, 0, -5), withID(0, -1, 9),
                                      withID(-1, 7, 0),        withID(0, 1, -9), withID(-2147483647 - 1, 0, 0),
                                      withID(2147483647, 0, 0)};
  EntryListRows rows;
  rows.RebuildRows(entries, kSortID, "", "");
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < rows.Count(); ++i) ids.push_back(rows.IDText(i));
  EXPECT_EQ(ids, (std::vector<std::string>{"80000000-00000000-00000000", "FFFFFFFF-00000007-00000000",
                                           "00000000-FFFFFFFF-00000009", "00000000-00000000-FFFFFFFB",
                                           "00000000-00000000-00000005", "00000000-00000001-FFFFFFF7",
                                           "7FFFFFFF-00000000-00000000"}));
}

// Edits sort only the edited entry's new rows into the others; the list must end as a whole sort would.
TEST(EntryListRows, RowsOfEditedEntriesLandWhereAWholeSortPutsThem) {
  std::vector<Entry> entries;
  for (const char* word : {"delta", "alpha", "echo", "charlie", "bravo", "golf", "foxtrot"})
    entries.push_back(MakeEntry({word, std::string("x") + word}, {}));
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
  EntryListRows rows;
  rows.RebuildRows(entries, kSortLanguage1, alphabet, alphabet);
  const std::vector<std::pair<std::size_t, TextList>> edits = {
      {0, {"zulu"}}, {3, {"aaa", "hotel", "h"}}, {6, {}}, {1, {"alpha", "alphabet"}}};
  for (const auto& [index, lines] : edits) {
    entries[index].SetLines(EntryField::Expressions1, lines);
    rows.AddEntryRows(entries[index], true);
    rows.SortRows();
    EntryListRows whole;
    whole.RebuildRows(entries, kSortLanguage1, alphabet, alphabet);
    EXPECT_EQ(Shown(rows), Shown(whole)) << "after editing entry " << index;
  }
}

// Each row of a list sorted by language 1 is in the order of the comparison after the row before it.
void ExpectInLanguage1Order(const EntryListRows& rows, const std::string& alphabet) {
  const auto key = [&rows](std::size_t i) {
    return PlainExpression(rows[i].Entry->Expressions1()[static_cast<std::size_t>(rows[i].ExprIndex)]);
  };
  for (std::size_t i = 1; i < rows.Count(); ++i)
    ASSERT_LE(AlphabetCompare(key(i - 1), key(i), alphabet), 0) << "rows " << i - 1 << " and " << i;
}

// Large lists are sorted by the beginnings of their keys, and only rows that those can't tell apart by their
// whole keys: they must still agree with the comparison itself, also where keys share long beginnings, are
// shorter than a beginning, hold characters outside the alphabet or differ only in the last part of the
// identifier, and after edits.
TEST(EntryListRows, ALargeListIsInTheOrderOfTheComparisons) {
  const std::string alphabet = "abc";
  std::mt19937 random(5);
  const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const auto word = [&] {
    std::string text = std::vector<std::string>{"", "abcabcab", "a", "bx", "{x} abcabcab"}[pick(5)];
    for (std::size_t n = pick(6); n > 0; --n) text += "abcx "[pick(5)];
    return text;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < 3000; ++i) {
    Entry entry = MakeEntry({word()}, {});
    entry.ID1 = static_cast<std::int32_t>(pick(3)) - 1;
    entry.ID2 = static_cast<std::int32_t>(pick(2)) * -2147483647;
    entry.ID3 = static_cast<std::int32_t>(random());
    entries.push_back(entry);
  }
  EntryListRows rows;
  rows.RebuildRows(entries, kSortLanguage1, alphabet, alphabet);
  ASSERT_EQ(rows.Count(), entries.size());
  ExpectInLanguage1Order(rows, alphabet);
  for (int edit = 0; edit < 50; ++edit) {
    Entry& entry = entries[pick(entries.size())];
    entry.SetLines(EntryField::Expressions1, {word(), word()});
    rows.AddEntryRows(entry, true);
    rows.SortRows();
  }
  std::size_t expressions = 0;
  for (const Entry& entry : entries) expressions += entry.Expressions1().size();
  ASSERT_EQ(rows.Count(), expressions);
  ExpectInLanguage1Order(rows, alphabet);

  rows.RebuildRows(entries, kSortID, "", "");
  ASSERT_EQ(rows.Count(), entries.size());
  for (std::size_t i = 1; i < rows.Count(); ++i)
    ASSERT_LT(CompareIDs(*rows[i - 1].Entry, *rows[i].Entry), 0) << "rows " << i - 1 << " and " << i;
}

// The same for a Unicode language, whose sort keys take several bytes per character: with an alphabet that
// holds some of the characters, and with none, which sorts by the collation of the locale.
TEST(EntryListRows, ALargeUnicodeListIsInTheOrderOfItsLanguage) {
  const std::vector<std::string> chars = {"\u0430", "\u0431", "\u0416", "\u0436", "\u3042",
                                          "\u65E5", "e",      " ",      "\u00E9", "\U0001F600"};
  std::mt19937 random(7);
  const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::vector<Entry> entries;
  for (int i = 0; i < 3000; ++i) {
    std::string text = pick(3) == 0 ? "\u0430\u0431\u0436\u0430\u0431\u0436" : "";
    for (std::size_t n = pick(7); n > 0; --n) text += chars[pick(chars.size())];
    entries.push_back(MakeEntry({text}, {}, i));
  }
  const auto rules = MakeTextRules(kUnicodeCharset, "ru");
  for (const std::string alphabet : {"\u0430\u0436\u0431e", ""}) {
    EntryListRows rows;
    rows.RebuildRows(entries, kSortLanguage1, *rules, alphabet, *rules, alphabet);
    ASSERT_EQ(rows.Count(), entries.size());
    const std::unique_ptr<TextOrder> order = rules->Order(alphabet);
    const auto key = [&rows](std::size_t i) {
      return PlainExpression(rows[i].Entry->Expressions1()[static_cast<std::size_t>(rows[i].ExprIndex)],
                             TextForm::Utf8);
    };
    for (std::size_t i = 1; i < rows.Count(); ++i)
      ASSERT_LE(order->Compare(key(i - 1), key(i)), 0)
          << "rows " << i - 1 << " and " << i << ": " << key(i - 1) << " | " << key(i);
  }
}

}  // namespace
}  // namespace nalo
