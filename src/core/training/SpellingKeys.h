// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys by which expression lines and texts are filed when many lines are matched against many texts: any
// text that a line accepts has the non-blank characters of one of the line's spellings, in their order
// (SpellingPrefixes.h). A line is filed under those characters of each of its spellings; a line of more than a
// few hundred spellings under the first eight of each; a line of more beginnings than that under none, and is
// tried with every text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pattern/Pattern.h"

namespace nalo {

enum class SpellingKeyKind { Whole, Beginning, None };

// The non-blank characters of a text that a line filed under its beginnings is found by.
inline constexpr std::size_t kKeyBeginning = 8;

// The keys of one line after another, in buffers kept from line to line.
class LineKeys {
 public:
  // Finds the keys of line, of the form of its language, each once, and answers their kind; there are none for
  // SpellingKeyKind::None.
  SpellingKeyKind Of(std::string_view line, TextForm form);
  const std::vector<std::string>& Keys() const { return keys_; }
  // The line parsed, when finding its keys needed that, for matching it without parsing it again.
  const std::optional<ParsedPattern>& Parsed() const { return parsed_; }

 private:
  std::vector<std::string> keys_;
  std::string spelling_;
  std::optional<ParsedPattern> parsed_;
};

// The key of a text for lines of the kind: its non-blank characters, or the first kKeyBeginning of them.
std::string TextKey(std::string_view text, SpellingKeyKind kind, TextForm form);

}  // namespace nalo
