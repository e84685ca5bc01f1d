// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the entry editor does with the expression lines that the user types.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/Language.h"

namespace nalo {

// An expression line as the editor keeps it once its text edit is left: blanks squeezed and the language's equal
// words and equal chars applied; with trimControls, blanks and control characters at both ends go as well.
std::string NormalizeExpressionLine(const Language& lang, std::string_view line, bool trimControls);

// The expressions that the editor stores: every line canonicalized, empty lines included.
TextList CanonicalExpressions(const Language& lang, const TextList& lines);

// The most variants that a list shown to the user holds: a line of 26 optional words has 67 million.
inline constexpr std::size_t kListedVariants = 10'000;

struct ListedVariants {
  TextList Variants;
  // At most this many variants were left out of the list (0 when it is complete).
  std::uint64_t NotListed = 0;
};

// The variants that the lines stand for, each once (of equal variants the first stays), sorted by the
// language's alphabet: every one of them, or when they are more than limit, the first limit of them.
ListedVariants ExpressionVariants(const Language& lang, const TextList& lines, std::size_t limit);

}  // namespace nalo
