#include "core/training/SpellingKeys.h"

#include <limits>

#include "core/pattern/SpellingPrefixes.h"

namespace nalo {
namespace {

constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();
// More spellings or beginnings than this make a line filed under its beginnings or under none.
constexpr std::size_t kMostKeys = 256;

}  // namespace

SpellingKeyKind LineKeys::Of(std::string_view line) {
  parsed_.reset();
  if (PlainSpelling(line, spelling_)) {
    keys_.resize(1);
    keys_[0].clear();  // keeps its memory for the next line
    AppendNonBlankChars(spelling_, keys_[0]);
    return SpellingKeyKind::Whole;
  }
  parsed_.emplace(line);
  if (SpellingPrefixes(parsed_->Parts(), kWhole, kMostKeys, keys_)) return SpellingKeyKind::Whole;
  if (SpellingPrefixes(parsed_->Parts(), kKeyBeginning, kMostKeys, keys_)) return SpellingKeyKind::Beginning;
  keys_.clear();
  return SpellingKeyKind::None;
}

std::string TextKey(std::string_view text, SpellingKeyKind kind) {
  return NonBlankPrefix(text, kind == SpellingKeyKind::Beginning ? kKeyBeginning : text.size());
}

}  // namespace nalo
