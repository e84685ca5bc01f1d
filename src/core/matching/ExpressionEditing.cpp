#include "core/matching/ExpressionEditing.h"

#include <algorithm>
#include <unordered_set>

#include "core/matching/AnswerCheck.h"
#include "core/matching/Pattern.h"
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

TextList ExpressionVariants(const Language& lang, const TextList& lines) {
  TextList variants;
  std::unordered_set<std::string> seen;
  for (const std::string& line : lines) {
    TextList expanded;
    ExpandVariants(line, expanded);
    for (std::string& variant : expanded)
      if (seen.insert(variant).second) variants.push_back(std::move(variant));
  }
  const AlphabetOrder order(lang.Alphabet);
  std::stable_sort(variants.begin(), variants.end(),
                   [&order](const std::string& a, const std::string& b) { return order.Compare(a, b) < 0; });
  return variants;
}

}  // namespace nalo
