// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/matching/AnswerExplanation.h"

#include <gtest/gtest.h>

#include "core/matching/AnswerCheck.h"

namespace nalo {
namespace {

// The edits as the typed text with its differences marked: [x>y] changed, [+y] missing, [-x] extra.
std::string Marked(const std::vector<AnswerEdit>& edits) {
  std::string out;
  for (const AnswerEdit& e : edits) {
    switch (e.Op) {
      case AnswerEdit::Keep: out += e.Typed; break;
      case AnswerEdit::Change: out += std::string("[") + e.Typed + ">" + e.Expected + "]"; break;
      case AnswerEdit::Insert: out += std::string("[+") + e.Expected + "]"; break;
      case AnswerEdit::Delete: out += std::string("[-") + e.Typed + "]"; break;
    }
  }
  return out;
}

// The first word or character of a rule is the one the others are turned into: "thou" and "ye"
// become "you", and à and á become a.
Language RuledLanguage() {
  Language lang;
  lang.EqualWords = {{"you", {"thou", "ye"}}};
  lang.EqualChars = {"a\xE0\xE1"};  // a à á
  return lang;
}

TEST(AnswerExplanation, SaysWhatDecidedAndWhereTheAnswerDiffers) {
  const Language lang = RuledLanguage();
  struct Case {
    const char* what;
    TextList lines;
    // The raw answer: ExplainAnswer squeezes the blanks and applies the rules itself.
    const char* typed;
    bool right;
    const char* closest;
    // Left empty where the edits are not compared.
    const char* edits;
    AnswerReason reason;
  };
  // Swapped letters cost two changes: "hosue" against "house" changes s to u and u to s. The
  // closest spelling is picked across lines, groups and optional parts. For "to rnu" it keeps
  // "to", which was typed, and leaves out "fast", which was not, giving "to run" with two changes.
  const Case cases[] = {
      {"exact, blanks squeezed", {"house"}, "  house ", true, "house", "house", AnswerReason::Exact},
      {"case only", {"house"}, "House", false, "house", "[H>h]ouse", AnswerReason::Case},
      {"blank only", {"ice cream"}, "icecream", false, "ice cream", "ice[+ ]cream", AnswerReason::Blanks},
      {"omitted braces", {"{to} go"}, "go", false, "to go", "[+t][+o][+ ]go", AnswerReason::Omitted},
      {"equal chars", {"la"}, "l\xE0", true, "la", "la", AnswerReason::EqualChars},
      {"equal words", {"you art"}, "thou art", true, "you art", "you art", AnswerReason::EqualWords},
      {"one letter missing", {"house"}, "hose", false, "house", "ho[+u]se", AnswerReason::Other},
      {"swapped letters", {"house"}, "hosue", false, "house", "ho[s>u][u>s]e", AnswerReason::Other},
      {"another entry's answer", {"das Haus"}, "das Geb\xE4ude", false, "das Haus", "", AnswerReason::Other},
      {"the nearest of alternatives and lines",
       {"(go|walk)", "run"},
       "wakl",
       false,
       "walk",
       "wa[k>l][l>k]",
       AnswerReason::Other},
      {"an optional part", {"[to] run [fast]"}, "to rnu", false, "to run", "to r[n>u][u>n]", AnswerReason::Other},
      {"a side without lines", {}, "x", false, "", "", AnswerReason::Other},
  };
  for (const Case& c : cases) {
    Entry entry;
    entry.SetLines(EntryField::Expressions1, c.lines);
    const AnswerExplanation e = ExplainAnswer(lang, c.typed, entry.Expressions(1));
    EXPECT_EQ(e.Right, c.right) << c.what;
    // The explanation must agree with the check that decides the verdict. EntryMatches expects
    // prepared text, so the answer goes through PrepareTypedText here, and case counts, which is
    // why "House" is wrong for "house".
    EXPECT_EQ(e.Right, EntryMatches(entry, PrepareTypedText(lang, c.typed), 1, true)) << c.what;
    EXPECT_EQ(e.Closest, c.closest) << c.what;
    if (*c.edits != '\0') {
      EXPECT_EQ(Marked(e.Edits), c.edits) << c.what;
    }
    EXPECT_EQ(AnswerReasonWord(e.Reason), AnswerReasonWord(c.reason)) << c.what;
  }
}

TEST(AnswerExplanation, NamesTheRuleThatAcceptedTheAnswer) {
  const Language lang = RuledLanguage();
  Entry entry;
  entry.SetLines(EntryField::Expressions1, {"you sat", "la"});
  // The rule is reported as a pair, what was typed and what it counts as: "ye sat" is accepted as
  // "you sat" through "ye" and "you".
  const AnswerExplanation words = ExplainAnswer(lang, "ye sat", entry.Expressions(1));
  EXPECT_EQ(words.RuleTyped, "ye");
  EXPECT_EQ(words.RuleCountsAs, "you");
  const AnswerExplanation chars = ExplainAnswer(lang, "l\xE1", entry.Expressions(1));
  EXPECT_EQ(chars.RuleTyped, "\xE1");
  EXPECT_EQ(chars.RuleCountsAs, "a");
}

// In Unicode a character is a code point of several bytes: the edits, the reasons and the hint take whole ones.
TEST(AnswerExplanation, AUnicodeLanguageIsExplainedCharacterByCharacter) {
  Language russian;
  russian.Charset = kUnicodeCharset;
  russian.Locale = "ru";
  Language japanese;
  japanese.Charset = kUnicodeCharset;
  japanese.Locale = "ja";
  struct Case {
    const char* what;
    // A reference to one of the two languages above, which must therefore outlive the table.
    const Language& lang;
    const char* line;
    const char* typed;
    const char* edits;
    AnswerReason reason;
  };
  // In UTF-8 the Cyrillic letters take two bytes each and the kana three. An edit made byte by
  // byte would split them, so one missing letter has to appear as a single insertion of the whole
  // character.
  const Case cases[] = {
      {"a letter missing", russian, "\u0434\u043E\u043C", "\u0434\u043C", "\u0434[+\u043E]\u043C", AnswerReason::Other},
      {"two letters swapped", russian, "\u0434\u043E\u043C", "\u0434\u043C\u043E",
       "\u0434[\u043C>\u043E][\u043E>\u043C]", AnswerReason::Other},
      {"case only", russian, "\u0434\u043E\u043C", "\u0414\u043E\u043C", "[\u0414>\u0434]\u043E\u043C",
       AnswerReason::Case},
      {"a kana changed", japanese, "\u306D\u3053", "\u306D\u3063", "\u306D[\u3063>\u3053]", AnswerReason::Other},
      {"a kana missing in an alternative", japanese, "(\u306D\u3053|\u3044\u306C)", "\u3044", "\u3044[+\u306C]",
       AnswerReason::Other},
  };
  for (const Case& c : cases) {
    Entry entry;
    entry.SetLines(EntryField::Expressions1, {c.line});
    const AnswerExplanation e = ExplainAnswer(c.lang, c.typed, entry.Expressions(1));
    EXPECT_FALSE(e.Right) << c.what;
    EXPECT_EQ(Marked(e.Edits), c.edits) << c.what;
    EXPECT_EQ(AnswerReasonWord(e.Reason), AnswerReasonWord(c.reason)) << c.what;
  }
  Entry house;
  house.SetLines(EntryField::Expressions1, {"\u0434\u043E\u043C"});
  // The first letter is shared and the x is wrong, so the hint adds one whole letter, two bytes in
  // UTF-8, and not just its first byte.
  EXPECT_EQ(HintText(ExplainAnswer(russian, "\u0434x", house.Expressions(1))), "\u0434\u043E");
}

// A line of 40 groups of two stands for 2^40 spellings: the walk finds one a letter away without listing them.
TEST(AnswerExplanation, FindsTheClosestOfALineOfAstronomicallyManySpellings) {
  std::string line, typed;
  for (int i = 0; i < 40; ++i) {
    line += "(a|b)";
    typed += i % 3 == 0 ? 'a' : 'b';
  }
  // The c is in no group, so no spelling matches exactly and the best one is a single change away.
  // The letter it replaces was b, as 20 % 3 is 2.
  typed[20] = 'c';
  Entry entry;
  entry.SetLines(EntryField::Expressions1, {line});
  const AnswerExplanation e = ExplainAnswer(Language(), typed, entry.Expressions(1));
  EXPECT_FALSE(e.Right);
  // Both letters are one change away from the c.
  ASSERT_EQ(e.Closest.size(), typed.size());
  // Away from position 20 the closest spelling must equal the typed text, since any other choice
  // there would cost a further change. The size is asserted first because substr throws when it
  // starts past the end.
  EXPECT_EQ(e.Closest.substr(0, 20), typed.substr(0, 20));
  EXPECT_EQ(e.Closest.substr(21), typed.substr(21));
  // Either letter may be chosen at position 20, so the expected edit takes it from the result.
  EXPECT_EQ(Marked(e.Edits), typed.substr(0, 20) + "[c>" + e.Closest[20] + "]" + typed.substr(21));
}

TEST(AnswerExplanation, AHintIsTheSharedBeginningAndOneLetterMore) {
  Entry entry;
  entry.SetLines(EntryField::Expressions1, {"house"});
  const Language lang;
  // With nothing typed the shared beginning is empty, so the hint is the first letter alone.
  EXPECT_EQ(HintText(ExplainAnswer(lang, "", entry.Expressions(1))), "h");
  // Only the beginning counts: "hoxse" shares "ho" with "house", so the hint is "hou", although
  // the "se" at the end is right too.
  EXPECT_EQ(HintText(ExplainAnswer(lang, "hoxse", entry.Expressions(1))), "hou");
  EXPECT_EQ(HintText(ExplainAnswer(lang, "hous", entry.Expressions(1))), "house");
  // A complete answer leaves no further letter to give, so the hint is empty and does not repeat
  // the word.
  EXPECT_EQ(HintText(ExplainAnswer(lang, "house", entry.Expressions(1))), "");
}

}  // namespace
}  // namespace nalo
