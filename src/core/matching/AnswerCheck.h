// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Judging a typed answer: the typed text is brought into the canonical form of the stored expressions, then
// matched against the expression lines of one side of an entry.

#include <string>
#include <string_view>

#include "core/data/Entry.h"
#include "core/data/Language.h"

namespace nalo {

// The typed text (in the language's encoding) in the form of the stored texts (NFC for Unicode), blanks trimmed
// at both ends and each run of blanks cut to its first character, then the language's equal words and equal
// chars applied.
std::string PrepareTypedText(const Language& lang, std::string_view text);

// True when an expression line of side 1 or 2 matches text, both read by the rules of that side's language.
// Without caseSensitive both are compared without regard to case. Lines are used as stored: braces and pattern
// characters included.
[[nodiscard]] bool EntryMatches(const Entry& entry, std::string_view text, int side, bool caseSensitive,
                                const TextRules& rules = Windows1252Rules());

}  // namespace nalo
