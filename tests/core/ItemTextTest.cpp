/*
 * Checks the line-based text form of an entry. WriteItemText turns an entry into lines,
 * JoinItemLines makes one text of them, SplitItemLines cuts it up again and ReadItemText fills an
 * entry from the result. Reading also takes the current languages, to decide which side a text
 * belongs to, and a random source.
 */
#include "core/data/ItemText.h"

#include <gtest/gtest.h>

#include "PairFixture.h"

namespace nalo {
namespace {
using test::MakeEntry;

class ItemTextTest : public test::PairFixture {
 protected:
  // The identifiers 0, 255 and -1 come out as 00000000, 000000FF and FFFFFFFF, so both padding and
  // sign show in the written line.
  Entry House() {
    Entry entry = MakeEntry(0, {"house", "home"}, {"Haus"});
    entry.ID2 = 255;
    entry.ID3 = -1;
    entry.SetLines(EntryField::Description1, {"a building"});
    return entry;
  }
  bool Read(Entry& entry, const TextList& lines) { return ReadItemText(state.Languages, random, entry, lines); }
};

TEST_F(ItemTextTest, WritesOneFieldPerLineWithLanguage1First) {
  // Behind the magic, the version, two language names and the identifier come four blocks of a
  // count and that many lines: expressions 1 and 2, then descriptions 1 and 2. The closing "0" is
  // the empty second description.
  const TextList lines = WriteItemText(state.Languages, House());
  EXPECT_EQ(lines, (TextList{"NALOWTABLE", "1", "english", "german", "00000000-000000FF-FFFFFFFF", "2", "house", "home",
                             "1", "Haus", "1", "a building", "0"}));
  EXPECT_EQ(JoinItemLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST_F(ItemTextTest, PastingGivesAFreshIdentifierAndPutsEachLanguageInItsColumn) {
  const Entry house = House();
  const TextList lines = WriteItemText(state.Languages, house);
  for (const bool otherOrder : {false, true}) {
    if (otherOrder) SetPair(german, english);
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
  ASSERT_TRUE(Read(pasted, {"NALOWTABLE", "0", "english", "german", "", "1", "e", "1", "g", "0", "0"}));
  EXPECT_EQ(pasted.Expressions2(), TextList{"e"});
  SetPair(french, english);
  // Versions below 1 are accepted, and so is a surplus line at the end. Neither name matches the
  // current pair, so the first block stays in column 1.
  ASSERT_TRUE(Read(pasted, {"NALOWTABLE", "-3", "spanish", "x", "", "1", "e", "1", "g", "0", "0", "more"}));
  EXPECT_EQ(pasted.Expressions1(), TextList{"e"});
}

TEST_F(ItemTextTest, RefusesTextsThatAreNoItems) {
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
  // A negative count reads as an empty block and not as an error.
  EXPECT_TRUE(Read(entry, {"NALOWTABLE", "1", "english", "german", "", "-2", "0", "0", "0"}));
}

TEST_F(ItemTextTest, LinesEndAtCrLfCrOrLfAndANulEndsTheText) {
  const std::pair<std::string, TextList> cases[] = {
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},        {"a\r\n", {"a"}}, {"a\n\r\n", {"a", ""}}, {"\r\r", {"", ""}},
      {std::string("a\r\nb\0c\r\n", 8), {"a", "b"}}, {"", {}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(SplitItemLines(text), lines);
}

TEST_F(ItemTextTest, ALineBreakInsideAStoredLineKeepsTheTextReadable) {
  // Every CR, LF and zero byte is written as a blank, so CR LF gives two. A raw break would add a
  // line and put the block counts out of step.
  Entry entry = MakeEntry(1, {"one\r\ntwo"}, {std::string("x\0y", 3)});
  const TextList lines = SplitItemLines(JoinItemLines(WriteItemText(state.Languages, entry)));
  Entry pasted;
  ASSERT_TRUE(Read(pasted, lines));
  EXPECT_EQ(pasted.Expressions1(), TextList{"one  two"});
  EXPECT_EQ(pasted.Expressions2(), TextList{"x y"});
}

}  // namespace
}  // namespace nalo
