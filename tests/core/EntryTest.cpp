// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/Entry.h"

#include <gtest/gtest.h>

#include <deque>

namespace nalo {
namespace {

// Answers scripted numbers and records the ranges asked for.
class ScriptedRandom : public RandomSource {
 public:
  // The answers are handed out front to back, one for each draw.
  explicit ScriptedRandom(std::deque<int> answers) : answers_(std::move(answers)) {}
  // The range is recorded before the answer is taken, and the answer is not checked against n. A
  // test has to script at least as many answers as the code under test makes draws, because
  // front() on an empty deque is undefined behaviour.
  int Random(int n) override {
    Ranges.push_back(n);
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  std::vector<int> Ranges;

 private:
  std::deque<int> answers_;
};

// Each part of the identifier takes two draws, a value out of 0x7FFFFFFF and then a sign out of 2.
// Sign 0 keeps the value, so 5 stays 5. Sign 1 gives 1 minus the value, so 7 becomes -6 and
// 0x7FFFFFFE becomes -0x7FFFFFFD.
TEST(Entry, NewEntryIDMakesSixDrawsInOrder) {
  ScriptedRandom random({5, 0, 7, 1, 0x7FFFFFFE, 1});
  const Entry entry(random);
  EXPECT_EQ(random.Ranges, (std::vector<int>{0x7FFFFFFF, 2, 0x7FFFFFFF, 2, 0x7FFFFFFF, 2}));
  EXPECT_EQ(entry.ID1, 5);
  EXPECT_EQ(entry.ID2, -6);
  EXPECT_EQ(entry.ID3, -(0x7FFFFFFF - 2));  // the lowest part a draw can give
  EXPECT_TRUE(entry.Expressions1().empty() && entry.Description2().empty() && entry.FilePath.empty());
  EXPECT_FALSE(entry.Modified);
}

TEST(Entry, IdentifierTextAndItsParts) {
  Entry entry;
  entry.ID1 = 0;
  entry.ID2 = 255;
  entry.ID3 = -1;
  // Each part is written as eight uppercase hex digits of its 32-bit pattern, padded with zeros,
  // so 255 gives 000000FF and -1 gives FFFFFFFF.
  EXPECT_EQ(entry.EntryIDText(), "00000000-000000FF-FFFFFFFF");

  // The parts start at 7, a value not in the text, so a part left unwritten would show. Lowercase
  // digits are read as well.
  std::int32_t id1 = 7, id2 = 7, id3 = 7;
  EXPECT_TRUE(ParseEntryIDText("00000000-000000ff-FFFFFFFF", id1, id2, id3));
  EXPECT_TRUE(entry.SameID(id1, id2, id3));

  // One to eight digits are read as a 32-bit pattern, so from 80000000 up the value is negative.
  // The lowest value is spelled -2147483647 - 1 because 2147483648 does not fit an int literal.
  const std::pair<const char*, std::int32_t> parsed[] = {
      {"0", 0}, {"ff", 255}, {"FFFFFFFF", -1}, {"80000000", -2147483647 - 1}, {"7fffffff", 2147483647}};
  for (const auto& [text, value] : parsed) {
    std::int32_t part = 42;
    EXPECT_TRUE(ParseIDPart(text, part)) << text;
    EXPECT_EQ(part, value) << text;
  }
  // Nine digits are too many even with a small value, and the sign, blank and 0x prefix that
  // strtol would accept are refused here. The 42 must survive, as a failed parse leaves its output
  // alone.
  for (const char* text : {"", "123456789", "12G4", "-1", "+1", " 1", "0x1F"}) {
    std::int32_t part = 42;
    EXPECT_FALSE(ParseIDPart(text, part)) << text;
    EXPECT_EQ(part, 42) << text;
  }
  // These have too few or too many parts, or an empty one. In "1-2-" the first two parts are good,
  // yet a and b keep their 9: nothing is written until all three parts are known to be valid.
  for (const char* text : {"1-2", "1-2-3-4", "1--3", "1-2-", "-1-2"}) {
    std::int32_t a = 9, b = 9, c = 9;
    EXPECT_FALSE(ParseEntryIDText(text, a, b, c)) << text;
    EXPECT_TRUE(a == 9 && b == 9 && c == 9) << text;
  }
}

TEST(Entry, CompareIDsTakesThePartsAsSignedInOrder) {
  const auto make = [](std::int32_t a, std::int32_t b, std::int32_t c) {
    Entry e;
    e.ID1 = a;
    e.ID2 = b;
    e.ID3 = c;
    return e;
  };
  // Compared as unsigned, -5 would be 0xFFFFFFFB and rank above 3. The first part that differs
  // decides, so the 9s that follow don't count.
  EXPECT_EQ(CompareIDs(make(-5, 9, 9), make(3, 0, 0)), -1);
  EXPECT_EQ(CompareIDs(make(3, 0, 0), make(-5, 9, 9)), 1);
  EXPECT_EQ(CompareIDs(make(1, -1, 5), make(1, 1, 0)), -1);
  EXPECT_EQ(CompareIDs(make(1, 1, 2), make(1, 1, 1)), 1);
  EXPECT_EQ(CompareIDs(make(1, 2, 3), make(1, 2, 3)), 0);
}

TEST(Entry, LinesShownAndJoined) {
  Entry entry;
  entry.SetLines(EntryField::Expressions1, {"house", "home"});
  EXPECT_EQ(entry.Expression1(1), "home");
  // An index past the last line gives an empty text instead of failing, also on a side that has no
  // lines.
  EXPECT_EQ(entry.Expression1(2), "");
  EXPECT_EQ(entry.Expression2(0), "");
  EXPECT_EQ(entry.ShownExpression2(0), "");
  EXPECT_EQ(entry.JoinedExpressions1(), "house; home");
  EXPECT_EQ(entry.JoinedExpressions2(), "");
}

TEST(Entry, AllVariantsDropsDuplicatesAndSortsByTheLanguagesAlphabet) {
  Entry entry;
  // "(b|a) x" stands for "b x" and "a x", and the second line repeats "a x", so three variants are
  // left of four. The "stale" below must vanish, since the call replaces what the list held.
  entry.SetLines(EntryField::Expressions2, {"(b|a) x", "a x", "c"});
  TextList variants{"stale"};
  entry.AllVariants(2, AlphabetOrder(kDefaultAlphabet), variants);
  EXPECT_EQ(variants, (TextList{"a x", "b x", "c"}));
  // An alphabet that ranks c before b before a reverses the order.
  entry.AllVariants(2, AlphabetOrder(" cba"), variants);
  EXPECT_EQ(variants, (TextList{"c", "b x", "a x"}));
  // Side 1 has no lines, so the list from the call before has to be emptied.
  entry.AllVariants(1, AlphabetOrder(kDefaultAlphabet), variants);
  EXPECT_TRUE(variants.empty());
  // A side of millions of variants costs no more than the limit asks for.
  std::string line;
  // Each bracketed letter may be present or absent, so the 24 letters a to x give 2^24, about 16.8
  // million, variants. The limit of 1000 has to stop the expansion itself, not cut a finished
  // list.
  for (char c = 'a'; c <= 'x'; ++c) line += std::string("[") + c + "] ";
  entry.SetLines(EntryField::Expressions1, {line, "y"});
  entry.AllVariants(1, AlphabetOrder(kDefaultAlphabet), variants, 1000);
  EXPECT_EQ(variants.size(), 1000u);
  entry.AllVariants(2, AlphabetOrder(kDefaultAlphabet), variants, 2);
  EXPECT_EQ(variants, (TextList{"a x", "b x"}));
}

TEST(Entry, MergeAppendsOnlyMissingLinesAndKeepsTheTarget) {
  Entry target;
  target.ID1 = 1;
  target.FilePath = "/t.dat";
  target.SetLines(EntryField::Expressions1, {"a"});
  target.SetLines(EntryField::Description2, {"x"});
  Entry source;
  source.ID1 = 2;
  source.Modified = true;
  // "a" is already in the target, the second "b" repeats a line just appended, and "A" counts as
  // new because the comparison is case-sensitive.
  source.SetLines(EntryField::Expressions1, {"b", "a", "b", "A"});
  source.SetLines(EntryField::Expressions2, {"z", "z"});
  source.SetLines(EntryField::Description2, {"x"});
  MergeEntries(target, source);
  EXPECT_EQ(target.Expressions1(), (TextList{"a", "b", "A"}));
  EXPECT_EQ(target.Expressions2(), (TextList{"z"}));
  EXPECT_EQ(target.Description2(), (TextList{"x"}));
  EXPECT_EQ(target.ID1, 1);
  EXPECT_EQ(target.FilePath, "/t.dat");
  // Merging neither copies the source's flag nor sets the target's, although lines were added.
  // Marking the target as changed is left to the caller.
  EXPECT_FALSE(target.Modified);
}

TEST(Entry, ListOperations) {
  ClockSeededRandom random(7);
  Entries list;
  EXPECT_EQ(AddNewEntry(list, random), 0u);
  EXPECT_EQ(AddNewEntry(list, random), 1u);
  EXPECT_NE(CompareIDs(list[0], list[1]), 0);

  // The copy keeps its identifier, which is how ReplaceEntryByID finds the place to overwrite. The
  // Modified flag travels with the rest of the entry.
  Entry changed = list[1];
  changed.SetLines(EntryField::Expressions1, {"new"});
  changed.Modified = true;
  EXPECT_TRUE(ReplaceEntryByID(list, changed));
  EXPECT_EQ(list[1].Expressions1(), (TextList{"new"}));
  EXPECT_TRUE(list[1].Modified);
  EXPECT_TRUE(list[0].Expressions1().empty());

  // Its freshly drawn identifier matches no entry in the list, so there is nothing to replace.
  Entry stranger(random);
  EXPECT_FALSE(ReplaceEntryByID(list, stranger));

  list[0].AssignID(stranger);
  EXPECT_TRUE(list[0].SameID(stranger));
  DeleteEntryAt(list, 0);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Expressions1(), (TextList{"new"}));
}

}  // namespace
}  // namespace nalo
