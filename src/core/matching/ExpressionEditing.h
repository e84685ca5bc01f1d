#pragma once
// What the entry editor does with the expression lines that the user types.

#include <string>
#include <string_view>

#include "core/data/Language.h"

namespace nalo {

// An expression line as the editor keeps it once its memo is left: blanks squeezed and the language's equal
// words and equal chars applied; with trimControls, blanks and control characters at both ends go as well.
std::string NormalizeExpressionLine(const Language& lang, std::string_view line, bool trimControls);

// The expressions that the editor stores: every line canonicalized, empty lines included.
TextList CanonicalExpressions(const Language& lang, const TextList& lines);

// Every variant that the lines stand for, each once (of equal variants the first stays), sorted by the
// language's alphabet.
TextList ExpressionVariants(const Language& lang, const TextList& lines);

}  // namespace nalo
