// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/matching/AnswerCheck.h"

#include <algorithm>

#include "core/pattern/Pattern.h"

namespace nalo {

std::string PrepareTypedText(const Language& lang, std::string_view text) {
  // Blanks are neither composed nor decomposed, so squeezing them first spares a code page a copy.
  std::string prepared = SqueezeBlanks(text, lang.Form());
  lang.Rules().Normalize(prepared);
  return lang.CanonicalizeExpression(prepared);
}

bool EntryMatches(const Entry& entry, std::string_view text, int side, bool caseSensitive, const TextRules& rules) {
  const EntryLines lines = entry.Expressions(side);
  const TextForm form = rules.Form();
  if (caseSensitive)
    return std::any_of(lines.begin(), lines.end(),
                       [text, form](std::string_view line) { return MatchExpression(text, line, form); });
  const std::string foldedText = rules.CaseFolded(text);
  return std::any_of(lines.begin(), lines.end(),
                     [&](std::string_view line) { return MatchExpression(foldedText, rules.CaseFolded(line), form); });
}

}  // namespace nalo
