#include "core/matching/ExpressionEditing.h"

#include <gtest/gtest.h>

namespace nalo {
namespace {

Language MakeLanguage() {
  Language lang;
  lang.Alphabet = "abcdefghijklmnopqrstuvwxyz";
  lang.EqualWords = {{"you", {"thou"}}};
  lang.EqualChars = {"a\xE0"};  // a à
  lang.OmitExpressions = {"to"};
  return lang;
}

TEST(ExpressionEditingTest, LinesAreNormalizedWhenTheMemoIsLeft) {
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
  for (const auto& c : cases)
    EXPECT_EQ(NormalizeExpressionLine(lang, c.line, c.trimControls), c.kept) << c.line << " " << c.trimControls;
}

TEST(ExpressionEditingTest, StoredExpressionsKeepEveryLineCanonicalized) {
  EXPECT_EQ(CanonicalExpressions(MakeLanguage(), {"thou \xE0", "", "b"}), (TextList{"you a", "", "b"}));
}

TEST(ExpressionEditingTest, VariantsAreListedOnceInAlphabetOrder) {
  const Language lang = MakeLanguage();
  EXPECT_EQ(ExpressionVariants(lang, {"x", "x"}), TextList{"x"});
  EXPECT_EQ(ExpressionVariants(lang, {"(go|walk) [away]", "{to} go"}),
            (TextList{"go", "go away", "to go", "walk", "walk away"}));
  Language reversed = lang;
  reversed.Alphabet = "zyxwvutsrqponmlkjihgfedcba";
  EXPECT_EQ(ExpressionVariants(reversed, {"(a|b|c)"}), (TextList{"c", "b", "a"}));
  EXPECT_TRUE(ExpressionVariants(lang, {}).empty());
}

}  // namespace
}  // namespace nalo
