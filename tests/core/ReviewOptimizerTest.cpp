// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/ReviewOptimizer.h"

#include <gtest/gtest.h>

#include <random>

namespace nalo {
namespace {

// Histories of a learner whose memory follows the model with parameters truth: each direction is first
// graded at random, then asked again after a quarter to three times its interval, and recalled with
// the chance that the model predicts.
std::vector<ReviewHistory> Learner(const ModelParameters& truth, int directions, int reviews, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const MemoryModel model(truth);
  const auto grade = [&](bool recalled) {
    if (!recalled) return Grade::Again;
    const double u = unit(random);
    return u < 0.15 ? Grade::Hard : u < 0.9 ? Grade::Good : Grade::Easy;
  };
  std::vector<ReviewHistory> histories(static_cast<std::size_t>(directions));
  for (ReviewHistory& history : histories) {
    int day = 0;
    Grade g = grade(unit(random) < 0.7);
    MemoryState state = model.Review(std::nullopt, 0, g);
    history.Steps.push_back({day, g});
    for (int i = 1; i < reviews; ++i) {
      const int interval = model.NextInterval(state.Stability, 0.9, 36500);
      const int elapsed = std::max(1, static_cast<int>(interval * (0.25 + 2.75 * unit(random))));
      day += elapsed;
      g = grade(unit(random) < model.Retrievability(elapsed, state.Stability));
      state = model.Review(state, elapsed, g);
      history.Steps.push_back({day, g});
    }
  }
  return histories;
}

ModelParameters Truth() {
  ModelParameters w = kDefaultModelParameters;
  w[0] = 0.6;   // a forgotten first answer holds longer
  w[2] = 5.0;   // so does a good one
  w[8] = 1.3;   // recall raises the stability less
  w[20] = 0.4;  // a steeper forgetting curve
  return w;
}

TEST(ReviewOptimizer, AFitToAKnownLearnerLowersTheLossAndFindsItsParametersRoughly) {
  const ModelParameters truth = Truth();
  const std::vector<ReviewHistory> histories = Learner(truth, 2000, 10, 1);
  ASSERT_GE(FittedReviewCount(histories), kFewestReviewsToFit);
  int calls = 0;
  const FitResult fit = FitParameters(histories, kDefaultModelParameters, [&calls](const FitProgress& p) {
    EXPECT_LE(p.Done, 1.0);
    ++calls;
    return true;
  });
  ASSERT_EQ(fit.What, FitResult::Outcome::Improved);
  EXPECT_GT(calls, 5);
  EXPECT_EQ(fit.Reviews, FittedReviewCount(histories));
  EXPECT_EQ(fit.LossBefore, LogLoss(histories, kDefaultModelParameters));
  EXPECT_EQ(fit.LossAfter, LogLoss(histories, fit.Parameters));
  EXPECT_LT(fit.LossAfter, fit.LossBefore);
  EXPECT_TRUE(ParametersInBounds(fit.Parameters));
  // Each parameter that differs from the defaults comes closer to the truth.
  for (const int i : {0, 2, 8, 20}) {
    SCOPED_TRACE(i);
    EXPECT_LT(std::abs(fit.Parameters[i] - truth[i]), std::abs(kDefaultModelParameters[i] - truth[i]));
  }
  // As close to the loss of the truth as the noise of 18,000 answers lets it come.
  EXPECT_LT(std::abs(fit.LossAfter - LogLoss(histories, truth)), 0.002);

  // Fitting again keeps what is in use when it can't do better; the same reviews give the same fit.
  const FitResult again = FitParameters(histories, fit.Parameters);
  EXPECT_EQ(again.What, FitResult::Outcome::NotImproved);
  EXPECT_EQ(again.Parameters, fit.Parameters);
  EXPECT_EQ(again.LossAfter, again.LossBefore);
}

TEST(ReviewOptimizer, TooFewReviewsAndAStopLeaveTheParametersInUse) {
  const std::vector<ReviewHistory> few = Learner(Truth(), 50, 8, 2);
  ASSERT_LT(FittedReviewCount(few), kFewestReviewsToFit);
  const FitResult refused = FitParameters(few, kDefaultModelParameters);
  EXPECT_EQ(refused.What, FitResult::Outcome::TooFewReviews);
  EXPECT_EQ(refused.Reviews, 350);
  EXPECT_EQ(refused.Parameters, kDefaultModelParameters);

  const FitResult stopped =
      FitParameters(Learner(Truth(), 200, 8, 3), kDefaultModelParameters, [](const FitProgress&) { return false; });
  EXPECT_EQ(stopped.What, FitResult::Outcome::Stopped);
  EXPECT_EQ(stopped.Parameters, kDefaultModelParameters);
}

TEST(ReviewOptimizer, TheLossCountsOnlyReviewsOnALaterDay) {
  // Day 0 Good, day 0 Again (the same day), day 3 Good: only the last one is predicted.
  const std::vector<ReviewHistory> history = {{{{0, Grade::Good}, {0, Grade::Again}, {3, Grade::Good}}}};
  EXPECT_EQ(FittedReviewCount(history), 1);
  const MemoryModel model;
  const MemoryState after = model.Review(model.Review(std::nullopt, 0, Grade::Good), 0, Grade::Again);
  EXPECT_DOUBLE_EQ(LogLoss(history, kDefaultModelParameters), -std::log(model.Retrievability(3, after.Stability)));
  EXPECT_EQ(LogLoss({}, kDefaultModelParameters), 0.0);
}

}  // namespace
}  // namespace nalo
