#pragma once
// The pattern language of expression lines: alternatives (a|b), optional parts [a], notes {a} and escapes.

#include <string>
#include <string_view>
#include <vector>

#include "Random.h"
#include "data/StreamUtil.h"

namespace nalo {

// Tab, space and no-break space.
inline constexpr std::string_view BlankChars{"\t \xA0", 3};

// s[pos] with 1-based pos, or '\0' outside the text.
char CharAt(std::string_view s, long pos);
// True when an odd number of backslashes stands directly before pos.
bool IsEscaped(std::string_view s, long pos);

std::string NormalizeExpression(std::string_view s);
std::string SqueezeChars(std::string_view s, std::string_view set);
std::string StripBraces(std::string_view s);
std::string DisplayExpression(std::string_view s);
std::string PlainExpression(std::string_view s);

// A parsed expression. Parse once, match many texts.
class ParsedPattern;  // defined by the implementation below
bool MatchExpression(std::string_view text, std::string_view expression);
void ExpandVariants(std::string_view expression, TextList& list);
std::string RandomVariant(std::string_view expression, RandomSource& random);

}  // namespace nalo
