// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pattern/VariantSearch.h"

#include <array>
#include <cstdint>
#include <memory_resource>

#include "core/pattern/PatternWalk.h"

namespace nalo {
namespace {

// What ExpandVariants trims from both ends of a spelling.
bool IsTrimmed(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

// Reads the raw text of a spelling, its literals in order, as ExpandVariants cleans it: every run of blanks is
// one space, and blanks and control characters at both ends are dropped. A state is one of
//   kUnstarted: nothing but dropped characters read yet;
//   kFound:     key occurs in the cleaned text read so far, whatever follows;
//   2 + 2 * matched + lastSpace: matched characters of key end the text read so far, and the last character
//               kept was a space (a blank after it is dropped).
// Blanks and control characters inside the text stay only when a character that is not trimmed follows; a
// key completed among them is therefore found only at that character, when the trimmed end is ruled out.
class VariantSearch::Machine {
 public:
  explicit Machine(const VariantSearch& search) : search_(search), keyLength_(search.key_.size()) {}
  bool IsBlank(char c) const { return IsBlankByte(c, search_.form_); }

  std::size_t CodeCount() const { return 2 + 2 * (keyLength_ + 1); }
  std::uint64_t StartCode() const { return keyLength_ == 0 ? kFound : kUnstarted; }
  bool Accepts(std::uint64_t code) const { return code == kFound; }

  bool Step(std::uint64_t& code, std::string_view lit) const {
    for (const char c : lit) {
      if (code == kFound) break;
      if (IsTrimmed(c) || IsBlank(c)) {
        if (code == kUnstarted) continue;
        const bool blank = IsBlank(c);
        if (blank && LastSpace(code)) continue;
        code = Started(search_.Advance(Matched(code), blank ? ' ' : c), blank);
      } else {
        const std::size_t matched = search_.Advance(code == kUnstarted ? 0 : Matched(code), c);
        code = matched == keyLength_ ? kFound : Started(matched, false);
      }
    }
    return true;
  }

 private:
  static constexpr std::uint64_t kUnstarted = 0;
  static constexpr std::uint64_t kFound = 1;
  static std::uint64_t Started(std::size_t matched, bool lastSpace) { return 2 + 2 * matched + (lastSpace ? 1 : 0); }
  static std::size_t Matched(std::uint64_t code) { return static_cast<std::size_t>((code - 2) / 2); }
  static bool LastSpace(std::uint64_t code) { return (code - 2) % 2 == 1; }

  const VariantSearch& search_;
  std::size_t keyLength_;
};

VariantSearch::VariantSearch(std::string key, TextForm form) : key_(std::move(key)), form_(form) {
  std::string scratch;
  if (const std::string_view seen = WithAsciiBlanks(key_, form_, scratch); seen.size() != key_.size()) key_ = seen;
  border_.assign(key_.size(), 0);
  for (std::size_t i = 1; i < key_.size(); ++i) {
    std::size_t k = border_[i - 1];
    while (k > 0 && key_[i] != key_[k]) k = border_[k - 1];
    border_[i] = key_[i] == key_[k] ? k + 1 : 0;
  }
}

std::size_t VariantSearch::Advance(std::size_t matched, char c) const {
  if (matched == key_.size()) return matched;
  while (matched > 0 && key_[matched] != c) matched = border_[matched - 1];
  return key_[matched] == c ? matched + 1 : 0;
}

bool VariantSearch::InSomeVariant(std::string_view expression) const {
  // A line without groups or escapes has one spelling, its normalized form; most lines are such.
  if (expression.find_first_of("()[]|\\") == std::string_view::npos)
    return NormalizeExpression(expression, form_).find(key_) != std::string::npos;
  Pattern parts;
  ParsePattern(expression, parts, form_);
  return InSomeVariant(parts);
}

bool VariantSearch::InSomeVariant(const Pattern& parts) const {
  std::array<std::byte, 2048> buffer;
  std::pmr::monotonic_buffer_resource memory(buffer.data(), buffer.size());
  const Machine machine(*this);
  pattern_walk::CodeArena sets(machine, &memory);
  return pattern_walk::WalkPattern(parts, sets, &memory);
}

}  // namespace nalo
