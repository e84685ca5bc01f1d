// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/matching/AnswerExplanation.h"

#include <algorithm>
#include <memory_resource>
#include <numeric>

#include "core/matching/AnswerCheck.h"
#include "core/pattern/Pattern.h"
#include "core/pattern/PatternWalk.h"

namespace nalo {
namespace {

// Judges a typed answer against the expression lines of one side and explains the result.
// ExplainAnswer prepares the text and tries it on the lines. A right answer goes on to FindRule
// only when the text would not have matched before the language's equal words and chars were
// applied. For a wrong one, NearSpellings walks each parsed line with BeginningSets as the state
// sets, and the candidate that EditOperations turns into the fewest edits becomes the closest
// spelling. HintText works later from that finished explanation alone.
bool AnyLineMatches(const EntryLines& lines, std::string_view text, TextForm form) {
  return std::any_of(lines.begin(), lines.end(),
                     [text, form](std::string_view line) { return MatchExpression(text, line, form); });
}

// The characters of text, each as its bytes.
std::vector<std::string_view> CharactersOf(std::string_view text, TextForm form) {
  std::vector<std::string_view> chars;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharLengthAt(text, pos, form);
    chars.push_back(text.substr(pos, length));
    pos += length;
  }
  return chars;
}

// A beginning of a spelling with the last row of its edit distances to the typed text: Row[j] is the distance
// from the first j typed characters to the beginning.
struct Beginning {
  std::string Spelling;
  // One entry more than there are typed characters. With "cat" typed, the beginning "ca" has the
  // row 2, 1, 0, 1.
  std::vector<int> Row;
  // No continuation of the beginning can come closer than this.
  int Bound() const { return *std::min_element(Row.begin(), Row.end()); }
};

// The state sets of pattern_walk::WalkPattern as lists of beginnings, each list kept to the most promising.
class BeginningSets {
 public:
  // A handle to a list in slots_, cheap to pass by value. Join, Replace and AcceptsAtEnd take the
  // list away from the set given to them, whose own flag stays as it was, so that handle is spent.
  struct Set {
    std::size_t Slot = 0;
    bool IsEmpty = true;
  };

  // typed_ holds views into typed, so the caller's text must outlive this object.
  BeginningSets(std::string_view typed, TextForm form) : typed_(CharactersOf(typed, form)), form_(form) {}

  Set Start() {
    // The empty beginning is j insertions away from the first j typed characters, hence 0, 1, 2
    // and so on.
    std::vector<int> row(typed_.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    return Add({{std::string(), std::move(row)}});
  }
  Set None() { return Add({}); }
  static bool Empty(Set s) { return s.IsEmpty; }
  // Add takes its list by value, so the copy is complete before slots_ grows and may move its
  // elements.
  Set Copy(Set s) { return Add(slots_[s.Slot]); }
  // The two sets must lie in different slots, because the loop appends to one list while it reads
  // the other.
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
    // Whatever reaches the end of the pattern is a whole spelling, so there is nothing to refuse;
    // the call serves to collect the list for Final.
    final_ = std::move(slots_[s.Slot]);
    return true;
  }
  void Apply(Set& s, std::string_view literal) {
    for (Beginning& b : slots_[s.Slot])
      for (const std::string_view c : CharactersOf(literal, form_)) Step(b, c);
  }

  std::vector<Beginning>& Final() { return final_; }

 private:
  Set Add(std::vector<Beginning> list) {
    // Read before the move, which leaves list without its contents. Slots are only appended, so
    // earlier indexes stay valid.
    const bool empty = list.empty();
    slots_.push_back(std::move(list));
    return {slots_.size() - 1, empty};
  }
  // Extends the beginning by one character, computing the next row of the Levenshtein table in
  // place. With "cat" typed, the row 0, 1, 2, 3 becomes 1, 0, 1, 2 after "c".
  void Step(Beginning& b, std::string_view c) {
    std::vector<int>& row = b.Row;
    // The previous row's value at j - 1, which the loop has already overwritten by the time it is
    // needed.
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
      // The best distance still reachable decides, then the distance to the whole typed text; the
      // stable sort leaves remaining ties in walk order.
      return std::pair(x.Bound(), x.Row.back()) < std::pair(y.Bound(), y.Row.back());
    });
    std::vector<Beginning> kept;
    for (Beginning& b : list) {
      if (kept.size() == kClosestKept) break;
      const auto same = [&b](const Beginning& k) { return k.Spelling == b.Spelling; };
      // Equal spellings have equal rows, so dropping the later one loses nothing and leaves room
      // for another spelling.
      if (std::none_of(kept.begin(), kept.end(), same)) kept.push_back(std::move(b));
    }
    list = std::move(kept);
  }

  std::vector<std::string_view> typed_;
  TextForm form_;
  std::vector<std::vector<Beginning>> slots_;
  std::vector<Beginning> final_;
};

// The spellings of line that lie nearest to typed, as the bounded walk finds them.
std::vector<std::string> NearSpellings(std::string_view line, std::string_view typed, TextForm form) {
  Pattern parts;
  ParsePattern(line, parts, form);
  BeginningSets sets(typed, form);
  std::pmr::monotonic_buffer_resource memory;
  static_cast<void>(pattern_walk::WalkPattern(parts, sets, &memory));  // the final set is kept in any case
  std::vector<std::string> spellings;
  // Leaving out an optional part can put two blanks side by side, while the prepared text it is
  // compared with has its blanks squeezed.
  for (Beginning& b : sets.Final()) spellings.push_back(SqueezeBlanks(b.Spelling, form));
  return spellings;
}

int EditCount(const std::vector<AnswerEdit>& edits) {
  return static_cast<int>(
      std::count_if(edits.begin(), edits.end(), [](const AnswerEdit& e) { return e.Op != AnswerEdit::Keep; }));
}

// The line without its words in braces (an escaped brace is a character): what the answer lacked when it
// matches this.
std::string WithoutNotes(std::string_view line, TextForm form) {
  std::string out;
  int depth = 0;
  bool escaped = false;
  for (const char c : line) {
    // Depth rises before the copy and falls after it, so neither brace is copied: "go {away} now"
    // gives "go now" once squeezed. A brace that is never closed drops the rest of the line.
    if (!escaped && c == '{') ++depth;
    if (depth == 0) out += c;
    if (!escaped && c == '}' && depth > 0) --depth;
    // A backslash that is itself escaped does not escape what follows, so a brace after two
    // backslashes still opens a note.
    escaped = !escaped && c == '\\';
  }
  return SqueezeBlanks(out, form);
}

std::string WithoutBlanks(std::string_view text, TextForm form) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t blank = BlankLengthAt(text, pos, form);
    if (blank == 0) out += text[pos];
    // A length of 0 means no blank here; stepping at least one byte keeps the loop moving.
    pos += std::max<std::size_t>(blank, 1);
  }
  return out;
}

// Which rule made a right answer of a text that was not right as typed.
void FindRule(const Language& lang, const std::string& squeezed, AnswerExplanation& e) {
  // Each equivalent is tried alone, and the first one that changes the text is reported, even if
  // others would change it too.
  for (const EqualWordsGroup& group : lang.EqualWords)
    for (const std::string& word : group.Equivalents) {
      if (word.empty() || word == group.KeyWord) continue;
      Language only;
      only.Charset = lang.Charset;
      only.EqualWords = {{group.KeyWord, {word}}};
      if (only.CanonicalizeExpression(squeezed) != squeezed) {
        e.Reason = AnswerReason::EqualWords;
        e.RuleTyped = word;
        e.RuleCountsAs = group.KeyWord;
        return;
      }
    }
  Language words = lang;
  // With the equal chars removed, only the equal words are applied, so what still differs from
  // e.Prepared comes from the chars.
  words.EqualChars.clear();
  const std::string before = words.CanonicalizeExpression(squeezed);
  e.Reason = AnswerReason::EqualChars;
  const std::vector<std::string_view> typed = CharactersOf(before, e.Form);
  const std::vector<std::string_view> prepared = CharactersOf(e.Prepared, e.Form);
  // Compares position by position and reports the first difference only. If one text is just the
  // beginning of the other, both rule fields stay empty.
  for (std::size_t i = 0; i < typed.size() && i < prepared.size(); ++i)
    if (typed[i] != prepared[i]) {
      e.RuleTyped = typed[i];
      e.RuleCountsAs = prepared[i];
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

std::vector<AnswerEdit> EditOperations(std::string_view aText, std::string_view bText, TextForm form) {
  const std::vector<std::string_view> a = CharactersOf(aText, form);
  const std::vector<std::string_view> b = CharactersOf(bText, form);
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  // A table of n + 1 rows and m + 1 columns in one vector; at(i, j) is the distance between the
  // first i characters of a and the first j of b.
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
    // Walks back from the far corner, trying the diagonal first, which is what prefers changes:
    // "ab" to "ba" costs 2 either way and comes out as two changes.
    if (i > 0 && j > 0 && at(i, j) == at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1)) {
      edits.push_back(
          {a[i - 1] == b[j - 1] ? AnswerEdit::Keep : AnswerEdit::Change, std::string(a[i - 1]), std::string(b[j - 1])});
      --i;
      --j;
    } else if (i > 0 && at(i, j) == at(i - 1, j) + 1) {
      edits.push_back({AnswerEdit::Delete, std::string(a[i - 1]), {}});
      --i;
    } else {
      // Only an insert is left here, and j is above 0: in column 0 the delete branch always
      // applies.
      edits.push_back({AnswerEdit::Insert, {}, std::string(b[j - 1])});
      --j;
    }
  }
  std::reverse(edits.begin(), edits.end());
  return edits;
}

AnswerExplanation ExplainAnswer(const Language& lang, std::string_view typed, const EntryLines& lines) {
  AnswerExplanation e;
  const TextRules& rules = lang.Rules();
  // Form has to be set before FindRule, which splits its texts by it.
  const TextForm form = e.Form = rules.Form();
  // As PrepareTypedText prepares it, with the text before the equal words and chars kept for FindRule.
  std::string squeezed = SqueezeBlanks(typed, form);
  rules.Normalize(squeezed);
  e.Prepared = lang.CanonicalizeExpression(squeezed);
  e.Right = AnyLineMatches(lines, e.Prepared, form);
  if (e.Right) {
    e.Closest = e.Prepared;
    e.Edits = EditOperations(e.Prepared, e.Closest, form);
    e.Reason = AnswerReason::Exact;
    // Both tests are needed: a rule may have altered the text although the unaltered text matches
    // a line as well, and then the reason stays Exact.
    if (squeezed != e.Prepared && !AnyLineMatches(lines, squeezed, form)) FindRule(lang, squeezed, e);
    return e;
  }
  int best = -1;
  for (const std::string_view line : lines)
    for (const std::string& spelling : NearSpellings(line, e.Prepared, form)) {
      std::vector<AnswerEdit> edits = EditOperations(e.Prepared, spelling, form);
      const int count = EditCount(edits);
      // Only a smaller count replaces the best, so among equals the earliest line and spelling
      // win; -1 means none found yet.
      if (best >= 0 && count >= best) continue;
      best = count;
      e.Closest = spelling;
      e.Edits = std::move(edits);
    }
  // The reasons are tried in the order case, blanks, omitted, and the first that fits wins;
  // otherwise Reason keeps its initial Other. The exact match has already failed, so a match after
  // folding means that case made the difference.
  const std::string folded = rules.CaseFolded(e.Prepared);
  const bool caseOnly = std::any_of(lines.begin(), lines.end(), [&](std::string_view line) {
    return MatchExpression(folded, rules.CaseFolded(line), form);
  });
  if (caseOnly)
    e.Reason = AnswerReason::Case;
  else if (!e.Closest.empty() && WithoutBlanks(e.Prepared, form) == WithoutBlanks(e.Closest, form))
    e.Reason = AnswerReason::Blanks;
  else if (std::any_of(lines.begin(), lines.end(), [&e, form](std::string_view line) {
             // A line without a brace has no note to leave out, so it is not tried again.
             return line.find('{') != std::string_view::npos &&
                    MatchExpression(e.Prepared, WithoutNotes(line, form), form);
           }))
    e.Reason = AnswerReason::Omitted;
  return e;
}

std::string HintText(const AnswerExplanation& explanation) {
  if (explanation.Right) return {};
  const std::string& closest = explanation.Closest;
  const std::string& typed = explanation.Prepared;
  // Whole characters: a UTF-8 sequence is never the beginning of another.
  std::size_t shared = 0;
  while (shared < closest.size()) {
    const std::size_t length = CharLengthAt(closest, shared, explanation.Form);
    // shared never passes the end of typed: once typed is used up, its part is empty, the
    // comparison fails and the loop stops.
    if (closest.compare(shared, length, typed, shared, length) != 0) break;
    shared += length;
  }
  if (shared >= closest.size()) return {};
  // Adds one whole character to the shared beginning: for "hause" against "house" the hint is
  // "ho", and for an empty answer it is the first character.
  return closest.substr(0, shared + CharLengthAt(closest, shared, explanation.Form));
}

}  // namespace nalo
