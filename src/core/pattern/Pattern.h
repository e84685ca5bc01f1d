// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "core/text/TextRules.h"

namespace nalo {

// Tab, space and no-break space: the blanks of a code page.
inline constexpr std::string_view BlankChars{"\t \xA0", 3};

// Every step below reads the texts of one form (TextForm): the special characters of the pattern language are
// ASCII, so they read alike in a code page and in UTF-8; the blanks are where the forms differ.

// Whether the byte c is a blank: tab or space, and in a code page also the no-break space. In UTF-8 the byte
// 0xA0 belongs to another character; U+00A0 and the other Unicode spaces take more than one byte there, and the
// steps see them as spaces (WithAsciiBlanks).
constexpr bool IsBlankByte(char c, TextForm form) {
  return c == '\t' || c == ' ' || (c == '\xA0' && form == TextForm::SingleByte);
}
// s, or when it is UTF-8 with a blank of more than one byte, a copy in scratch with each such blank a space.
std::string_view WithAsciiBlanks(std::string_view s, TextForm form, std::string& scratch);
// The length in bytes of the blank that starts at the 0-based index pos of s; 0 when none does.
std::size_t BlankLengthAt(std::string_view s, std::size_t pos, TextForm form);
// Whether the character that ends right before the 0-based index pos is a blank; false at the start.
[[nodiscard]] bool BlankBefore(std::string_view s, std::size_t pos, TextForm form);
// The length in bytes of the character that starts at the 0-based index pos (1 in a code page, and for a byte
// that starts no well-formed UTF-8 sequence).
std::size_t CharLengthAt(std::string_view s, std::size_t pos, TextForm form);

// s[pos] with 1-based pos, or '\0' outside the text.
char CharAt(std::string_view s, long pos);
// True when an odd number of backslashes stands directly before pos.
[[nodiscard]] bool IsEscaped(std::string_view s, long pos);

std::string NormalizeExpression(std::string_view s, TextForm form = TextForm::SingleByte);
// NormalizeExpression(s) appended to out.
void AppendNormalizedExpression(std::string_view s, std::string& out, TextForm form = TextForm::SingleByte);
std::string SqueezeChars(std::string_view s, std::string_view set);
// SqueezeChars with the blanks of the form: blanks at both ends go, and each run of blanks keeps its first one.
std::string SqueezeBlanks(std::string_view s, TextForm form = TextForm::SingleByte);
std::string StripBraces(std::string_view s);
std::string DisplayExpression(std::string_view s, TextForm form = TextForm::SingleByte);
std::string PlainExpression(std::string_view s, TextForm form = TextForm::SingleByte);
// The expression that stands for exactly the text s: a backslash before every character with a meaning in
// expressions (brackets, bar, braces, backslash). Blanks stay as they are, since a run of them counts as one
// blank in typed answers as well.
std::string EscapePatternChars(std::string_view s);
// s with every escaping backslash dropped: the escaped characters stand for themselves.
std::string UnescapedText(std::string_view s);
// PlainExpression(s) appended to out; keying many lines into one text this way allocates only as it grows. With
// enough, it may stop once what it appended holds more than that many characters that nothing after them can
// change: the beginning of the plain form, for a sort by prefixes.
void AppendPlainExpression(std::string_view s, std::string& out, TextForm form = TextForm::SingleByte,
                           std::size_t enough = std::string::npos);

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
void ParsePattern(std::string_view s, Pattern& parts, TextForm form = TextForm::SingleByte);
// Whether text is one of the spellings of parts, which were parsed for the same form. The text is used as given.
[[nodiscard]] bool MatchParsed(std::string_view text, const Pattern& parts, TextForm form = TextForm::SingleByte);

// An expression parsed once, for matching many texts against it.
class ParsedPattern {
 public:
  explicit ParsedPattern(std::string_view expression, TextForm form = TextForm::SingleByte) : form_(form) {
    ParsePattern(expression, parts_, form);
  }
  [[nodiscard]] bool Matches(std::string_view text) const { return MatchParsed(text, parts_, form_); }
  const Pattern& Parts() const { return parts_; }
  TextForm Form() const { return form_; }

 private:
  Pattern parts_;
  TextForm form_;
};

[[nodiscard]] bool MatchExpression(std::string_view text, std::string_view expression,
                                   TextForm form = TextForm::SingleByte);

inline constexpr std::size_t kAllVariants = std::numeric_limits<std::size_t>::max();
// Fills list with every spelling of the expression, in order and without duplicates. With a limit, only the
// first `limit` spellings are considered: the list is then the start of the full list, at most limit long.
void ExpandVariants(std::string_view expression, TextList& list, std::size_t limit = kAllVariants,
                    TextForm form = TextForm::SingleByte);
// The number of spellings of the expression before duplicates are dropped, found without expanding them (at
// most the largest 64-bit number): the work that ExpandVariants has, and at least the number of variants.
std::uint64_t CountSpellings(std::string_view expression);
std::string RandomVariant(std::string_view expression, RandomSource& random, TextForm form = TextForm::SingleByte);
// The same on an expression parsed once, for drawing many spellings of it.
std::string RandomVariant(const Pattern& parts, RandomSource& random, TextForm form = TextForm::SingleByte);
// Makes the draws of RandomVariant on random without making the spelling.
void DrawVariant(const Pattern& parts, RandomSource& random);

}  // namespace nalo
