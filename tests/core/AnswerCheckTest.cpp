// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/matching/AnswerCheck.h"

#include <gtest/gtest.h>

namespace nalo {
namespace {

// Checks the two steps of judging a typed answer: the text is first squeezed and rewritten by the
// language's rules, then compared with the spellings that one side of an entry allows.
TEST(AnswerCheck, PrepareSqueezesBlanksThenAppliesTheLanguageRules) {
  Language plain;
  EXPECT_EQ(PrepareTypedText(plain, "  to\t go  \xA0"), "to\tgo");
  EXPECT_EQ(PrepareTypedText(plain, "a  b"), "a b");

  Language lang;
  lang.EqualWords = {{"you", {"thou"}}};
  lang.EqualChars = {"a\xE0\xE1"};  // a à á
  EXPECT_EQ(PrepareTypedText(lang, " thou  art "), "you art");
  // Equal words replace whole words only, so the "thou" at the start of "thousand" stays.
  EXPECT_EQ(PrepareTypedText(lang, "thousand"), "thousand");
  EXPECT_EQ(PrepareTypedText(lang, "l\xE0"), "la");
}

TEST(AnswerCheck, EntryMatchesTheLinesOfOneSide) {
  Entry entry;
  entry.SetLines(EntryField::Expressions1, {"house", "{to} go"});
  entry.SetLines(EntryField::Expressions2, {"[to] go"});
  struct Case {
    const char* text;
    int side;
    bool caseSensitive;
    bool expected;
  };
  // Text in braces must be typed, so "go" fails on side 1; text in square brackets may be left
  // out, so it passes on side 2.
  const Case cases[] = {
      {"house", 1, true, true}, {"HOUSE", 1, false, true}, {"HOUSE", 1, true, false}, {"to go", 1, true, true},
      {"go", 1, true, false},   {"to go", 2, true, true},  {"go", 2, true, true},     {"house", 2, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EntryMatches(entry, c.text, c.side, c.caseSensitive), c.expected)
        << c.text << " side " << c.side << (c.caseSensitive ? " case-sensitive" : "");

  entry.SetLines(EntryField::Expressions2, {});
  // A side without lines accepts nothing, not even an empty answer.
  EXPECT_FALSE(EntryMatches(entry, "", 2, true));
  // Lower-casing follows the 8-bit code page: É matches é.
  entry.SetLines(EntryField::Expressions1, {"caf\xE9"});
  EXPECT_TRUE(EntryMatches(entry, "CAF\xC9", 1, false));
  EXPECT_FALSE(EntryMatches(entry, "CAF\xC9", 1, true));
}

}  // namespace
}  // namespace nalo
