// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "core/data/Entry.h"

namespace nalo {
namespace {

// Each field's lines as separate strings, in field order.
std::vector<TextList> AllLines(const EntryTexts& texts) {
  std::vector<TextList> lists;
  // The order of this list fixes which position in the result belongs to which field, and the
  // expected values in the tests rely on it.
  for (const EntryField field :
       {EntryField::Expressions1, EntryField::Expressions2, EntryField::Description1, EntryField::Description2})
    lists.push_back(texts.Lines(field).ToList());
  return lists;
}

TEST(EntryTextsTest, EachListKeepsItsOwnLinesWhateverOrderTheyWereGivenIn) {
  // The length is passed because the constructor would otherwise stop at the NUL and keep only
  // "a". Such a line shows that the texts don't rely on a terminator to find where a line ends.
  const std::string withNul("a\0b", 3);
  EntryTexts::Builder builder;
  // The fields are mixed on purpose. Build groups the lines by field and keeps the order in which
  // each field received them, so Expressions1 becomes "", withNul, "house".
  builder.Add(EntryField::Description2, "note");
  builder.Add(EntryField::Expressions1, "");
  builder.Add(EntryField::Expressions1, withNul);
  builder.Add(EntryField::Description2, "");
  builder.Add(EntryField::Expressions1, "house");
  const EntryTexts texts = builder.Build();
  EXPECT_EQ(AllLines(texts), (std::vector<TextList>{{"", withNul, "house"}, {}, {}, {"note", ""}}));
  const EntryLines lines = texts.Lines(EntryField::Expressions1);
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], withNul);
  EXPECT_EQ(lines.back(), "house");
  EXPECT_TRUE(lines.Contains(""));
  // Only a whole line counts as contained, not the beginning of one.
  EXPECT_FALSE(lines.Contains("hous"));
  // Iterators keep working after the list object that made them is gone.
  const auto begin = texts.Lines(EntryField::Description2).begin();
  EXPECT_EQ(begin[0], "note");

  // A builder cleared for the next entry starts empty.
  builder.Clear();
  EXPECT_EQ(builder.Build(), EntryTexts());
  // An empty line is a line: it differs from no line.
  builder.Add(EntryField::Expressions2, "");
  EXPECT_NE(builder.Build(), EntryTexts());
}

TEST(EntryTextsTest, ChangingOneListLeavesTheOthersAndCopiesApart) {
  EntryTexts texts;
  // The lists are filled out of field order, so Expressions1 arrives when later fields already
  // hold lines and must not disturb them.
  texts.Assign(EntryField::Expressions2, {"b1", "b2"});
  texts.Assign(EntryField::Description1, TextList{"d"});
  texts.Assign(EntryField::Expressions1, {"a"});
  // Taken before the changes below. One list then shrinks from two lines to one and another grows
  // from one to two, and the copy must show neither.
  const EntryTexts copy = texts;
  texts.Assign(EntryField::Expressions2, {"B"});
  texts.Assign(EntryField::Description1, {"d", "e"});
  EXPECT_EQ(AllLines(texts), (std::vector<TextList>{{"a"}, {"B"}, {"d", "e"}, {}}));
  EXPECT_EQ(AllLines(copy), (std::vector<TextList>{{"a"}, {"b1", "b2"}, {"d"}, {}}));
  EXPECT_NE(texts, copy);

  // Both pairs change places, expressions and descriptions alike: {"B"} goes to side 1, and "d",
  // "e" go from Description1 to Description2.
  texts.SwapSides();
  EXPECT_EQ(AllLines(texts), (std::vector<TextList>{{"B"}, {"a"}, {}, {"d", "e"}}));
  EntryTexts moved = std::move(texts);
  // After the swap Description1 is already empty, so emptying the other three leaves no line. The
  // result must equal a new object, with no trace of the lines it once held.
  moved.Assign(EntryField::Expressions1, TextList{});
  moved.Assign(EntryField::Expressions2, TextList{});
  moved.Assign(EntryField::Description2, TextList{});
  EXPECT_EQ(moved, EntryTexts());
}

}  // namespace
}  // namespace nalo
