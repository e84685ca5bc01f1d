// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pattern/SpellingPrefixes.h"

#include <algorithm>
#include <array>

namespace nalo {
namespace {

// Deeper groups are not followed: the recursion stays short, and such lines are rare enough to be tried
// against every text.
constexpr int kMaxDepth = 32;

// The bound counts what prefix already holds, so repeated calls fill it up to length bytes in
// total. It counts bytes, not characters: in UTF-8 the cut can fall inside a character, which is
// harmless as long as both sides of a comparison are cut at the same length.
void AppendNonBlank(std::string& prefix, std::string_view source, std::size_t length, TextForm form) {
  std::string scratch;
  for (const char c : WithAsciiBlanks(source, form, scratch)) {
    if (prefix.size() >= length) return;
    if (!IsBlankByte(c, form)) prefix.push_back(c);
  }
}

// The characters that give a line more than one spelling, or escape one.
constexpr auto kSpellingChars = [] {
  std::array<bool, 256> table{};
  for (const unsigned char c : std::string_view("()[]|\\")) table[c] = true;
  return table;
}();

// Sorting brings equal prefixes together, since std::unique drops only neighbours; the order of
// spellings is lost.
void RemoveDuplicates(std::vector<std::string>& prefixes) {
  std::sort(prefixes.begin(), prefixes.end());
  prefixes.erase(std::unique(prefixes.begin(), prefixes.end()), prefixes.end());
}

struct PrefixWalk {
  std::size_t Length;
  std::size_t Limit;
  TextForm Form;

  // Extends every prefix by each way of spelling the sequence of parts.
  bool Extend(const Pattern& sequence, std::vector<std::string>& prefixes, int depth) const {
    if (depth > kMaxDepth) return false;
    for (const PatternPart& part : sequence) {
      // Once every prefix is full, later parts can't change the result, so a large or deep group
      // behind this point no longer makes the walk fail.
      const bool allComplete = std::all_of(prefixes.begin(), prefixes.end(),
                                           [this](const std::string& prefix) { return prefix.size() >= Length; });
      if (allComplete) return true;
      if (part.Has(pfLiteral)) {
        for (std::string& prefix : prefixes) AppendNonBlank(prefix, part.Text, Length, Form);
        RemoveDuplicates(prefixes);
        continue;
      }
      // With Length 3, a(b|cd)[e] goes from {a} to {ab, acd}, then to {ab, abe, acd}: acd is full,
      // so its copy with e is a duplicate and merges.
      std::vector<std::string> spelled;
      if (part.Has(pfOptional)) spelled = prefixes;
      for (const PatternPart& alternative : part.Parts) {
        // Each alternative extends its own copy, because the next one must start from the prefixes
        // as they stood before the group.
        std::vector<std::string> branch = prefixes;
        if (!Extend(alternative.Parts, branch, depth + 1)) return false;
        spelled.insert(spelled.end(), branch.begin(), branch.end());
        RemoveDuplicates(spelled);
        // Literals never add prefixes, so the count needs checking only where alternatives are
        // gathered.
        if (spelled.size() > Limit) return false;
      }
      prefixes = std::move(spelled);
    }
    return true;
  }
};

}  // namespace

std::string NonBlankPrefix(std::string_view text, std::size_t length, TextForm form) {
  std::string prefix;
  AppendNonBlank(prefix, text, length, form);
  return prefix;
}

std::string NonBlankChars(std::string_view text, TextForm form) {
  return NonBlankPrefix(text, text.size(), form);
}

bool CharsInOrder(std::string_view chars, std::string_view expression) {
  std::size_t found = 0;
  for (std::size_t i = 0; i < expression.size() && found < chars.size(); ++i) {
    // Gives up when fewer characters remain than are still to be found. Taking the earliest match
    // each time is enough, as it leaves the longest rest for the others.
    if (expression.size() - i < chars.size() - found) return false;
    if (expression[i] == chars[found]) ++found;
  }
  return found == chars.size();
}

bool SpellingPrefixes(const Pattern& parts, std::size_t length, std::size_t limit, std::vector<std::string>& prefixes,
                      TextForm form) {
  // The walk needs one empty prefix to extend; an empty list would count as complete at once and
  // yield nothing.
  prefixes.assign(1, std::string());
  return PrefixWalk{length, limit, form}.Extend(parts, prefixes, 0);
}

void AppendNonBlankChars(std::string_view text, std::string& out, TextForm form) {
  std::string scratch;
  for (const char c : WithAsciiBlanks(text, form, scratch))
    if (!IsBlankByte(c, form)) out.push_back(c);
}

bool PlainSpelling(std::string_view expression, std::string& spelling, TextForm form) {
  if (std::any_of(expression.begin(), expression.end(),
                  [](char c) { return kSpellingChars[static_cast<unsigned char>(c)]; }))
    return false;
  spelling.clear();  // a caller's buffer keeps its memory for the next line
  AppendNormalizedExpression(expression, spelling, form);
  return true;
}

}  // namespace nalo
