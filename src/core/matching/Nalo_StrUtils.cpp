#include "matching/Nalo_StrUtils.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory_resource>
#include <unordered_set>

namespace nalo {
namespace {

bool IsBlank(char c) {
  return c == '\t' || c == ' ' || c == '\xA0';
}

// The characters that steer the parser; braces are gone by then.
bool IsPatternChar(char c) {
  return c == '(' || c == ')' || c == '[' || c == ']' || c == '|' || c == '\\';
}

void TrimControlChars(std::string& s) {
  const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  const auto last = std::find_if_not(s.rbegin(), s.rend(), isControl).base();
  s.erase(last, s.end());
  s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), isControl));
}

// A spelling is plain text: blanks collapse to one space and the ends are trimmed as in NormalizeExpression,
// but a brace or backslash is the character itself. Normalizing it instead would drop «{» from a spelling of
// «\{x\}», and a matcher would then reject the spelling it had listed.
void CleanVariant(std::string& s) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (!IsBlank(c)) {
      s[kept++] = c;
    } else if (kept == 0 || s[kept - 1] != ' ') {
      s[kept++] = ' ';
    }
  }
  s.resize(kept);
  TrimControlChars(s);
}

// escaped[i] for every index of t; a running flag keeps this linear on long runs of backslashes.
std::vector<bool> EscapedFlags(std::string_view t) {
  std::vector<bool> escaped(t.size());
  for (std::size_t i = 1; i < t.size(); ++i) escaped[i] = t[i - 1] == '\\' && !escaped[i - 1];
  return escaped;
}

// Keeps the first occurrence of every text, in order.
void RemoveDuplicates(TextList& list) {
  std::unordered_set<std::string_view> seen;
  seen.reserve(list.size());
  std::vector<bool> first(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) first[i] = seen.insert(list[i]).second;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!first[i]) continue;
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
  }
  list.resize(kept);
}

// --- Matching ---------------------------------------------------------------------------------------------------

struct MatchState {
  std::uint64_t Pos;  // 1-based; may run past the end of the text
  bool AtBoundary;
};

// States are kept encoded, so that equal states sort next to each other and merge.
using StateCode = std::uint64_t;
using StateList = std::pmr::vector<StateCode>;

StateCode Encode(MatchState s) {
  return s.Pos << 1 | (s.AtBoundary ? 1U : 0U);
}
MatchState Decode(StateCode code) {
  return {code >> 1, (code & 1U) != 0};
}

char TextAt(std::string_view text, std::uint64_t pos) {
  return pos >= 1 && pos <= text.size() ? text[pos - 1] : '\0';
}

bool MatchLiteral(std::string_view text, std::string_view lit, MatchState& s) {
  if (lit.empty()) return true;
  std::size_t i = 0;
  if (IsBlank(lit[0])) {
    const char d = TextAt(text, s.Pos);
    if (IsBlank(d)) {
      ++s.Pos;
      // A lone blank is also its own trailing blank; without this «[the] [old] man» would reject «the man».
      if (lit.size() == 1) s.AtBoundary = true;
    } else if (!s.AtBoundary) {
      if (lit.size() != 1 || d != '\0') return false;
      s.AtBoundary = true;
      return true;
    }
    i = 1;
  }
  for (; i < lit.size(); ++i) {
    const char c = lit[i];
    const char d = TextAt(text, s.Pos);
    if (!IsBlank(c)) {
      if (d != c) return false;
      s.AtBoundary = false;
    } else if (i + 1 == lit.size()) {
      if (!IsBlank(d) && d != '\0') return false;
      s.AtBoundary = true;
    } else if (!IsBlank(d)) {
      return false;
    }
    ++s.Pos;
  }
  return true;
}

// Only whether some state survives matters, so a state reached twice needs to be followed once. Without this
// the states of a line of n optional groups would double with every group.
void MergeEqualStates(StateList& states, std::size_t from) {
  if (states.size() - from < 2) return;
  std::sort(states.begin() + static_cast<std::ptrdiff_t>(from), states.end());
  states.erase(std::unique(states.begin() + static_cast<std::ptrdiff_t>(from), states.end()), states.end());
}

void ApplyLiteral(std::string_view text, std::string_view lit, StateList& states, std::size_t from) {
  std::size_t kept = from;
  for (std::size_t i = from; i < states.size(); ++i) {
    MatchState s = Decode(states[i]);
    if (MatchLiteral(text, lit, s)) states[kept++] = Encode(s);
  }
  states.resize(kept);
  MergeEqualStates(states, from);
}

// Appends a copy of states[from, to).
void AppendCopy(StateList& states, std::size_t from, std::size_t to) {
  const std::size_t start = states.size();
  states.resize(start + (to - from));
  std::copy_n(states.begin() + static_cast<std::ptrdiff_t>(from), to - from,
              states.begin() + static_cast<std::ptrdiff_t>(start));
}

// The matcher walks the tree with its own stack, not by recursion, so that nesting depth costs heap, not stack.
// All state sets live in one vector, innermost last: a sequence's current states run from its base to the end;
// a group keeps its input states at [base, outStart) and collects its output behind them, and each alternative
// works on a copy of the input placed behind that output, so that on return it already stands where it joins.
struct MatchFrame {
  bool IsGroup;
  const TPattern* Parts;  // a sequence's parts, or a group's alternatives
  std::size_t Next;
  std::size_t Base;
  std::size_t OutStart;
};

// --- Expansion --------------------------------------------------------------------------------------------------

// The spellings of a part only ever extend the text before it, so every part has its own list of spellings and
// a sequence's list is the product of its parts' lists, earlier parts varying slowest.
struct ExpandFrame {
  bool IsGroup;
  const TPattern* Parts;  // a sequence's parts, or a group's alternatives
  std::size_t Next;
  TextList Spellings;
};

void AppendSuffixes(TextList& prefixes, TextList&& suffixes, std::size_t limit) {
  if (suffixes.size() == 1) {
    for (std::string& prefix : prefixes) prefix += suffixes.front();
    return;
  }
  if (prefixes.size() == 1 && prefixes.front().empty()) {
    prefixes = std::move(suffixes);
    return;
  }
  TextList product;
  const std::size_t count =
      suffixes.empty() || prefixes.size() <= limit / suffixes.size() ? prefixes.size() * suffixes.size() : limit;
  product.reserve(count);
  for (const std::string& prefix : prefixes) {
    for (const std::string& suffix : suffixes) {
      if (product.size() == count) break;
      product.push_back(prefix + suffix);
    }
  }
  prefixes = std::move(product);
}

}  // namespace

// --- Characters and forms ---------------------------------------------------------------------------------------

char CharAt(std::string_view s, long pos) {
  return pos >= 1 && static_cast<unsigned long>(pos) <= s.size() ? s[static_cast<std::size_t>(pos - 1)] : '\0';
}

bool IsEscaped(std::string_view s, long pos) {
  if (pos <= 1) return false;
  long backslashes = 0;
  while (CharAt(s, pos - 1 - backslashes) == '\\') ++backslashes;
  return backslashes % 2 == 1;
}

std::string NormalizeExpression(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  bool escaped = false;
  for (const char c : s) {
    if (escaped) {
      out += c;
    } else if (IsBlank(c)) {
      if (out.empty() || !IsBlank(out.back())) out += ' ';
    } else if (c != '{' && c != '}') {
      out += c;
    }
    escaped = !escaped && c == '\\';
  }
  TrimControlChars(out);
  return out;
}

std::string SqueezeChars(std::string_view s, std::string_view set) {
  const auto inSet = [set](char c) { return set.find(c) != std::string_view::npos; };
  std::string out;
  std::size_t i = 0;
  while (i < s.size() && inSet(s[i])) ++i;
  bool afterSetChar = false;
  for (; i < s.size(); ++i) {
    const bool member = inSet(s[i]);
    if (!(member && afterSetChar)) out += s[i];
    afterSetChar = member;
  }
  if (!out.empty() && inSet(out.back())) out.pop_back();
  return out;
}

std::string StripBraces(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (const char c : s) {
    if (c != '{' && c != '}') out += c;
  }
  return out;
}

std::string DisplayExpression(std::string_view s) {
  return SqueezeChars(StripBraces(s), BlankChars);
}

std::string PlainExpression(std::string_view s) {
  std::string out;
  std::ptrdiff_t depth = 0;
  bool escaped = false;
  for (const char c : s) {
    if (escaped) {
      if (depth <= 0) out += c;
    } else {
      if (c == '{') ++depth;
      if (depth <= 0 && !IsPatternChar(c)) out += c;
      if (c == '}') --depth;
    }
    escaped = !escaped && c == '\\';
  }
  return NormalizeExpression(out);
}

// --- The tree ---------------------------------------------------------------------------------------------------

TPatternPart::~TPatternPart() {
  if (Parts.empty()) return;
  // Children are moved out before their parent dies, so every destructor called below finds no children.
  TPattern pending = std::move(Parts);
  while (!pending.empty()) {
    TPatternPart part = std::move(pending.back());
    pending.pop_back();
    for (TPatternPart& child : part.Parts) pending.push_back(std::move(child));
    part.Parts.clear();
  }
}

void ParsePattern(std::string_view s, TPattern& parts) {
  if (s.empty()) return;
  const std::string t = NormalizeExpression(s);
  const std::vector<bool> escaped = EscapedFlags(t);

  // The groups being read, innermost last, each with the parts of its current alternative. Keeping them here
  // instead of in recursive calls lets a line of 100,000 "(" nest without touching the call stack.
  struct OpenGroup {
    TPatternPart Group;
    TPattern Alternative;
  };
  std::vector<OpenGroup> open;
  std::string literal;
  const auto sequence = [&]() -> TPattern& { return open.empty() ? parts : open.back().Alternative; };
  const auto finishLiteral = [&] {
    if (literal.empty()) return;
    sequence().emplace_back(std::move(literal), pfLiteral);
    literal.clear();
  };

  std::size_t p = 0;
  while (true) {
    if (p < t.size()) {
      const char c = t[p];
      if (escaped[p] || !IsPatternChar(c)) {
        literal += c;
        ++p;
        continue;
      }
      if (c == '\\') {
        ++p;
        continue;
      }
      finishLiteral();
      if (c == '(' || c == '[') {
        open.push_back({TPatternPart({}, c == '[' ? pfGroup | pfOptional : pfGroup), {}});
        ++p;
        continue;
      }
      // ")" and "]" stay for the enclosing group to see; "|" is consumed.
      if (c == '|') ++p;
    } else {
      finishLiteral();
    }

    // The current sequence has ended. At the outermost level that ends the expression.
    if (open.empty()) return;
    OpenGroup& current = open.back();
    if (!current.Alternative.empty()) {
      TPatternPart alternative;
      alternative.Parts = std::move(current.Alternative);
      current.Alternative.clear();
      current.Group.Parts.push_back(std::move(alternative));
    }
    const bool closed = p < t.size() && (t[p] == ')' || t[p] == ']');
    if (!closed && p < t.size()) continue;
    TPatternPart group = std::move(current.Group);
    open.pop_back();
    if (!group.Parts.empty()) sequence().push_back(std::move(group));
    ++p;  // over the closing bracket, or further past the end of an unclosed group
  }
}

bool MatchParsed(std::string_view text, const TPattern& parts) {
  // Typical lines need a few states and frames; keeping them on the stack spares a heap allocation per match.
  std::array<std::byte, 2048> buffer;
  std::pmr::monotonic_buffer_resource memory(buffer.data(), buffer.size());
  StateList states(&memory);
  std::pmr::vector<MatchFrame> frames(&memory);
  states.reserve(64);
  frames.reserve(24);

  states.push_back(Encode({1, true}));
  frames.push_back({false, &parts, 0, 0, 0});
  while (true) {
    MatchFrame& frame = frames.back();
    if (!frame.IsGroup) {
      if (frame.Next < frame.Parts->size() && states.size() > frame.Base) {
        const TPatternPart& part = (*frame.Parts)[frame.Next++];
        if (part.Has(pfLiteral)) {
          ApplyLiteral(text, part.Text, states, frame.Base);
        } else {
          const std::size_t base = frame.Base;
          const std::size_t outStart = states.size();
          if (part.Has(pfOptional)) AppendCopy(states, base, outStart);  // the group left out
          frames.push_back({true, &part.Parts, 0, base, outStart});
        }
        continue;
      }
      if (frames.size() == 1) break;
      frames.pop_back();
      MergeEqualStates(states, frames.back().OutStart);
      continue;
    }
    if (frame.Next < frame.Parts->size()) {
      const TPatternPart& alternative = (*frame.Parts)[frame.Next++];
      const std::size_t base = states.size();
      AppendCopy(states, frame.Base, frame.OutStart);
      frames.push_back({false, &alternative.Parts, 0, base, 0});
      continue;
    }
    // The group's output takes the place of its input in the enclosing sequence.
    const auto out = states.begin() + static_cast<std::ptrdiff_t>(frame.OutStart);
    const std::size_t outCount = static_cast<std::size_t>(states.end() - out);
    std::copy(out, states.end(), states.begin() + static_cast<std::ptrdiff_t>(frame.Base));
    states.resize(frame.Base + outCount);
    frames.pop_back();
  }

  // Trailing blanks of the text are ignored; anything else left over rejects the state.
  for (const StateCode code : states) {
    std::uint64_t pos = Decode(code).Pos;
    while (pos <= text.size() && IsBlank(text[pos - 1])) ++pos;
    if (pos > text.size()) return true;
  }
  return false;
}

bool MatchExpression(std::string_view text, std::string_view expression) {
  return ParsedPattern(expression).Matches(text);
}

void ExpandVariants(std::string_view expression, TextList& list, std::size_t limit) {
  list.clear();
  if (limit == 0) return;
  TPattern parts;
  ParsePattern(expression, parts);

  std::vector<ExpandFrame> frames;
  frames.push_back({false, &parts, 0, {std::string()}});
  while (true) {
    ExpandFrame& frame = frames.back();
    if (frame.Next < frame.Parts->size()) {
      const TPatternPart& part = (*frame.Parts)[frame.Next++];
      if (frame.IsGroup) {
        frames.push_back({false, &part.Parts, 0, {std::string()}});
      } else if (part.Has(pfLiteral)) {
        for (std::string& spelling : frame.Spellings) spelling += part.Text;
      } else {
        frames.push_back({true, &part.Parts, 0, part.Has(pfOptional) ? TextList{std::string()} : TextList{}});
      }
      continue;
    }
    if (frames.size() == 1) break;
    TextList done = std::move(frame.Spellings);
    const bool wasGroup = frame.IsGroup;
    frames.pop_back();
    TextList& into = frames.back().Spellings;
    if (wasGroup) {
      // A later copy of a spelling can only produce later copies of whole variants, which the end removes
      // anyway; dropping it here keeps deeply nested optional groups linear. A list cut at the limit stays as
      // it is: dropping copies from it would let spellings from beyond the cut move up.
      if (done.size() < limit) RemoveDuplicates(done);
      AppendSuffixes(into, std::move(done), limit);
    } else {
      const std::size_t room = limit - std::min(limit, into.size());
      const std::size_t taken = std::min(room, done.size());
      std::move(done.begin(), done.begin() + static_cast<std::ptrdiff_t>(taken), std::back_inserter(into));
    }
  }

  list = std::move(frames.front().Spellings);
  for (std::string& variant : list) CleanVariant(variant);
  RemoveDuplicates(list);
}

std::string RandomVariant(std::string_view expression, RandomSource& random) {
  TPattern parts;
  ParsePattern(expression, parts);
  struct Cursor {
    const TPattern* Parts;
    std::size_t Next;
  };
  std::string out;
  std::vector<Cursor> cursors{{&parts, 0}};
  while (!cursors.empty()) {
    Cursor& cursor = cursors.back();
    if (cursor.Next == cursor.Parts->size()) {
      cursors.pop_back();
      continue;
    }
    const TPatternPart& part = (*cursor.Parts)[cursor.Next++];
    if (part.Has(pfLiteral)) {
      out += part.Text;
      continue;
    }
    if (part.Has(pfOptional) && random.Random(2) != 1) continue;
    const int chosen = random.Random(static_cast<int>(part.Parts.size()));
    cursors.push_back({&part.Parts[static_cast<std::size_t>(chosen)].Parts, 0});
  }
  CleanVariant(out);
  return out;
}

}  // namespace nalo
