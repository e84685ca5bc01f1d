// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/pattern/Pattern.h"
#include "core/pattern/VariantSearch.h"

namespace nalo {
namespace {

using namespace std::string_literals;

// The rule as first stated: every spelling of the line, joined by CR LF, and the key anywhere in that text.
bool LiteralRule(std::string_view line, const std::string& key) {
  TextList variants;
  ExpandVariants(line, variants);
  std::string joined;
  for (std::size_t i = 0; i < variants.size(); ++i) {
    if (i > 0) joined += "\r\n";
    joined += variants[i];
  }
  return joined.find(key) != std::string::npos;
}

std::string RandomText(std::mt19937& random, std::string_view alphabet, std::size_t maxLength) {
  std::string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(random), ' ');
  for (char& c : text) c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
  return text;
}

TEST(VariantSearchTest, AgreesWithTheJoinedSpellings) {
  // Lines short enough to list their spellings, written with every character that the pattern language or the
  // cleaning of spellings treats specially (blanks, a control character, braces, escapes). Keys never hold CR
  // or LF, so they can't span two joined spellings.
  std::mt19937 random(16);
  const std::string lineAlphabet = "ab \t\xA0\x01()[]|{}\\";
  const std::string keyAlphabet = "ab \t\xA0\x01{}"s;
  int hits = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string line = RandomText(random, lineAlphabet, 14);
    const std::string key = RandomText(random, keyAlphabet, 4);
    const VariantSearch search(key);
    Pattern parts;
    ParsePattern(line, parts);
    const bool expected = LiteralRule(line, key);
    hits += expected ? 1 : 0;
    ASSERT_EQ(search.InSomeVariant(line), expected) << "line «" << line << "» key «" << key << "»";
    ASSERT_EQ(search.InSomeVariant(parts), expected) << "parsed line «" << line << "» key «" << key << "»";
  }
  // Both answers must be common, or the comparison proves little.
  EXPECT_GT(hits, 4000);
  EXPECT_LT(hits, 16000);
}

TEST(VariantSearchTest, EdgesOfSpellings) {
  struct Case {
    const char* line;
    std::string key;
    bool found;
  };
  const Case cases[] = {
      {"to [really] go", "to go", true},      // the optional part left out leaves one space
      {"to [really] go", "to  go", false},    // never two
      {"to [really] go", "really go", true},  //
      {"[ ]house", " house", false},          // a blank at the start of a spelling is trimmed away
      {"house[ ]", "house ", false},          // and so is one at its end
      {"(a|b)(c|d)", "bc", true},             // across groups
      {"(a|b)(c|d)", "ca", false},            //
      {"[a\\|] b", "| b", true},              // escapes are plain characters
      {"{to} go", "to go", true},             // notes are part of every spelling
      {"x\t\xA0y", "x y", true},              // a run of blanks of any kind is one space
      {"", "", true},                         // the empty key is in every spelling, even the empty one
      {"[a]", "", true},                      //
      {"a[\x01]", "a\x01", false},            // a control character at the end is trimmed
      {"a[\x01]"
       "b",
       "a\x01"
       "b",
       true},                             // but not before a character that stays
      {"[a] [b] [c] [d]", "a d", true},   //
      {"[a] [b] [c] [d]", "d a", false},  //
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VariantSearch(c.key).InSomeVariant(c.line), c.found) << "«" << c.line << "» «" << c.key << "»";
    EXPECT_EQ(LiteralRule(c.line, c.key), c.found) << "«" << c.line << "» «" << c.key << "»";
  }
}

TEST(VariantSearchTest, ManySpellingsAreNotListed) {
  // 2^40 spellings: listing them would never end.
  std::string line;
  for (int i = 0; i < 40; ++i) line += "[w" + std::to_string(i) + "] ";
  line += "end";
  EXPECT_TRUE(VariantSearch("w3 w17 w39 end").InSomeVariant(line));
  EXPECT_TRUE(VariantSearch("w0 end").InSomeVariant(line));
  EXPECT_FALSE(VariantSearch("w17 w5 ").InSomeVariant(line));
  EXPECT_FALSE(VariantSearch("end ").InSomeVariant(line));
}

}  // namespace
}  // namespace nalo
