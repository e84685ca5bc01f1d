// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/matching/ExpressionEditing.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "core/matching/AnswerCheck.h"
#include "core/pattern/Pattern.h"
#include "core/text/AnsiText.h"

namespace nalo {

std::string NormalizeExpressionLine(const Language& lang, std::string_view line, bool trimControls) {
  std::string normalized = PrepareTypedText(lang, line);
  return trimControls ? TrimBlanksAndControls(normalized) : normalized;
}

TextList CanonicalExpressions(const Language& lang, const TextList& lines) {
  TextList expressions;
  expressions.reserve(lines.size());
  for (const std::string& line : lines) expressions.push_back(lang.CanonicalizeExpression(line));
  return expressions;
}

ListedVariants ExpressionVariants(const Language& lang, const TextList& lines, std::size_t limit) {
  ListedVariants listed;
  TextList& variants = listed.Variants;
  std::unordered_set<std::string> seen;
  std::uint64_t spellings = 0;
  bool cut = false;
  for (const std::string& line : lines) {
    // Counted first: a line whose variants run into millions is expanded only as far as the list has room.
    const std::uint64_t count = CountSpellings(line);
    spellings = count > std::numeric_limits<std::uint64_t>::max() - spellings
                    ? std::numeric_limits<std::uint64_t>::max()
                    : spellings + count;
    const std::size_t room = limit - variants.size();
    if (count > room) cut = true;
    if (room == 0) continue;
    TextList expanded;
    ExpandVariants(line, expanded, room, lang.Form());
    for (std::string& variant : expanded)
      if (variants.size() < limit && seen.insert(variant).second) variants.push_back(std::move(variant));
  }
  // Every variant listed took at least one spelling, so the rest can't be more than the spellings left.
  if (cut) listed.NotListed = spellings - variants.size();
  const std::unique_ptr<TextOrder> order = lang.Rules().Order(lang.Alphabet);
  std::stable_sort(variants.begin(), variants.end(),
                   [&order](const std::string& a, const std::string& b) { return order->Compare(a, b) < 0; });
  return listed;
}

}  // namespace nalo
