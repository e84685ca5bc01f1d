// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pattern/Pattern.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory_resource>
#include <unordered_set>

#include "core/pattern/PatternWalk.h"
#include "core/text/CodePage.h"

namespace nalo {
namespace {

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
// but a brace or backslash is the character itself. Normalizing it instead would turn the spelling "{x}" of
// "\{x\}" into "x", which the matcher rejects.
void CleanVariant(std::string& s, TextForm form) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (!IsBlankByte(c, form)) {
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

// Every position past the end of the text reads '\0' and passes the end check, so the matcher folds them all
// onto length + 1. That bounds the states to 2 (length + 1), whichever way they are held.

struct MatchState {
  std::uint64_t Pos;  // 1-based
  bool AtBoundary;
};

char TextAt(std::string_view text, std::uint64_t pos) {
  return pos >= 1 && pos <= text.size() ? text[pos - 1] : '\0';
}

bool MatchLiteral(std::string_view text, std::string_view lit, MatchState& s, TextForm form) {
  const auto IsBlank = [form](char c) { return IsBlankByte(c, form); };
  if (lit.empty()) return true;
  std::size_t i = 0;
  if (IsBlank(lit[0])) {
    const char d = TextAt(text, s.Pos);
    if (IsBlank(d)) {
      ++s.Pos;
      // A lone blank is also its own trailing blank; without this "[the] [old] man" would reject "the man".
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

// Texts of up to 61 characters: bit p of a word stands for position p (1 to length + 1), one word for each
// value of AtBoundary, and a literal moves all states at once. A step then costs the same however many states
// are alive, so matching is linear in the size of the pattern.
class StateBits {
 public:
  static constexpr std::size_t kMaxText = 61;  // a shift of position length + 1 must stay inside the word
  struct Set {
    std::uint64_t Off = 0;  // AtBoundary false
    std::uint64_t On = 0;   // AtBoundary true
  };

  StateBits(std::string_view text, TextForm form) : form_(form), end_(Bit(text.size() + 1)) {
    valid_ = (end_ << 1) - 2;
    tailBlank_ = end_;
    bool tail = true;
    for (std::size_t pos = text.size(); pos >= 1; --pos) {
      const char c = text[pos - 1];
      const auto code = static_cast<unsigned char>(c);
      if (!Present(code)) {
        present_[code / 64] |= Bit(code % 64);
        chars_[code] = 0;
      }
      chars_[code] |= Bit(pos);
      if (IsBlank(c)) blank_ |= Bit(pos);
      tail = tail && IsBlank(c);
      if (tail) tailBlank_ |= Bit(pos);
    }
    nul_ = CharMask('\0');
  }

  Set Start() const { return {0, Bit(1)}; }
  Set None() const { return {}; }
  static bool Empty(Set s) { return (s.Off | s.On) == 0; }
  Set Copy(Set s) const { return s; }
  void Join(Set& out, Set added) const {
    out.Off |= added.Off;
    out.On |= added.On;
  }
  Set Replace(Set, Set out) const { return out; }
  bool AcceptsAtEnd(Set s) const { return ((s.Off | s.On) & tailBlank_) != 0; }

  // MatchLiteral for every state at once.
  void Apply(Set& s, std::string_view lit) const {
    if (lit.empty()) return;
    std::size_t i = 0;
    if (IsBlank(lit[0])) {
      const std::uint64_t consumedOff = (s.Off & blank_) << 1;
      const std::uint64_t consumedOn = (s.On & blank_) << 1;
      const std::uint64_t kept = s.On & ~blank_;
      if (lit.size() == 1) {
        s = {0, consumedOff | consumedOn | kept | (s.Off & nul_)};
        return;
      }
      s = {consumedOff, consumedOn | kept};
      i = 1;
    }
    for (; i < lit.size(); ++i) {
      const char c = lit[i];
      if (!IsBlank(c)) {
        s = {Fold(((s.Off | s.On) & CharMask(c)) << 1), 0};
      } else if (i + 1 == lit.size()) {
        s = {0, Fold(((s.Off | s.On) & (blank_ | nul_)) << 1)};
      } else {
        s = {(s.Off & blank_) << 1, (s.On & blank_) << 1};
      }
    }
  }

 private:
  static std::uint64_t Bit(std::size_t pos) { return std::uint64_t{1} << pos; }
  bool IsBlank(char c) const { return IsBlankByte(c, form_); }
  bool Present(unsigned char code) const { return (present_[code / 64] & Bit(code % 64)) != 0; }
  std::uint64_t CharMask(char c) const {
    const auto code = static_cast<unsigned char>(c);
    return (Present(code) ? chars_[code] : 0) | (c == '\0' ? end_ : 0);
  }
  std::uint64_t Fold(std::uint64_t bits) const { return (bits & valid_) | ((bits & ~valid_) != 0 ? end_ : 0); }

  TextForm form_;
  std::uint64_t end_;            // position length + 1: past the end, where '\0' is read
  std::uint64_t valid_ = 0;      // positions 1 to length + 1
  std::uint64_t blank_ = 0;      // positions holding a blank
  std::uint64_t tailBlank_ = 0;  // positions from which only blanks follow
  std::uint64_t nul_ = 0;        // positions that read '\0', the end included
  std::array<std::uint64_t, 4> present_{};
  std::array<std::uint64_t, 256> chars_;  // positions of each present character; the rest is never read
};

// Any text: a state is a code (position and flag), held in a CodeArena.
class TextMachine {
 public:
  TextMachine(std::string_view text, TextForm form) : text_(text), form_(form) {}

  std::size_t CodeCount() const { return 2 * (text_.size() + 2); }
  std::uint64_t StartCode() const { return Encode({1, true}); }
  bool Step(std::uint64_t& code, std::string_view lit) const {
    MatchState state = Decode(code);
    if (!MatchLiteral(text_, lit, state, form_)) return false;
    state.Pos = std::min<std::uint64_t>(state.Pos, text_.size() + 1);
    code = Encode(state);
    return true;
  }
  bool Accepts(std::uint64_t code) const {
    std::uint64_t pos = Decode(code).Pos;
    while (pos <= text_.size() && IsBlankByte(text_[pos - 1], form_)) ++pos;
    return pos > text_.size();
  }

 private:
  static std::uint64_t Encode(MatchState s) { return s.Pos << 1 | (s.AtBoundary ? 1U : 0U); }
  static MatchState Decode(std::uint64_t code) { return {code >> 1, (code & 1U) != 0}; }

  std::string_view text_;
  TextForm form_;
};

// --- Expansion --------------------------------------------------------------------------------------------------

// The spellings of a part only ever extend the text before it, so every part has its own list of spellings and
// a sequence's list is the product of its parts' lists, earlier parts varying slowest.
struct ExpandFrame {
  bool IsGroup;
  const Pattern* Parts;  // a sequence's parts, or a group's alternatives
  std::size_t Next;
  TextList Spellings;
};

// prefixes := every prefix followed by every suffix, prefixes varying slowest, at most the first limit of them.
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

std::size_t CharLengthAt(std::string_view s, std::size_t pos, TextForm form) {
  if (form == TextForm::SingleByte || static_cast<unsigned char>(s[pos]) < 0x80) return 1;
  std::size_t next = pos;
  bool malformed = false;
  NextCodePoint(s, next, malformed);
  return malformed ? 1 : next - pos;
}

std::size_t BlankLengthAt(std::string_view s, std::size_t pos, TextForm form) {
  if (pos >= s.size()) return 0;
  if (form == TextForm::SingleByte || static_cast<unsigned char>(s[pos]) < 0x80)
    return IsBlankByte(s[pos], form) ? 1 : 0;
  std::size_t next = pos;
  bool malformed = false;
  const char32_t ch = NextCodePoint(s, next, malformed);
  return !malformed && IsUnicodeBlank(ch) ? next - pos : 0;
}

bool BlankBefore(std::string_view s, std::size_t pos, TextForm form) {
  if (pos == 0 || pos > s.size()) return false;
  if (form == TextForm::SingleByte) return IsBlankByte(s[pos - 1], form);
  // A UTF-8 character is at most four bytes long: the one that ends at pos starts at one of them.
  for (std::size_t length = 1; length <= 4 && length <= pos; ++length)
    if (BlankLengthAt(s, pos - length, form) == length) return true;
  return false;
}

std::string_view WithAsciiBlanks(std::string_view s, TextForm form, std::string& scratch) {
  if (form == TextForm::SingleByte) return s;
  // Every Unicode space beyond tab and space starts with one of these bytes in UTF-8. Every expression of a
  // list is looked at here before it is keyed, so the look is a table's.
  static constexpr auto kWideBlankLead = [] {
    std::array<bool, 256> table{};
    for (const unsigned char c : {0xC2, 0xE1, 0xE2, 0xE3}) table[c] = true;
    return table;
  }();
  const auto mayStartWideBlank = [](char c) { return kWideBlankLead[static_cast<unsigned char>(c)]; };
  std::size_t i = 0;
  while (i < s.size() && !(mayStartWideBlank(s[i]) && BlankLengthAt(s, i, form) > 1)) ++i;
  if (i == s.size()) return s;
  scratch.assign(s.substr(0, i));
  while (i < s.size()) {
    const std::size_t blank = mayStartWideBlank(s[i]) ? BlankLengthAt(s, i, form) : 0;
    if (blank > 1) {
      scratch += ' ';
      i += blank;
    } else {
      scratch += s[i++];
    }
  }
  return scratch;
}

char CharAt(std::string_view s, long pos) {
  return pos >= 1 && static_cast<unsigned long>(pos) <= s.size() ? s[static_cast<std::size_t>(pos - 1)] : '\0';
}

bool IsEscaped(std::string_view s, long pos) {
  if (pos <= 1) return false;
  long backslashes = 0;
  while (CharAt(s, pos - 1 - backslashes) == '\\') ++backslashes;
  return backslashes % 2 == 1;
}

namespace {

// Appends characters to a text as normalizing an expression keeps them: a run of blanks becomes one space,
// unescaped braces go, and control characters and blanks at both ends of the appended part go when it is
// finished. Written through a pointer into room made once, since the list keys every expression of a table
// with it.
class NormalizedAppender {
 public:
  NormalizedAppender(std::string& out, std::size_t maxLength, TextForm form)
      : out_(out), start_(out.size()), form_(form) {
    out.resize(start_ + maxLength);
    base_ = out.data() + start_;
    end_ = base_;
  }
  void Put(char c) {
    if (escaped_) {
      Keep(c);
    } else if (IsBlankByte(c, form_)) {
      if (end_ == base_ || !IsBlankByte(end_[-1], form_)) Keep(' ');
    } else if (c != '{' && c != '}') {
      Keep(c);
    }
    escaped_ = !escaped_ && c == '\\';
  }
  // Put for a character that is no blank, brace or backslash: it is kept whatever came before.
  void PutOrdinary(char c) {
    Keep(c);
    escaped_ = false;
  }
  // PutOrdinary for each byte of s from pos on that ordinary holds, until the text is Settled(enough); answers
  // the position after the last byte put. The end and the count stay in locals here: a store through the text
  // pointer could change any member, which would make every byte load them again.
  std::size_t PutOrdinaryRun(std::string_view s, std::size_t pos, const std::array<bool, 256>& ordinary,
                             std::size_t enough) {
    escaped_ = false;
    const bool singleByte = form_ == TextForm::SingleByte;
    char* end = end_;
    std::size_t kept = keptChars_;
    for (; pos < s.size(); ++pos) {
      const auto c = static_cast<unsigned char>(s[pos]);
      if (!ordinary[c]) break;
      if (kept > 0 || c > 32) kept += singleByte || (c & 0xC0) != 0x80 ? 1 : 0;
      *end++ = static_cast<char>(c);
      if (kept > enough && c > 32) {
        ++pos;
        break;
      }
    }
    end_ = end;
    keptChars_ = kept;
    return pos;
  }
  // Whether more than enough characters stand after what the start will lose, and the last byte stays at the
  // end: nothing appended later changes them.
  [[nodiscard]] bool Settled(std::size_t enough) const {
    return keptChars_ > enough && static_cast<unsigned char>(end_[-1]) > 32;
  }
  void Finish() {
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (end_ > base_ && isControl(end_[-1])) --end_;
    const char* first = base_;
    while (first < end_ && isControl(*first)) ++first;
    if (first != base_) std::memmove(base_, first, static_cast<std::size_t>(end_ - first));
    out_.resize(start_ + static_cast<std::size_t>(end_ - first));
  }

 private:
  void Keep(char c) {
    // Characters are counted from the first that trimming the start keeps; in UTF-8 by their first bytes.
    if (keptChars_ > 0 || static_cast<unsigned char>(c) > 32)
      keptChars_ += form_ == TextForm::SingleByte || (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    *end_++ = c;
  }

  std::string& out_;
  std::size_t start_;
  TextForm form_;
  char* base_ = nullptr;
  char* end_ = nullptr;
  std::size_t keptChars_ = 0;
  bool escaped_ = false;
};

}  // namespace

void AppendNormalizedExpression(std::string_view source, std::string& out, TextForm form) {
  std::string scratch;
  const std::string_view s = WithAsciiBlanks(source, form, scratch);
  NormalizedAppender appender(out, s.size(), form);
  for (const char c : s) appender.Put(c);
  appender.Finish();
}

std::string NormalizeExpression(std::string_view s, TextForm form) {
  std::string out;
  out.reserve(s.size());
  AppendNormalizedExpression(s, out, form);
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

std::string SqueezeBlanks(std::string_view s, TextForm form) {
  if (form == TextForm::SingleByte) return SqueezeChars(s, BlankChars);
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size() && BlankLengthAt(s, i, form) > 0) i += BlankLengthAt(s, i, form);
  bool afterBlank = false;
  std::size_t lastBlank = std::string::npos;  // where the blank that out ends with starts in out
  while (i < s.size()) {
    const std::size_t blank = BlankLengthAt(s, i, form);
    const std::size_t length = blank > 0 ? blank : CharLengthAt(s, i, form);
    if (blank == 0 || !afterBlank) {
      if (blank > 0) lastBlank = out.size();
      out.append(s.substr(i, length));
    }
    afterBlank = blank > 0;
    i += length;
  }
  if (afterBlank && lastBlank != std::string::npos) out.resize(lastBlank);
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

std::string EscapePatternChars(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 4);
  for (const char c : s) {
    if (IsPatternChar(c) || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}

std::string UnescapedText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  bool escaped = false;
  for (const char c : s) {
    if (c == '\\' && !escaped) {
      escaped = true;
      continue;
    }
    escaped = false;
    out += c;
  }
  return out;
}

std::string DisplayExpression(std::string_view s, TextForm form) {
  return SqueezeBlanks(StripBraces(s), form);
}

void AppendPlainExpression(std::string_view source, std::string& out, TextForm form, std::size_t enough) {
  // The notes and pattern characters are dropped and what is kept is normalized in the same pass: the
  // normalizing sees exactly the characters kept, with escapes of its own among them.
  static constexpr auto kOrdinaryOf = [](std::string_view special) {
    std::array<bool, 256> table{};
    table.fill(true);
    for (const unsigned char c : special) table[c] = false;
    return table;
  };
  static constexpr auto kOrdinarySingleByte = kOrdinaryOf("{}()[]|\\ \t\xA0");
  // In UTF-8 the bytes that may start a Unicode space are looked at too; such a space counts as " ".
  static constexpr auto kOrdinaryUtf8 = kOrdinaryOf("{}()[]|\\ \t\xC2\xE1\xE2\xE3");
  const auto& kOrdinary = form == TextForm::SingleByte ? kOrdinarySingleByte : kOrdinaryUtf8;
  const std::string_view s = source;
  NormalizedAppender appender(out, s.size(), form);
  std::ptrdiff_t depth = 0;
  bool escaped = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // Most characters are letters, which an escape doesn't change.
    if (kOrdinary[static_cast<unsigned char>(c)]) {
      escaped = false;
      if (depth > 0) continue;
      i = appender.PutOrdinaryRun(s, i, kOrdinary, enough) - 1;
      if (appender.Settled(enough)) break;
      continue;
    }
    if (form == TextForm::Utf8 && static_cast<unsigned char>(c) >= 0x80) {
      const std::size_t blank = BlankLengthAt(s, i, form);
      if (blank <= 1) {
        escaped = false;
        if (depth <= 0) appender.PutOrdinary(c);
        continue;
      }
      c = ' ';
      i += blank - 1;
    }
    bool kept = depth <= 0;
    if (!escaped) {
      if (c == '{') ++depth;
      kept = depth <= 0 && !IsPatternChar(c);
      if (c == '}') --depth;
    }
    escaped = !escaped && c == '\\';
    if (kept) appender.Put(c);
  }
  appender.Finish();
}

std::string PlainExpression(std::string_view s, TextForm form) {
  std::string out;
  AppendPlainExpression(s, out, form);
  return out;
}

// --- The tree ---------------------------------------------------------------------------------------------------

PatternPart::~PatternPart() {
  if (Parts.empty()) return;
  // Children are moved out before their parent dies, so every destructor called below finds no children.
  Pattern pending = std::move(Parts);
  while (!pending.empty()) {
    PatternPart part = std::move(pending.back());
    pending.pop_back();
    for (PatternPart& child : part.Parts) pending.push_back(std::move(child));
    part.Parts.clear();
  }
}

void ParsePattern(std::string_view s, Pattern& parts, TextForm form) {
  if (s.empty()) return;
  const std::string t = NormalizeExpression(s, form);
  const std::vector<bool> escaped = EscapedFlags(t);

  // The groups being read, innermost last, each with the parts of its current alternative. Keeping them here
  // instead of in recursive calls lets a line of 100,000 "(" nest without touching the call stack.
  struct OpenGroup {
    PatternPart Group;
    Pattern Alternative;
  };
  std::vector<OpenGroup> open;
  std::string literal;
  const auto sequence = [&]() -> Pattern& { return open.empty() ? parts : open.back().Alternative; };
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
        open.push_back({PatternPart({}, c == '[' ? pfGroup | pfOptional : pfGroup), {}});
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
      PatternPart alternative;
      alternative.Parts = std::move(current.Alternative);
      current.Alternative.clear();
      current.Group.Parts.push_back(std::move(alternative));
    }
    const bool closed = p < t.size() && (t[p] == ')' || t[p] == ']');
    if (!closed && p < t.size()) continue;
    PatternPart group = std::move(current.Group);
    open.pop_back();
    if (!group.Parts.empty()) sequence().push_back(std::move(group));
    ++p;  // over the closing bracket, or further past the end of an unclosed group
  }
}

namespace {

// MatchParsed on a text whose blanks are all single bytes.
bool MatchSingleByteBlanks(std::string_view text, const Pattern& parts, TextForm form) {
  // The frames and states of typical lines fit here, which spares a heap allocation per match.
  std::array<std::byte, 4096> buffer;
  std::pmr::monotonic_buffer_resource memory(buffer.data(), buffer.size());
  if (text.size() <= StateBits::kMaxText) {
    StateBits sets(text, form);
    return pattern_walk::WalkPattern(parts, sets, &memory);
  }
  const TextMachine machine(text, form);
  pattern_walk::CodeArena sets(machine, &memory);
  return pattern_walk::WalkPattern(parts, sets, &memory);
}

}  // namespace

bool MatchParsed(std::string_view text, const Pattern& parts, TextForm form) {
  if (form == TextForm::Utf8) {
    std::string scratch;
    return MatchSingleByteBlanks(WithAsciiBlanks(text, form, scratch), parts, form);
  }
  return MatchSingleByteBlanks(text, parts, form);
}

bool MatchExpression(std::string_view text, std::string_view expression, TextForm form) {
  return ParsedPattern(expression, form).Matches(text);
}

void ExpandVariants(std::string_view expression, TextList& list, std::size_t limit, TextForm form) {
  list.clear();
  if (limit == 0) return;
  Pattern parts;
  ParsePattern(expression, parts, form);

  std::vector<ExpandFrame> frames;
  frames.push_back({false, &parts, 0, {std::string()}});
  while (true) {
    ExpandFrame& frame = frames.back();
    if (frame.Next < frame.Parts->size()) {
      const PatternPart& part = (*frame.Parts)[frame.Next++];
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
  for (std::string& variant : list) CleanVariant(variant, form);
  RemoveDuplicates(list);
}

std::uint64_t CountSpellings(std::string_view expression) {
  constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
  const auto times = [](std::uint64_t a, std::uint64_t b) { return b != 0 && a > kMost / b ? kMost : a * b; };
  const auto plus = [](std::uint64_t a, std::uint64_t b) { return a > kMost - b ? kMost : a + b; };
  Pattern parts;
  ParsePattern(expression, parts);
  // A sequence multiplies the counts of its parts, a group adds those of its alternatives (and one for
  // leaving it out); walked without recursion, as deep as the pattern nests.
  struct Frame {
    bool IsGroup;
    const Pattern* Parts;
    std::size_t Next;
    std::uint64_t Count;
  };
  std::vector<Frame> frames{{false, &parts, 0, 1}};
  while (true) {
    Frame& frame = frames.back();
    if (frame.Next < frame.Parts->size()) {
      const PatternPart& part = (*frame.Parts)[frame.Next++];
      if (frame.IsGroup)
        frames.push_back({false, &part.Parts, 0, 1});
      else if (!part.Has(pfLiteral))
        frames.push_back({true, &part.Parts, 0, part.Has(pfOptional) ? 1u : 0u});
      continue;
    }
    if (frames.size() == 1) return frame.Count;
    const Frame done = frame;
    frames.pop_back();
    Frame& into = frames.back();
    into.Count = into.IsGroup ? plus(into.Count, done.Count) : times(into.Count, done.Count);
  }
}

std::string RandomVariant(std::string_view expression, RandomSource& random, TextForm form) {
  Pattern parts;
  ParsePattern(expression, parts, form);
  return RandomVariant(parts, random, form);
}

namespace {

// Chooses a spelling of parts at random, handing each literal of it to take in order.
template <typename TakeLiteral>
void ChooseSpelling(const Pattern& parts, RandomSource& random, const TakeLiteral& take) {
  struct Cursor {
    const Pattern* Parts;
    std::size_t Next;
  };
  // Typical lines nest a few groups deep; their cursors fit here without a heap allocation.
  std::array<std::byte, 512> buffer;
  std::pmr::monotonic_buffer_resource memory(buffer.data(), buffer.size());
  std::pmr::vector<Cursor> cursors(&memory);
  cursors.push_back({&parts, 0});
  while (!cursors.empty()) {
    Cursor& cursor = cursors.back();
    if (cursor.Next == cursor.Parts->size()) {
      cursors.pop_back();
      continue;
    }
    const PatternPart& part = (*cursor.Parts)[cursor.Next++];
    if (part.Has(pfLiteral)) {
      take(part.Text);
      continue;
    }
    if (part.Has(pfOptional) && random.Random(2) != 1) continue;
    const int chosen = random.Random(static_cast<int>(part.Parts.size()));
    cursors.push_back({&part.Parts[static_cast<std::size_t>(chosen)].Parts, 0});
  }
}

}  // namespace

std::string RandomVariant(const Pattern& parts, RandomSource& random, TextForm form) {
  std::string out;
  ChooseSpelling(parts, random, [&out](const std::string& literal) { out += literal; });
  CleanVariant(out, form);
  return out;
}

void DrawVariant(const Pattern& parts, RandomSource& random) {
  ChooseSpelling(parts, random, [](const std::string&) {});
}

}  // namespace nalo
