// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training/VariantDraws.h"

#include <algorithm>
#include <array>

namespace nalo {
namespace {

// Beyond this many shapes a line's shape is parsed each time: the cache can't grow with a table of odd lines.
constexpr std::size_t kMostShapes = 4096;

// The characters that making a spelling looks at: braces, brackets, bar, backslash, blanks and control
// characters. Every other character is only ever copied, whichever it is.
constexpr auto kSteering = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c <= 32; ++c) table[static_cast<std::size_t>(c)] = true;
  for (const unsigned char c : std::string_view("{}()[]|\\\xA0")) table[c] = true;
  return table;
}();

// The characters that make groups and escapes.
constexpr auto kGroups = [] {
  std::array<bool, 256> table{};
  for (const unsigned char c : std::string_view("()[]|\\")) table[c] = true;
  return table;
}();

// A source that hands out what another one answered before.
class ReplayedRandom : public RandomSource {
 public:
  ReplayedRandom(const std::vector<std::int32_t>& answers, std::size_t at) : answers_(answers), next_(at) {}
  int Random(int n) override {
    if (next_ >= answers_.size()) return 0;
    const int answer = answers_[next_++];
    return answer < n ? answer : 0;
  }

 private:
  const std::vector<std::int32_t>& answers_;
  std::size_t next_;
};

// Draws from another source and keeps each answer.
class RecordingRandom : public RandomSource {
 public:
  RecordingRandom(RandomSource& random, std::vector<std::int32_t>& answers) : random_(random), answers_(answers) {}
  int Random(int n) override {
    const int answer = random_.Random(n);
    answers_.push_back(answer);
    return answer;
  }

 private:
  RandomSource& random_;
  std::vector<std::int32_t>& answers_;
};

}  // namespace

const Pattern& VariantDraws::ShapeOf(std::string_view line) {
  shape_.clear();
  for (const char c : line) {
    if (kSteering[static_cast<unsigned char>(c)])
      shape_ += c;
    else if (shape_.empty() || shape_.back() != 'a')
      shape_ += 'a';
  }
  if (const auto known = shapes_.find(shape_); known != shapes_.end()) return known->second;
  Pattern parsed;
  ParsePattern(DisplayExpression(shape_), parsed);
  if (shapes_.size() < kMostShapes) return shapes_.emplace(shape_, std::move(parsed)).first->second;
  uncached_ = std::move(parsed);
  return uncached_;
}

std::uint32_t VariantDraws::Draw(std::string_view line, RandomSource& random) {
  const auto at = static_cast<std::uint32_t>(answers_.size());
  // Without these characters the line has a single spelling, and RandomVariant draws nothing.
  if (std::none_of(line.begin(), line.end(), [](char c) { return kGroups[static_cast<unsigned char>(c)]; })) return at;
  RecordingRandom recording(random, answers_);
  DrawVariant(ShapeOf(line), recording);
  return at;
}

std::string VariantDraws::Variant(std::string_view line, std::uint32_t at, TextForm form) const {
  ReplayedRandom replayed(answers_, at);
  return RandomVariant(DisplayExpression(line, form), replayed, form);
}

}  // namespace nalo
