// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/MemoryModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace nalo {
namespace {

// Within 1e-6 of expected, relative to it.
::testing::AssertionResult Near(double actual, double expected) {
  if (std::abs(actual - expected) <= 1e-6 * std::abs(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within 1e-6 of " << expected;
}

// Worked by hand from the formulas with the default parameters, to 16 digits:
//   R(t, S) = (1 + F t / S)^-w20, F = 0.9^(-1/w20) - 1
//   S0(G) = w[G-1], D0(G) = w4 - e^(w5 (G-1)) + 1 (clamped to 1..10)
//   D' = w7 D0(4) + (1 - w7) (D - w6 (G-3) (10 - D) / 9)
//   recall: S (1 + e^w8 (11 - D) S^-w9 (e^(w10 (1-R)) - 1) [w15 Hard] [w16 Easy])
//   forget: min(w11 D^-w12 ((S+1)^w13 - 1) e^(w14 (1-R)), S / e^(w17 w18))
//   same day: S e^(w17 (G - 3 + w18)) S^-w19, never lower for Good and Easy
// The first six rows of reviews are also the published reference implementation's own test of two reviews.
TEST(MemoryModel, WorkedCasesOfTheFormulas) {
  const MemoryModel model;
  struct Retrievability {
    double days, stability, expected;
  };
  for (const Retrievability& c : std::vector<Retrievability>{{0, 1, 1.0},
                                                             {1, 2, 0.9403442888929227},
                                                             {4, 4, 0.9},
                                                             {5, 2, 0.8261358773620447},
                                                             {10, 3, 0.7995068598704307}}) {
    SCOPED_TRACE(c.days);
    EXPECT_TRUE(Near(model.Retrievability(c.days, c.stability), c.expected));
  }

  struct Reviews {
    std::vector<std::pair<int, Grade>> reviews;  // learner day and grade
    double stability, difficulty;
  };
  const auto G = [](int g) { return static_cast<Grade>(g); };
  const std::vector<Reviews> cases = {
      {{{0, G(1)}, {1, G(1)}}, 0.10088578982099844, 8.806304468856837},
      {{{0, G(2)}, {1, G(2)}}, 3.249411765857168, 6.7404595108297},
      {{{0, G(3)}, {1, G(3)}}, 7.315300744077282, 2.1112142357853942},
      {{{0, G(4)}, {1, G(4)}}, 18.01494452502407, 1.0},
      {{{0, G(1)}, {2, G(1)}}, 0.11279815380574301, 8.806304468856837},
      {{{0, G(2)}, {2, G(2)}}, 4.469455348270165, 6.7404595108297},
      // First reviews.
      {{{0, G(2)}}, 1.2931, 5.112170705601055},
      {{{0, G(4)}}, 8.2956, 1.0},
      // The same day: Good keeps the stability, Again lowers it, Easy raises it.
      {{{0, G(3)}, {0, G(3)}}, 2.3065, 2.1112142357853942},
      {{{0, G(3)}, {0, G(1)}}, 0.7750839828558983, 7.394502741279718},
      {{{0, G(3)}, {0, G(2)}}, 1.3333787168039835, 4.752858488532556},
      {{{0, G(3)}, {0, G(4)}}, 3.9460540679694778, 1.0},
      // A history: a lapse on day 10, relearnt the next day, a repeat that day, then easy.
      {{{0, G(3)}, {3, G(3)}, {10, G(1)}, {11, G(2)}, {11, G(3)}, {30, G(4)}}, 21.86451022536035, 7.638517664887921},
  };
  for (const Reviews& c : cases) {
    std::optional<MemoryState> state;
    int last = 0;
    for (const auto& [day, grade] : c.reviews) {
      state = model.Review(state, day - last, grade);
      last = day;
    }
    SCOPED_TRACE(testing::Message() << c.reviews.size() << " reviews ending with "
                                    << static_cast<int>(c.reviews.back().second));
    EXPECT_TRUE(Near(state->Stability, c.stability));
    EXPECT_TRUE(Near(state->Difficulty, c.difficulty));
  }
}

TEST(MemoryModel, IntervalsAreWholeDaysWithinTheirLimits) {
  const MemoryModel model;
  struct Case {
    double stability, retention;
    int maximum, days;
  };
  // S / F (r^(-1/w20) - 1): 33.16 days at 0.8, 4.03 at 0.95; at 0.9 the interval is the stability itself.
  for (const Case& c : std::vector<Case>{{121.01552, 0.9, 36500, 121},
                                         {10, 0.8, 36500, 33},
                                         {10, 0.95, 36500, 4},
                                         {0.2, 0.9, 36500, 1},
                                         {30000, 0.7, 36500, 36500},
                                         {10, 0.8, 20, 20}}) {
    SCOPED_TRACE(c.stability);
    EXPECT_EQ(model.NextInterval(c.stability, c.retention, c.maximum), c.days);
  }
}

TEST(MemoryModel, AReviewDatedBeforeTheOneBeforeCountsAsTheSameDay) {
  const MemoryModel model;
  const MemoryState first = model.Review(std::nullopt, 0, Grade::Good);
  for (const Grade grade : {Grade::Again, Grade::Good}) {
    const MemoryState back = model.Review(first, -5, grade);
    const MemoryState same = model.Review(first, 0, grade);
    EXPECT_EQ(back.Stability, same.Stability);
    EXPECT_EQ(back.Difficulty, same.Difficulty);
  }
  EXPECT_EQ(model.Retrievability(-3, 2.0), 1.0);
}

TEST(MemoryModel, ParameterBounds) {
  EXPECT_TRUE(ParametersInBounds(kDefaultModelParameters));
  ModelParameters w = kDefaultModelParameters;
  w[20] = 0.05;  // the decay's lowest is 0.1
  EXPECT_FALSE(ParametersInBounds(w));
  w[20] = std::nan("");
  EXPECT_FALSE(ParametersInBounds(w));
}

}  // namespace
}  // namespace nalo
