// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a text occurs inside some spelling of an expression, decided on the parsed expression. A line of n
// optional groups has 2^n spellings, so listing them (ExpandVariants) to look into each would cost that much.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/pattern/Pattern.h"

namespace nalo {

class VariantSearch {
 public:
  // key is looked for as it stands, byte for byte (but that its blanks are seen as the steps of the form see
  // them), in expressions of that form.
  explicit VariantSearch(std::string key, TextForm form = TextForm::SingleByte);

  const std::string& Key() const { return key_; }

  // Whether key occurs in one of the spellings that ExpandVariants lists for the expression.
  [[nodiscard]] bool InSomeVariant(std::string_view expression) const;
  [[nodiscard]] bool InSomeVariant(const Pattern& parts) const;

 private:
  class Machine;

  // After one more character of a spelling: the longest prefix of key that ends the text read so far, given
  // the one before. A whole key, once read, stays read.
  std::size_t Advance(std::size_t matched, char c) const;

  std::string key_;
  TextForm form_;
  std::vector<std::size_t> border_;  // border_[i]: the longest proper border of key's first i + 1 characters
};

}  // namespace nalo
