// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training/VariantDraws.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace nalo {
namespace {

// Keeps every draw asked of it: the range and the answer.
class LoggedRandom : public RandomSource {
 public:
  explicit LoggedRandom(unsigned seed) : random_(seed) {}
  int Random(int n) override {
    const int answer = random_.Random(n);
    log.emplace_back(n, answer);
    return answer;
  }
  std::vector<std::pair<int, int>> log;

 private:
  ClockSeededRandom random_;
};

// Lines made of the characters that steer patterns, and ordinary ones between them: the draws kept for a line
// are those RandomVariant makes, in the same order and over the same ranges, and replaying them gives its text.
TEST(VariantDraws, DrawAsRandomVariantDoesAndReplayItsText) {
  const std::string alphabet = std::string("ab ()[]|\\{}\t\x01", 14) + "\xA0";
  ClockSeededRandom maker(4);
  std::vector<std::string> lines = {
      "[to] go", "(go|walk) [away|off]", "a\\(b\\)", "\\{x\\}",   "x\\ ", "(\\ ", "x[\x01", "a|b", "(a|)",
      "[()]",    "((a|b)|c) [d]",        "{(a|b)}",  "(aa|bb) cc"};
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    for (int n = 1 + maker.Random(14); n > 0; --n)
      line += alphabet[static_cast<std::size_t>(maker.Random(static_cast<int>(alphabet.size())))];
    lines.push_back(line);
  }
  VariantDraws draws;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const auto seed = static_cast<unsigned>(i);
    LoggedRandom direct(seed);
    const std::string text = RandomVariant(DisplayExpression(line), direct);
    LoggedRandom recorded(seed);
    const std::uint32_t at = draws.Draw(line, recorded);
    EXPECT_EQ(recorded.log, direct.log) << line;
    EXPECT_EQ(draws.Variant(line, at), text) << line;
  }
}

}  // namespace
}  // namespace nalo
