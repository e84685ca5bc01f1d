#pragma once
// The pattern language of expression lines: alternatives (a|b), optional parts [a], notes {a} and escapes.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Random.h"
#include "core/io/ByteStream.h"

namespace nalo {

// Tab, space and no-break space.
inline constexpr std::string_view BlankChars{"\t \xA0", 3};

// s[pos] with 1-based pos, or '\0' outside the text.
char CharAt(std::string_view s, long pos);
// True when an odd number of backslashes stands directly before pos.
[[nodiscard]] bool IsEscaped(std::string_view s, long pos);

std::string NormalizeExpression(std::string_view s);
// NormalizeExpression(s) appended to out.
void AppendNormalizedExpression(std::string_view s, std::string& out);
std::string SqueezeChars(std::string_view s, std::string_view set);
std::string StripBraces(std::string_view s);
std::string DisplayExpression(std::string_view s);
std::string PlainExpression(std::string_view s);
// The expression that stands for exactly the text s: a backslash before every character with a meaning in
// expressions (brackets, bar, braces, backslash). Blanks stay as they are, since a run of them counts as one
// blank in typed answers as well.
std::string EscapePatternChars(std::string_view s);
// s with every escaping backslash dropped: the escaped characters stand for themselves.
std::string UnescapedText(std::string_view s);
// PlainExpression(s) appended to out; keying many lines into one text this way allocates only as it grows.
void AppendPlainExpression(std::string_view s, std::string& out);

enum PatternFlag : std::uint8_t {
  pfGroup = 1,     // opened by ( or [; its parts are its alternatives
  pfOptional = 2,  // opened by [
  pfLiteral = 4,   // Text holds the literal text, escapes resolved
};

// One node of a parsed expression: a literal, a group, or an alternative of a group (no flags, its parts in
// order). Only ParsePattern builds these trees; the matcher and the expansion rely on their shape.
struct PatternPart {
  std::string Text;
  std::uint8_t Flags = 0;
  std::vector<PatternPart> Parts;

  PatternPart() = default;
  PatternPart(std::string text, std::uint8_t flags) : Text(std::move(text)), Flags(flags) {}
  PatternPart(PatternPart&&) noexcept = default;
  PatternPart& operator=(PatternPart&&) noexcept = default;
  // A copy would recurse once per nesting level.
  PatternPart(const PatternPart&) = delete;
  PatternPart& operator=(const PatternPart&) = delete;
  // Frees the subtree without recursing, so that a line nested 100,000 deep can't exhaust the stack.
  ~PatternPart();

  [[nodiscard]] bool Has(PatternFlag flag) const { return (Flags & flag) != 0; }
};

// The outermost sequence of an expression. The list owns the whole tree, so it takes the place of FreePattern.
using Pattern = std::vector<PatternPart>;

// Appends the parts of the normalized s to parts, which should be empty.
void ParsePattern(std::string_view s, Pattern& parts);
// Whether text is one of the spellings of parts. The text is used as given.
[[nodiscard]] bool MatchParsed(std::string_view text, const Pattern& parts);

// An expression parsed once, for matching many texts against it.
class ParsedPattern {
 public:
  explicit ParsedPattern(std::string_view expression) { ParsePattern(expression, parts_); }
  [[nodiscard]] bool Matches(std::string_view text) const { return MatchParsed(text, parts_); }
  const Pattern& Parts() const { return parts_; }

 private:
  Pattern parts_;
};

[[nodiscard]] bool MatchExpression(std::string_view text, std::string_view expression);

inline constexpr std::size_t kAllVariants = std::numeric_limits<std::size_t>::max();
// Fills list with every spelling of the expression, in order and without duplicates. With a limit, only the
// first `limit` spellings are considered: the list is then the start of the full list, at most limit long.
void ExpandVariants(std::string_view expression, TextList& list, std::size_t limit = kAllVariants);
// The number of spellings of the expression before duplicates are dropped, found without expanding them (at
// most the largest 64-bit number): the work that ExpandVariants has, and at least the number of variants.
std::uint64_t CountSpellings(std::string_view expression);
std::string RandomVariant(std::string_view expression, RandomSource& random);
// The same on an expression parsed once, for drawing many spellings of it.
std::string RandomVariant(const Pattern& parts, RandomSource& random);
// Makes the draws of RandomVariant on random without making the spelling.
void DrawVariant(const Pattern& parts, RandomSource& random);

}  // namespace nalo
