#include "core/matching/AnswerCheck.h"

#include <algorithm>

#include "core/pattern/Pattern.h"
#include "core/text/AnsiText.h"

namespace nalo {

std::string PrepareTypedText(const Language& lang, std::string_view text) {
  return lang.CanonicalizeExpression(SqueezeChars(text, BlankChars));
}

bool EntryMatches(const Entry& entry, std::string_view text, int side, bool caseSensitive) {
  const EntryLines lines = entry.Expressions(side);
  if (caseSensitive)
    return std::any_of(lines.begin(), lines.end(),
                       [text](std::string_view line) { return MatchExpression(text, line); });
  const std::string lowerText = LowerAnsi(text);
  return std::any_of(lines.begin(), lines.end(),
                     [&lowerText](std::string_view line) { return MatchExpression(lowerText, LowerAnsi(line)); });
}

}  // namespace nalo
