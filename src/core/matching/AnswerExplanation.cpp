#include "core/matching/AnswerExplanation.h"

#include <algorithm>
#include <memory_resource>
#include <numeric>

#include "core/matching/AnswerCheck.h"
#include "core/pattern/Pattern.h"
#include "core/pattern/PatternWalk.h"
#include "core/text/AnsiText.h"

namespace nalo {
namespace {

bool AnyLineMatches(const EntryLines& lines, std::string_view text) {
  return std::any_of(lines.begin(), lines.end(), [text](std::string_view line) { return MatchExpression(text, line); });
}

// A beginning of a spelling with the last row of its edit distances to the typed text: Row[j] is the distance
// from the first j typed characters to the beginning.
struct Beginning {
  std::string Spelling;
  std::vector<int> Row;
  // No continuation of the beginning can come closer than this.
  int Bound() const { return *std::min_element(Row.begin(), Row.end()); }
};

// The state sets of pattern_walk::WalkPattern as lists of beginnings, each list kept to the most promising.
class BeginningSets {
 public:
  struct Set {
    std::size_t Slot = 0;
    bool IsEmpty = true;
  };

  explicit BeginningSets(std::string_view typed) : typed_(typed) {}

  Set Start() {
    std::vector<int> row(typed_.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    return Add({{std::string(), std::move(row)}});
  }
  Set None() { return Add({}); }
  static bool Empty(Set s) { return s.IsEmpty; }
  Set Copy(Set s) { return Add(slots_[s.Slot]); }
  void Join(Set& out, Set added) {
    std::vector<Beginning>& list = slots_[out.Slot];
    for (Beginning& b : slots_[added.Slot]) list.push_back(std::move(b));
    slots_[added.Slot].clear();
    Prune(list);
    out.IsEmpty = list.empty();
  }
  Set Replace(Set input, Set out) {
    slots_[input.Slot].clear();
    return out;
  }
  bool AcceptsAtEnd(Set s) {
    final_ = std::move(slots_[s.Slot]);
    return true;
  }
  void Apply(Set& s, std::string_view literal) {
    for (Beginning& b : slots_[s.Slot])
      for (const char c : literal) Step(b, c);
  }

  std::vector<Beginning>& Final() { return final_; }

 private:
  Set Add(std::vector<Beginning> list) {
    const bool empty = list.empty();
    slots_.push_back(std::move(list));
    return {slots_.size() - 1, empty};
  }
  void Step(Beginning& b, char c) {
    std::vector<int>& row = b.Row;
    int diagonal = row[0];
    ++row[0];
    for (std::size_t j = 1; j < row.size(); ++j) {
      const int above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (typed_[j - 1] == c ? 0 : 1)});
      diagonal = above;
    }
    b.Spelling += c;
  }
  static void Prune(std::vector<Beginning>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Beginning& x, const Beginning& y) {
      return std::pair(x.Bound(), x.Row.back()) < std::pair(y.Bound(), y.Row.back());
    });
    std::vector<Beginning> kept;
    for (Beginning& b : list) {
      if (kept.size() == kClosestKept) break;
      const auto same = [&b](const Beginning& k) { return k.Spelling == b.Spelling; };
      if (std::none_of(kept.begin(), kept.end(), same)) kept.push_back(std::move(b));
    }
    list = std::move(kept);
  }

  std::string_view typed_;
  std::vector<std::vector<Beginning>> slots_;
  std::vector<Beginning> final_;
};

// The spellings of line that lie nearest to typed, as the bounded walk finds them.
std::vector<std::string> NearSpellings(std::string_view line, std::string_view typed) {
  Pattern parts;
  ParsePattern(line, parts);
  BeginningSets sets(typed);
  std::pmr::monotonic_buffer_resource memory;
  static_cast<void>(pattern_walk::WalkPattern(parts, sets, &memory));  // the final set is kept in any case
  std::vector<std::string> spellings;
  for (Beginning& b : sets.Final()) spellings.push_back(SqueezeChars(b.Spelling, BlankChars));
  return spellings;
}

int EditCount(const std::vector<AnswerEdit>& edits) {
  return static_cast<int>(
      std::count_if(edits.begin(), edits.end(), [](const AnswerEdit& e) { return e.Op != AnswerEdit::Keep; }));
}

// The line without its words in braces (an escaped brace is a character): what the answer lacked when it
// matches this.
std::string WithoutNotes(std::string_view line) {
  std::string out;
  int depth = 0;
  bool escaped = false;
  for (const char c : line) {
    if (!escaped && c == '{') ++depth;
    if (depth == 0) out += c;
    if (!escaped && c == '}' && depth > 0) --depth;
    escaped = !escaped && c == '\\';
  }
  return SqueezeChars(out, BlankChars);
}

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (BlankChars.find(c) == std::string_view::npos) out += c;
  return out;
}

// Which rule made a right answer of a text that was not right as typed.
void FindRule(const Language& lang, const std::string& squeezed, AnswerExplanation& e) {
  for (const EqualWordsGroup& group : lang.EqualWords)
    for (const std::string& word : group.Equivalents) {
      if (word.empty() || word == group.KeyWord) continue;
      Language only;
      only.EqualWords = {{group.KeyWord, {word}}};
      if (only.CanonicalizeExpression(squeezed) != squeezed) {
        e.Reason = AnswerReason::EqualWords;
        e.RuleTyped = word;
        e.RuleCountsAs = group.KeyWord;
        return;
      }
    }
  Language words = lang;
  words.EqualChars.clear();
  const std::string before = words.CanonicalizeExpression(squeezed);
  e.Reason = AnswerReason::EqualChars;
  for (std::size_t i = 0; i < before.size() && i < e.Prepared.size(); ++i)
    if (before[i] != e.Prepared[i]) {
      e.RuleTyped = std::string(1, before[i]);
      e.RuleCountsAs = std::string(1, e.Prepared[i]);
      return;
    }
}

}  // namespace

std::string_view AnswerReasonWord(AnswerReason reason) {
  switch (reason) {
    case AnswerReason::Exact: return "exact";
    case AnswerReason::EqualWords: return "equal-words";
    case AnswerReason::EqualChars: return "equal-chars";
    case AnswerReason::Case: return "case";
    case AnswerReason::Blanks: return "blanks";
    case AnswerReason::Omitted: return "omitted";
    case AnswerReason::Other: break;
  }
  return "other";
}

std::vector<AnswerEdit> EditOperations(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  std::vector<int> d((n + 1) * (m + 1));
  const auto at = [m, &d](std::size_t i, std::size_t j) -> int& { return d[i * (m + 1) + j]; };
  for (std::size_t i = 0; i <= n; ++i) at(i, 0) = static_cast<int>(i);
  for (std::size_t j = 0; j <= m; ++j) at(0, j) = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 1; j <= m; ++j)
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1)});
  std::vector<AnswerEdit> edits;
  std::size_t i = n;
  std::size_t j = m;
  while (i > 0 || j > 0) {
    if (i > 0 && j > 0 && at(i, j) == at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1)) {
      edits.push_back({a[i - 1] == b[j - 1] ? AnswerEdit::Keep : AnswerEdit::Change, a[i - 1], b[j - 1]});
      --i;
      --j;
    } else if (i > 0 && at(i, j) == at(i - 1, j) + 1) {
      edits.push_back({AnswerEdit::Delete, a[i - 1], '\0'});
      --i;
    } else {
      edits.push_back({AnswerEdit::Insert, '\0', b[j - 1]});
      --j;
    }
  }
  std::reverse(edits.begin(), edits.end());
  return edits;
}

AnswerExplanation ExplainAnswer(const Language& lang, std::string_view typed, const EntryLines& lines) {
  AnswerExplanation e;
  const std::string squeezed = SqueezeChars(typed, BlankChars);
  e.Prepared = lang.CanonicalizeExpression(squeezed);
  e.Right = AnyLineMatches(lines, e.Prepared);
  if (e.Right) {
    e.Closest = e.Prepared;
    e.Edits = EditOperations(e.Prepared, e.Closest);
    e.Reason = AnswerReason::Exact;
    if (squeezed != e.Prepared && !AnyLineMatches(lines, squeezed)) FindRule(lang, squeezed, e);
    return e;
  }
  int best = -1;
  for (const std::string_view line : lines)
    for (const std::string& spelling : NearSpellings(line, e.Prepared)) {
      std::vector<AnswerEdit> edits = EditOperations(e.Prepared, spelling);
      const int count = EditCount(edits);
      if (best >= 0 && count >= best) continue;
      best = count;
      e.Closest = spelling;
      e.Edits = std::move(edits);
    }
  const std::string lower = LowerAnsi(e.Prepared);
  const bool caseOnly = std::any_of(
      lines.begin(), lines.end(), [&lower](std::string_view line) { return MatchExpression(lower, LowerAnsi(line)); });
  if (caseOnly)
    e.Reason = AnswerReason::Case;
  else if (!e.Closest.empty() && WithoutBlanks(e.Prepared) == WithoutBlanks(e.Closest))
    e.Reason = AnswerReason::Blanks;
  else if (std::any_of(lines.begin(), lines.end(), [&e](std::string_view line) {
             return line.find('{') != std::string_view::npos && MatchExpression(e.Prepared, WithoutNotes(line));
           }))
    e.Reason = AnswerReason::Omitted;
  return e;
}

std::string HintText(const AnswerExplanation& explanation) {
  if (explanation.Right) return {};
  const std::string& closest = explanation.Closest;
  const std::string& typed = explanation.Prepared;
  std::size_t shared = 0;
  while (shared < typed.size() && shared < closest.size() && typed[shared] == closest[shared]) ++shared;
  if (shared >= closest.size()) return {};
  return closest.substr(0, shared + 1);
}

}  // namespace nalo
