// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/data/Language.h"
#include "core/matching/AnswerCheck.h"
#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"
#include "core/text/TextRules.h"

namespace nalo {
namespace {

std::shared_ptr<const TextRules> Unicode(std::string_view locale = {}) {
  return MakeTextRules(kUnicodeCharset, locale);
}

// A stored text of the rules from UTF-8.
std::string Stored(const TextRules& rules, std::string_view utf8) {
  return rules.FromUtf8(utf8).value_or("<not held>");
}

TEST(TextRules, Windows1252CaseIsTheOneOfBefore) {
  const TextRules& rules = Windows1252Rules();
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(rules.CaseFolded(byte), std::string(1, LowerAnsiChar(byte[0]))) << b;
  }
}

TEST(TextRules, ACodePageLowersTheCapitalsOfItsOwnCharacters) {
  const struct {
    std::uint8_t Charset;
    const char* Upper;
    const char* Lower;
  } cases[] = {
      {204, "\u042F\u0427\u0401\u0416", "\u044F\u0447\u0451\u0436"},              // Я Ч Ё Ж in Windows-1251
      {161, "\u03A7\u0386\u0388\u03A3\u03AA", "\u03C7\u03AC\u03AD\u03C3\u03CA"},  // Χ Ά Έ Σ Ϊ in Windows-1253
      {161, "\u039F\u0394\u039F\u03C2", "\u03BF\u03B4\u03BF\u03C3"},              // the final sigma is a sigma
      {238, "\u0158\u0160\u0141", "\u0159\u0161\u0142"},                          // Ř Š Ł in Windows-1250
      {1, "\u00C0\u0152\u0178", "\u00E0\u0153\u00FF"},                            // À Œ Ÿ in Windows-1252
  };
  for (const auto& c : cases) {
    const auto rules = MakeTextRules(c.Charset);
    EXPECT_EQ(rules->CaseFolded(Stored(*rules, c.Upper)), Stored(*rules, c.Lower)) << c.Upper;
    EXPECT_EQ(rules->ToUtf8(rules->CaseFolded(Stored(*rules, c.Upper))), c.Lower);
  }
}

TEST(TextRules, UnicodeFoldsCaseFullyWithTheDottedIOfTurkishLocales) {
  const struct {
    const char* Locale;
    const char* A;
    const char* B;
    bool Same;
  } cases[] = {
      {"", "\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2", true},  // ΟΔΟΣ and οδος with final sigma
      {"", "Stra\u00DFe", "STRASSE", true},
      {"", "\u0416\u0443\u043A", "\u0436\u0443\u043A", true},
      {"", "ISTANBUL", "istanbul", true},
      {"tr", "ISPARTA", "\u0131sparta", true},  // I and dotless ı
      {"tr", "ISPARTA", "isparta", false},
      {"tr", "\u0130stanbul", "istanbul", true},  // İ and i
      {"az", "\u0130", "i", true},
      {"", "\u0130", "i", false},
  };
  for (const auto& c : cases) {
    const auto rules = Unicode(c.Locale);
    EXPECT_EQ(rules->CaseFolded(c.A) == rules->CaseFolded(c.B), c.Same) << c.Locale << ": " << c.A << " " << c.B;
  }
}

TEST(TextRules, TypedTextIsComposedAndMalformedBytesShowAsReplacement) {
  const auto unicode = Unicode();
  EXPECT_EQ(unicode->FromUtf8("caf"
                              "e\u0301"),
            "caf\u00E9");
  EXPECT_EQ(unicode->Normalized("e\u0301\xFF"), "\u00E9\uFFFD");
  EXPECT_EQ(unicode->ToUtf8("a\xC3"), "a\uFFFD");
  char32_t rejected = 0;
  EXPECT_FALSE(unicode->FromUtf8("\xC3", &rejected));
  EXPECT_EQ(rejected, U'\uFFFD');
  // A code page takes a decomposed letter that it holds composed, and refuses what it can't hold.
  const TextRules& western = Windows1252Rules();
  EXPECT_EQ(western.FromUtf8("e\u0301"), "\xE9");
  EXPECT_FALSE(western.FromUtf8("\u0416", &rejected));
  EXPECT_EQ(rejected, U'\u0416');
  EXPECT_EQ(unicode->EncodingName(), "utf-8");
  EXPECT_EQ(MakeTextRules(161)->EncodingName(), "windows-1253");
  EXPECT_EQ(MakeTextRules(222)->EncodingName(), "windows-874");
}

TEST(TextRules, LocalesAreWellFormedTagsInTheirCanonicalForm) {
  const struct {
    const char* Tag;
    std::optional<std::string> Canonical;
  } cases[] = {{"", ""},
               {"ja", "ja"},
               {"pt-br", "pt-BR"},
               {"zh-hans", "zh-Hans"},
               {"sr-Latn-RS", "sr-Latn-RS"},
               {"en_US", std::nullopt},
               {"not a tag", std::nullopt},
               {"-", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(CanonicalLocale(c.Tag), c.Canonical) << c.Tag;
}

// The texts sorted by the order, by its comparison and, which must agree, by the bytes of their sort keys.
std::vector<std::string> SortedBoth(const TextOrder& order, std::vector<std::string> texts) {
  std::vector<std::string> byKeys = texts;
  std::stable_sort(texts.begin(), texts.end(),
                   [&](const std::string& a, const std::string& b) { return order.Compare(a, b) < 0; });
  std::stable_sort(byKeys.begin(), byKeys.end(), [&](const std::string& a, const std::string& b) {
    std::string keyA, keyB;
    order.AppendSortKey(a, keyA);
    order.AppendSortKey(b, keyB);
    return keyA < keyB;
  });
  EXPECT_EQ(texts, byKeys);
  return texts;
}

TEST(TextRules, UnicodeSortsByTheAlphabetThenTheRestBelowItByCollation) {
  const auto rules = Unicode("ru");
  // Ranks by the first position; what the alphabet lacks comes first, in collation order among itself.
  const auto byAlphabet = rules->Order("\u0430\u0431\u0432\u0433\u0434\u0435\u0451\u0436");  // абвгдеёж
  EXPECT_EQ(SortedBoth(*byAlphabet, {"\u0436", "\u0451\u0436", "\u0430\u0431", "\u0430", "b", "a", "1", "\u0434"}),
            (std::vector<std::string>{"1", "a", "b", "\u0430", "\u0430\u0431", "\u0434", "\u0451\u0436", "\u0436"}));
  // An empty alphabet sorts by collation alone: the Japanese syllables in their order, case ignored first.
  const auto byCollation = Unicode("ja")->Order("");
  EXPECT_EQ(SortedBoth(*byCollation, {"\u3055\u304F\u3089", "\u3042\u3081", "\u304B\u3055", "B", "a"}),
            (std::vector<std::string>{"a", "B", "\u3042\u3081", "\u304B\u3055", "\u3055\u304F\u3089"}));
  // Many alphabet characters still give keys that order by rank.
  std::string alphabet;
  for (char32_t ch = 0x4E00; ch < 0x4E00 + 5000; ++ch) AppendUtf8(alphabet, ch);
  const auto large = rules->Order(alphabet);
  std::string first, last;
  AppendUtf8(first, 0x4E00 + 4999);
  AppendUtf8(last, 0x4E00 + 3);
  EXPECT_EQ(SortedBoth(*large, {first, last, first + last}), (std::vector<std::string>{last, first, first + last}));
  std::uint32_t length = 0;
  large->SortKeyPrefix(first, length);
  EXPECT_EQ(length, 4u);
}

TEST(TextRules, AnAnswerIsJudgedOnCharactersOfItsLanguage) {
  Language greek = NewUnicodeLanguage();
  greek.EqualChars = {"a\u03B1"};  // Latin a and Greek alpha are one letter
  greek.EqualWords = {{"\u03BF\u03B4\u03CC\u03C2", {"\u03B4\u03C1\u03CC\u03BC\u03BF\u03C2"}}};
  Entry entry;
  entry.SetLines(EntryField::Expressions1, {greek.CanonicalizeExpression("\u03B1\u03C0\u03CC [\u03C4\u03BF\u03BD]")});
  const struct {
    const char* Typed;
    bool CaseSensitive;
    bool Right;
  } cases[] = {
      {"\u03B1\u03C0\u03CC", true, true},
      {"a\u03C0\u03CC \u03C4\u03BF\u03BD", true, true},                  // the equal chars across scripts
      {"\u03B1\u03C0\u03BF\u0301\u3000\u03C4\u03BF\u03BD", true, true},  // decomposed ό, an ideographic space
      {"A\u03A0\u038C", true, false},
      {"A\u03A0\u038C", false, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EntryMatches(entry, PrepareTypedText(greek, c.Typed), 1, c.CaseSensitive, greek.Rules()), c.Right)
        << c.Typed;
  EXPECT_EQ(greek.CanonicalizeExpression("\u03B4\u03C1\u03CC\u03BC\u03BF\u03C2"), "\u03BF\u03B4\u03CC\u03C2");
}

}  // namespace
}  // namespace nalo
