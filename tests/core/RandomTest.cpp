// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Random.h"

#include <gtest/gtest.h>

#include <random>

namespace nalo {
namespace {

// Seeded runs replay what the standard generator and distribution drew: every draw of a long run, through
// many refills of the state, for ranges small and large. A third of the outputs is refused for the range of
// 1,431,655,766 and drawn again.
TEST(RandomTest, DrawsWhatTheStandardGeneratorAndDistributionDraw) {
  const int ranges[] = {1, 2, 3, 7, 26, 1000, 65'537, 1'000'000, 1 << 30, 1'431'655'766, 2'147'483'647};
  for (const unsigned seed : {0u, 1u, 5489u, 4'294'967'295u}) {
    SCOPED_TRACE(seed);
    ClockSeededRandom random(seed);
    std::mt19937 engine(seed);
    for (int i = 0; i < 20'000; ++i) {
      const int n = ranges[static_cast<std::size_t>(i) % std::size(ranges)];
      ASSERT_EQ(random.Random(n), std::uniform_int_distribution<int>(0, n - 1)(engine)) << "draw " << i;
    }
  }
}

TEST(RandomTest, ACopyDrawsOnFromWhereTheOriginalStood) {
  ClockSeededRandom random(7);
  for (int i = 0; i < 700; ++i) static_cast<void>(random.Random(10));
  ClockSeededRandom copy = random;
  for (int i = 0; i < 1'000; ++i) ASSERT_EQ(copy.Random(1'000), random.Random(1'000));
}

}  // namespace
}  // namespace nalo
