// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The draws of a question's text, made when a test is drawn and replayed when the question comes: a test then
// draws exactly as if it made every text up front, but makes only the texts of the questions asked.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Random.h"
#include "core/pattern/Pattern.h"

namespace nalo {

class VariantDraws {
 public:
  // Makes on random the draws that RandomVariant(DisplayExpression(line), random) makes, keeps what they
  // answered and says where in the record they begin. A line without groups draws nothing and costs nothing.
  std::uint32_t Draw(std::string_view line, RandomSource& random);
  // RandomVariant(DisplayExpression(line), random) with random answering the draws kept from at on, for a line
  // of that form.
  std::string Variant(std::string_view line, std::uint32_t at, TextForm form = TextForm::SingleByte) const;

 private:
  // The line's pattern with every run of ordinary characters cut to one letter. The draws depend only on the
  // groups, so lines of one shape draw alike; a shape is parsed once.
  const Pattern& ShapeOf(std::string_view line);

  std::vector<std::int32_t> answers_;
  std::unordered_map<std::string, Pattern> shapes_;
  std::string shape_;
  Pattern uncached_;
};

}  // namespace nalo
