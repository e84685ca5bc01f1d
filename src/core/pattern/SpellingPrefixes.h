// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The beginnings of the spellings of an expression, without listing the spellings. Any text that an expression
// accepts has the same non-blank characters, in the same order, as one of its spellings (blanks only stand
// between them), so the first non-blank characters of a text tell which expressions may accept it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/pattern/Pattern.h"

namespace nalo {

// The first `length` bytes of text that are not blanks (all of them when there are fewer).
std::string NonBlankPrefix(std::string_view text, std::size_t length, TextForm form = TextForm::SingleByte);

// The NonBlankPrefix of every spelling of an expression, each once, in no particular order. False when there
// would be more than `limit` of them or the groups nest too deep to follow; prefixes then holds nothing useful
// and any text may be accepted.
[[nodiscard]] bool SpellingPrefixes(const Pattern& parts, std::size_t length, std::size_t limit,
                                    std::vector<std::string>& prefixes, TextForm form = TextForm::SingleByte);

// The characters of text that are not blanks.
std::string NonBlankChars(std::string_view text, TextForm form = TextForm::SingleByte);
// The same appended to out.
void AppendNonBlankChars(std::string_view text, std::string& out, TextForm form = TextForm::SingleByte);
// Whether chars stand in expression in this order, not necessarily next to each other. Every character of a
// spelling stands in its expression, in the same order, so an expression for which this fails accepts no text
// whose non-blank characters are chars.
[[nodiscard]] bool CharsInOrder(std::string_view chars, std::string_view expression);

// For an expression line without groups, escapes or alternatives: its one spelling, normalized; none otherwise.
// Answers without parsing, which most vocabulary lines never need.
[[nodiscard]] bool PlainSpelling(std::string_view expression, std::string& spelling,
                                 TextForm form = TextForm::SingleByte);

}  // namespace nalo
