// SPDX-License-Identifier: GPL-3.0-or-later
// Every operation of the pattern language on any expression and text: none may crash, hang or recurse deeply.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/pattern/Pattern.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The expression comes before the first newline, the text after it.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\n');
  const std::string_view expression = input.substr(0, split);
  const std::string_view text = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  using namespace nalo;
  const std::string normalized = NormalizeExpression(expression);
  if (NormalizeExpression(normalized) != normalized) __builtin_trap();
  DisplayExpression(expression);
  PlainExpression(expression);
  static_cast<void>(IsEscaped(expression, static_cast<long>(expression.size())));  // must only not crash

  const ParsedPattern pattern(expression);
  const bool matches = pattern.Matches(text);
  if (matches != MatchExpression(text, expression)) __builtin_trap();

  // The number of variants grows exponentially with the groups, so only the first ones are listed.
  TextList variants;
  ExpandVariants(expression, variants, 10'000);

  ClockSeededRandom random(static_cast<unsigned>(size));
  RandomVariant(expression, random);
  return 0;
}
