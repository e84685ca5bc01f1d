// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a typed answer was judged as it was: the accepted spelling nearest to it, the characters in which the
// two differ, and the rule that decided, so that a learner sees what to type next time.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Entry.h"
#include "core/data/Language.h"
#include "core/text/TextRules.h"

namespace nalo {

enum class AnswerReason : std::uint8_t {
  Exact,       // right as typed, blanks at the ends and doubled ones aside
  EqualWords,  // right, because the language's equal words count a typed word as another
  EqualChars,  // right, because the language's equal chars count a typed character as another
  Case,        // wrong only in upper and lower case
  Blanks,      // wrong only in where blanks stand
  Omitted,     // wrong only by leaving out a word in braces, which the answer still needs
  Other,
};

// The word that nalo-tool prints: exact, equal-words, equal-chars, case, blanks, omitted, other.
std::string_view AnswerReasonWord(AnswerReason reason);

// One step from the typed text to the closest spelling, character by character. A character is a byte in a
// code page and a code point (its UTF-8 bytes) in Unicode.
struct AnswerEdit {
  enum Kind : std::uint8_t { Keep, Change, Insert, Delete };
  Kind Op = Keep;
  std::string Typed;     // Keep, Change, Delete: the typed character
  std::string Expected;  // Keep, Change, Insert: the character of the spelling
  bool operator==(const AnswerEdit&) const = default;
};

struct AnswerExplanation {
  bool Right = false;
  std::string Prepared;  // the typed text as the test judges it (PrepareTypedText)
  // A right answer: the prepared text, which is one of the spellings. A wrong one: the spelling of the side
  // nearest to it by edit distance; empty for a side without lines.
  std::string Closest;
  // From Prepared to Closest; all Keep for a right answer.
  std::vector<AnswerEdit> Edits;
  AnswerReason Reason = AnswerReason::Other;
  // EqualWords and EqualChars: the typed word or character, and the one it counts as.
  std::string RuleTyped, RuleCountsAs;
  // How the texts hold their characters: that of the language.
  TextForm Form = TextForm::SingleByte;
};

// Explains typed as an answer to the expression lines of a side in lang, judged case-sensitively as the test
// judges it. A line can stand for millions of spellings, so the closest one is found by a walk over the
// parsed line that keeps only the kClosestKept most promising beginnings at every join of its groups: exact
// for lines with fewer spellings than that, and never slower than the line's length times that number.
AnswerExplanation ExplainAnswer(const Language& lang, std::string_view typed, const EntryLines& lines);
inline constexpr std::size_t kClosestKept = 32;

// The next character of the closest spelling after the longest beginning that typed shares with it, with
// that beginning: what a hint shows. Empty when typed is already a whole spelling or the side has no lines.
std::string HintText(const AnswerExplanation& explanation);

// The edits from a to b of the smallest count (Levenshtein) over the characters of form, changes preferred to
// an insert and a delete.
std::vector<AnswerEdit> EditOperations(std::string_view a, std::string_view b, TextForm form = TextForm::SingleByte);

}  // namespace nalo
