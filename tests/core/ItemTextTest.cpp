// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/ItemText.h"

#include <gtest/gtest.h>

#include "PairFixture.h"

namespace nalo {
namespace {
using test::MakeEntry;

// Checks the text form of a dictionary entry in both directions. WriteItemText turns an entry into
// lines, JoinItemLines makes one text of them, SplitItemLines cuts such a text into lines again,
// and ReadItemText fills an entry from lines. Reading depends on the pair and the encodings that
// the registry holds at that moment, so several tests change these between writing and reading.
// The rest pin down which texts are refused and how loose the reader is with version numbers,
// counts and trailing lines.
class ItemTextTest : public test::PairFixture {
 protected:
  Entry House() {
    Entry entry = MakeEntry(0, {"house", "home"}, {"Haus"});
    // These two numbers show the format of the identifier line: 255 must come out padded as
    // 000000FF, and -1 as FFFFFFFF.
    entry.ID2 = 255;
    entry.ID3 = -1;
    entry.SetLines(EntryField::Description1, {"a building"});
    return entry;
  }
  bool Read(Entry& entry, const TextList& lines) { return ReadItemText(state.Languages, random, entry, lines); }
};

TEST_F(ItemTextTest, WritesOneFieldPerLineWithLanguage1First) {
  const TextList lines = WriteItemText(state.Languages, House());
  // Five header lines come first: magic word, version, two language names, identifier. Four blocks
  // follow, each a count and that many lines: expressions 1, expressions 2, description 1,
  // description 2. The empty last block is still written, as "0".
  EXPECT_EQ(lines, (TextList{"NALOWTABLE", "1", "english", "german", "00000000-000000FF-FFFFFFFF", "2", "house", "home",
                             "1", "Haus", "1", "a building", "0"}));
  EXPECT_EQ(JoinItemLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST_F(ItemTextTest, PastingGivesAFreshIdentifierAndPutsEachLanguageInItsColumn) {
  const Entry house = House();
  const TextList lines = WriteItemText(state.Languages, house);
  // The second pass reads the same lines with German as language 1, so the house expressions must
  // land on side 2.
  for (const bool otherOrder : {false, true}) {
    if (otherOrder) SetPair(german, english);
    // The entry already holds texts, so the comparisons below also fail if reading adds to the old
    // lists instead of replacing them.
    Entry pasted = MakeEntry(5, {"old"}, {"old"});
    ASSERT_TRUE(Read(pasted, lines));
    EXPECT_FALSE(pasted.SameID(house));
    EXPECT_EQ(otherOrder ? pasted.Expressions2() : pasted.Expressions1(), house.Expressions1());
    EXPECT_EQ(otherOrder ? pasted.Expressions1() : pasted.Expressions2(), house.Expressions2());
    EXPECT_EQ(otherOrder ? pasted.Description2() : pasted.Description1(), house.Description1());
  }
  // One matching name is enough to read the other order; an item of another pair reads unswapped.
  SetPair(german, french);
  Entry pasted;
  // German is language 1 of the pair but the second name in the text, so its "g" goes to side 1
  // and "e" to side 2. Version 0 and an empty identifier line are accepted.
  ASSERT_TRUE(Read(pasted, {"NALOWTABLE", "0", "english", "german", "", "1", "e", "1", "g", "0", "0"}));
  EXPECT_EQ(pasted.Expressions2(), TextList{"e"});
  SetPair(french, english);
  // Neither "spanish" nor "x" is in the pair, so nothing is swapped. A negative version passes,
  // and the line after the fourth block is ignored.
  ASSERT_TRUE(Read(pasted, {"NALOWTABLE", "-3", "spanish", "x", "", "1", "e", "1", "g", "0", "0", "more"}));
  EXPECT_EQ(pasted.Expressions1(), TextList{"e"});
}

TEST_F(ItemTextTest, RefusesTextsThatAreNoItems) {
  // Four "0" lines are four empty blocks, the shortest body that reads. The huge count is the
  // largest signed 32-bit number with a single line behind it, and must be refused like any other
  // count that the lines can't meet.
  const std::pair<const char*, TextList> cases[] = {
      {"lower-case magic", {"nalowtable", "1", "english", "german", "", "0", "0", "0", "0"}},
      {"version 2", {"NALOWTABLE", "2", "english", "german", "", "0", "0", "0", "0"}},
      {"no version", {"NALOWTABLE", "", "english", "german", "", "0", "0", "0", "0"}},
      {"letter in a count", {"NALOWTABLE", "1", "english", "german", "", "1a", "x", "0", "0", "0"}},
      {"missing block", {"NALOWTABLE", "1", "english", "german", "", "0", "0", "0"}},
      {"missing line", {"NALOWTABLE", "1", "english", "german", "", "0", "0", "0", "2", "x"}},
      {"huge count", {"NALOWTABLE", "1", "english", "german", "", "2147483647", "x"}},
      {"empty", {}},
  };
  for (const auto& [what, lines] : cases) {
    Entry entry;
    EXPECT_FALSE(Read(entry, lines)) << what;
  }
  Entry entry;
  // A negative count stands for an empty block, so -2, 0, 0, 0 make up the four blocks.
  EXPECT_TRUE(Read(entry, {"NALOWTABLE", "1", "english", "german", "", "-2", "0", "0", "0"}));
}

TEST_F(ItemTextTest, LinesEndAtCrLfCrOrLfAndANulEndsTheText) {
  // A break ends a line and doesn't open another, so "a\r\n" is one line while "\r\r" is two empty
  // ones. The text with a NUL is built with its length, 8, because a plain literal would stop at
  // the NUL before the code under test saw it.
  const std::pair<std::string, TextList> cases[] = {
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},        {"a\r\n", {"a"}}, {"a\n\r\n", {"a", ""}}, {"\r\r", {"", ""}},
      {std::string("a\r\nb\0c\r\n", 8), {"a", "b"}}, {"", {}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(SplitItemLines(text), lines);
}

TEST_F(ItemTextTest, ALineBreakInsideAStoredLineKeepsTheTextReadable) {
  // Written out as they are, the CR LF would upset the line counts and the NUL would end the text.
  // Each such character becomes one blank, hence two blanks between "one" and "two".
  Entry entry = MakeEntry(1, {"one\r\ntwo"}, {std::string("x\0y", 3)});
  const TextList lines = SplitItemLines(JoinItemLines(WriteItemText(state.Languages, entry)));
  Entry pasted;
  ASSERT_TRUE(Read(pasted, lines));
  EXPECT_EQ(pasted.Expressions1(), TextList{"one  two"});
  EXPECT_EQ(pasted.Expressions2(), TextList{"x y"});
}

// An item text is UTF-8 whatever the languages' encodings: a Russian language of Windows-1251 and a Unicode one.
TEST_F(ItemTextTest, TextsGoOutAsUtf8AndComeBackInTheirLanguagesEncodings) {
  english.Charset = 204;
  german = NewUnicodeLanguage();
  german.Name = "\u65E5\u672C\u8A9E";
  Entry entry = MakeEntry(1, {"\xE4\xEE\xEC"}, {"\u5BB6"});  // дом in Windows-1251, 家
  const TextList lines = WriteItemText(state.Languages, entry);
  EXPECT_EQ(lines[2], "english");
  EXPECT_EQ(lines[3], "\u65E5\u672C\u8A9E");
  // Index 5 holds the count of the first block, so its text is at 6. Index 7 is the next count,
  // and 8 the text of the second language.
  EXPECT_EQ(lines[6], "\u0434\u043E\u043C");
  EXPECT_EQ(lines[8], "\u5BB6");
  Entry pasted;
  ASSERT_TRUE(Read(pasted, lines));
  EXPECT_EQ(pasted.Texts(), entry.Texts());

  // What the code page can't hold is refused, naming the character.
  TextList foreign = lines;
  // The first character exists in Windows-1251 and the second doesn't, so the read fails and
  // reports the second.
  foreign[6] = "\u0434\u5BB6";
  char32_t rejected = 0;
  EXPECT_FALSE(ReadItemText(state.Languages, random, pasted, foreign, ItemTextForm::Utf8, &rejected));
  EXPECT_EQ(rejected, U'\u5BB6');

  // An older item is 8-bit text: a code-page language takes its bytes, a Unicode one reads them as Windows-1252.
  const std::string old = "NALOWTABLE\r\n1\r\nenglish\r\nx\r\n\r\n1\r\n\xE4\xEE\xEC\r\n1\r\ncaf\xE9\r\n0\r\n0\r\n";
  EXPECT_EQ(ItemTextFormOf(old), ItemTextForm::StoredBytes);
  ASSERT_TRUE(ReadItemText(state.Languages, random, pasted, SplitItemLines(old), ItemTextFormOf(old)));
  EXPECT_EQ(pasted.Expressions1(), TextList{"\xE4\xEE\xEC"});
  // The single byte E9 becomes the two UTF-8 bytes of é, while the three bytes above were taken
  // over unchanged.
  EXPECT_EQ(pasted.Expressions2(), TextList{"caf\u00E9"});
}
}  // namespace
}  // namespace nalo
