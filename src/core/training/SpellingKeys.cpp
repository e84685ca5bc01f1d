// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training/SpellingKeys.h"

#include <limits>

#include "core/pattern/SpellingPrefixes.h"

namespace nalo {
namespace {

constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();
// More spellings or beginnings than this make a line filed under its beginnings or under none.
constexpr std::size_t kMostKeys = 256;

}  // namespace

SpellingKeyKind LineKeys::Of(std::string_view line, TextForm form) {
  parsed_.reset();
  if (PlainSpelling(line, spelling_, form)) {
    keys_.resize(1);
    keys_[0].clear();  // keeps its memory for the next line
    AppendNonBlankChars(spelling_, keys_[0], form);
    return SpellingKeyKind::Whole;
  }
  parsed_.emplace(line, form);
  if (SpellingPrefixes(parsed_->Parts(), kWhole, kMostKeys, keys_, form)) return SpellingKeyKind::Whole;
  if (SpellingPrefixes(parsed_->Parts(), kKeyBeginning, kMostKeys, keys_, form)) return SpellingKeyKind::Beginning;
  keys_.clear();
  return SpellingKeyKind::None;
}

std::string TextKey(std::string_view text, SpellingKeyKind kind, TextForm form) {
  return NonBlankPrefix(text, kind == SpellingKeyKind::Beginning ? kKeyBeginning : text.size(), form);
}

}  // namespace nalo
