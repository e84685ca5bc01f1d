// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/text/WritingSystem.h"

namespace nalo {
namespace {

// Checks what is derived from a locale tag: whether text runs right to left, and which Han form
// suits it. Each test is a table run through one function. For the direction a valid tag decides
// alone; otherwise the alphabet's letters do, read through the given TextRules. The bytes C7 C8 CA
// are thus Arabic letters under charset 178 and run right to left, but are Latin letters under
// Windows-1252 and don't.
TEST(WritingSystem, TheDirectionIsTheLocalesAndWithoutOneTheAlphabetsLetters) {
  const auto unicode = MakeTextRules(kUnicodeCharset);
  const auto arabicPage = MakeTextRules(178);
  // Rules is a reference, so the objects behind unicode and arabicPage must live until the loop
  // below has ended.
  const struct {
    const char* Locale;
    const char* Alphabet;
    const TextRules& Rules;
    bool RightToLeft;
  } cases[] = {
      {"ar", "abc", *unicode, true},
      {"he-IL", "", *unicode, true},
      {"fa", "", *unicode, true},
      {"ur", "", *unicode, true},
      {"ja", "", *unicode, false},
      {"en", "\xD8\xA7\xD8\xA8\xD8\xAA", *unicode, false},             // the locale wins over an Arabic alphabet
      {"", "\xD8\xA7\xD8\xA8\xD8\xAA", *unicode, true},                // alif, ba, ta
      {"", "_0123456789@\xD7\x90\xD7\x91\xD7\x92xy", *unicode, true},  // digits and signs have none
      {"", "_0123456789@AaBb", *unicode, false},
      {"", "", *unicode, false},
      {"", "\xC7\xC8\xCA", *arabicPage, true},  // the same letters in Windows-1256
      {"", "\xC7\xC8\xCA", Windows1252Rules(), false},
      {"no such tag!", "\xD8\xA7", *unicode, true},  // a tag that isn't one counts as none
  };
  for (const auto& c : cases)
    EXPECT_EQ(RunsRightToLeft(c.Locale, c.Alphabet, c.Rules), c.RightToLeft) << c.Locale << " " << c.Alphabet;
}

// A region or script in the tag can change the answer: plain zh is Simplified, while zh-TW and
// zh-Hant are Traditional. Languages not written in Han characters give None.
TEST(WritingSystem, TheHanFormIsThatOfTheScriptALocaleMostLikelyWrites) {
  const struct {
    const char* Locale;
    HanForm Form;
  } cases[] = {
      {"ja", HanForm::Japanese},
      {"ja-JP", HanForm::Japanese},
      {"ko", HanForm::Korean},
      {"zh", HanForm::SimplifiedChinese},
      {"zh-Hans", HanForm::SimplifiedChinese},
      {"zh-CN", HanForm::SimplifiedChinese},
      {"zh-TW", HanForm::TraditionalChinese},
      {"zh-Hant", HanForm::TraditionalChinese},
      {"zh-HK", HanForm::TraditionalChinese},
      {"yue", HanForm::TraditionalChinese},
      {"en", HanForm::None},
      {"ar", HanForm::None},
      {"", HanForm::None},
  };
  for (const auto& c : cases) EXPECT_EQ(HanFormOf(c.Locale), c.Form) << c.Locale;
}

}  // namespace
}  // namespace nalo
