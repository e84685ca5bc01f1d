// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/matching/ExpressionEditing.h"

#include <gtest/gtest.h>

namespace nalo {
namespace {

// Checks what happens to typed expressions: a line is normalized, stored lines are brought to
// their canonical form, and the variants of a line are listed in alphabet order up to a limit. The
// tests share this language, in which "thou" counts as "you", "à" as "a", and "to" is an omit
// expression.
Language MakeLanguage() {
  Language lang;
  lang.Alphabet = "abcdefghijklmnopqrstuvwxyz";
  lang.EqualWords = {{"you", {"thou"}}};
  lang.EqualChars = {"a\xE0"};  // a à
  lang.OmitExpressions = {"to"};
  return lang;
}

TEST(ExpressionEditingTest, LinesAreNormalizedWhenTheTextEditIsLeft) {
  const Language lang = MakeLanguage();
  const struct {
    const char* line;
    bool trimControls;
    const char* kept;
  } cases[] = {
      {"  a   b ", false, "a b"},
      {"  a   b ", true, "a b"},
      {"\ta\t\tb\xA0", false, "a\tb"},                  // every blank counts; a run keeps its first
      {"\x01 thou \xE0\x02", false, "\x01 you a\x02"},  // control characters stay in language 2
      {"\x01 thou \xE0\x02", true, "you a"},
      {"", true, ""},
  };
  // The flag is part of the message because the same line occurs with both settings.
  for (const auto& c : cases)
    EXPECT_EQ(NormalizeExpressionLine(lang, c.line, c.trimControls), c.kept) << c.line << " " << c.trimControls;
}

TEST(ExpressionEditingTest, StoredExpressionsKeepEveryLineCanonicalized) {
  // The empty line keeps its place, so later lines don't move up.
  EXPECT_EQ(CanonicalExpressions(MakeLanguage(), {"thou \xE0", "", "b"}), (TextList{"you a", "", "b"}));
}

TEST(ExpressionEditingTest, VariantsAreListedOnceInAlphabetOrder) {
  const Language lang = MakeLanguage();
  // Also checks that the limit cut nothing off, so callers compare complete lists.
  const auto all = [&lang](const TextList& lines) {
    const ListedVariants listed = ExpressionVariants(lang, lines, kListedVariants);
    EXPECT_EQ(listed.NotListed, 0u);
    return listed.Variants;
  };
  EXPECT_EQ(all({"x", "x"}), TextList{"x"});
  // Two alternatives times an optional word make four variants, and the second line adds one. "to
  // go" stands at its "t", between "go away" and "walk": the omit expression counts in this order.
  EXPECT_EQ(all({"(go|walk) [away]", "{to} go"}), (TextList{"go", "go away", "to go", "walk", "walk away"}));
  // With the alphabet turned round the order turns too, so it comes from the language and not from
  // the character codes.
  Language reversed = lang;
  reversed.Alphabet = "zyxwvutsrqponmlkjihgfedcba";
  EXPECT_EQ(ExpressionVariants(reversed, {"(a|b|c)"}, kListedVariants).Variants, (TextList{"c", "b", "a"}));
  EXPECT_TRUE(all({}).empty());
}

TEST(ExpressionEditingTest, ALineOfManyOptionalWordsIsListedOnlyAsFarAsTheLimit) {
  // 26 optional words: 67 million variants, which took minutes and gigabytes when all were made.
  std::string line;
  for (char c = 'a'; c <= 'z'; ++c) line += std::string("[") + c + "] ";
  const ListedVariants listed = ExpressionVariants(MakeLanguage(), {line, "(x|y)"}, kListedVariants);
  EXPECT_EQ(listed.Variants.size(), kListedVariants);
  // Each of the 26 words is present or absent, which makes 2^26 variants, and "(x|y)" adds 2.
  // These two are counted although the first line yields "x" and "y" as well: the rest is a sum
  // over the lines, not a count of different texts.
  EXPECT_EQ(listed.NotListed, (std::uint64_t{1} << 26) + 2 - kListedVariants);
  // A list with room for a whole line and part of the next.
  const ListedVariants three = ExpressionVariants(MakeLanguage(), {"(a|b)", "(c|d|e)"}, 3);
  EXPECT_EQ(three.Variants, (TextList{"a", "b", "c"}));
  // The first line takes two places and the second gets the last one; 5 variants less 3 listed
  // leave 2.
  EXPECT_EQ(three.NotListed, 2u);
}

}  // namespace
}  // namespace nalo
