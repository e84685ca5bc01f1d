// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/ReviewStatistics.h"

#include <gtest/gtest.h>
#include <numeric>

#include "ReviewFixture.h"

namespace nalo {
namespace {

class ReviewStatisticsTest : public test::ReviewFixture {};

TEST_F(ReviewStatisticsTest, FiguresOfThePairAndOfEachTable) {
  WriteTableHere("a.dat", test::Numbered(1, 3, "a"));
  WriteTableHere("b.dat", test::Numbered(4, 2, "b"));
  const int today = 200;
  // Entry 1: right on day 100, right again four days later, forgotten at day 190 (inside 30 days).
  ASSERT_TRUE(Record(1, 1, 100, Grade::Good));
  ASSERT_TRUE(Record(1, 1, 104, Grade::Good));
  ASSERT_TRUE(Record(1, 1, 190, Grade::Again));
  ASSERT_TRUE(Record(1, 1, 190, Grade::Good));  // the same day: no true-retention review
  // Entry 4: easy three times over months, so it is known; its other side once, wrong, today.
  ASSERT_TRUE(Record(4, 1, 60, Grade::Easy));
  ASSERT_TRUE(Record(4, 1, 80, Grade::Easy));
  ASSERT_TRUE(Record(4, 1, 150, Grade::Easy));
  ASSERT_TRUE(Record(4, 2, today, Grade::Again));
  // Entry 9 stands in no table: its reviews count for the pair, not for a table, and it falls due nowhere.
  ASSERT_TRUE(Record(9, 1, 195, Grade::Good));

  const PairEntryIndex index = PairEntryIndex::Read(state.Languages);
  const auto statistics = ComputeStatistics(*log, Pair(), index, today);
  ASSERT_TRUE(statistics);
  EXPECT_EQ(statistics->Today, today);
  EXPECT_EQ(statistics->DesiredRetention, 0.9);
  ASSERT_EQ(statistics->Tables.size(), 2u);
  const std::size_t a = index.Tables()[0].filename() == "a.dat" ? 0 : 1;
  const ReviewFigures& pair = statistics->Pair;
  const ReviewFigures& tableA = statistics->Tables[a];
  const ReviewFigures& tableB = statistics->Tables[1 - a];

  EXPECT_EQ(
      pair.Days,
      (std::vector<DayReviews>{
          {60, 1, 0}, {80, 1, 0}, {100, 1, 0}, {104, 1, 0}, {150, 1, 0}, {190, 1, 1}, {195, 1, 0}, {today, 0, 1}}));
  EXPECT_EQ(tableA.Days, (std::vector<DayReviews>{{100, 1, 0}, {104, 1, 0}, {190, 1, 1}}));
  struct Period {
    int right, wrong, later, laterRight;
  };
  const auto expectPeriods = [](const ReviewFigures& f, std::vector<Period> expected) {
    ASSERT_EQ(f.Periods.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(f.Periods[i].Days);
      EXPECT_EQ(f.Periods[i].Right, expected[i].right);
      EXPECT_EQ(f.Periods[i].Wrong, expected[i].wrong);
      EXPECT_EQ(f.Periods[i].LaterReviews, expected[i].later);
      EXPECT_EQ(f.Periods[i].LaterRight, expected[i].laterRight);
    }
  };
  // The last 30 days are 171 to 200, the last 90 from 111, the last 365 everything.
  expectPeriods(pair, {{2, 2, 1, 0}, {3, 2, 2, 1}, {7, 2, 4, 3}});
  expectPeriods(tableB, {{0, 1, 0, 0}, {1, 1, 1, 1}, {3, 1, 2, 2}});
  EXPECT_EQ(pair.Periods[2].TrueRetention(), 0.75);
  EXPECT_FALSE(tableB.Periods[0].TrueRetention());

  // Entries 2, 3 and 5 were never asked; entry 1 is learning; entry 4's weakest side was just forgotten.
  EXPECT_EQ(pair.NewEntries, 3);
  EXPECT_EQ(pair.LearningEntries, 2);
  EXPECT_EQ(pair.KnownEntries, 0);
  EXPECT_EQ(tableB.NewEntries, 1);
  EXPECT_EQ(tableB.LearningEntries, 1);

  // The forecast counts each direction once, on its due day; today holds what is overdue.
  const auto sum = [](const std::vector<int>& days) { return std::accumulate(days.begin(), days.end(), 0); };
  EXPECT_EQ(pair.Forecast.size(), 30u);
  EXPECT_EQ(pair.Forecast[1], 1);  // entry 4's side 2, forgotten today, comes back tomorrow
  EXPECT_EQ(sum(tableA.Forecast) + sum(tableB.Forecast), sum(pair.Forecast));
  EXPECT_LE(sum(pair.Forecast), 3);
}

TEST_F(ReviewStatisticsTest, AnEntryIsKnownWhenEveryDirectionPractisedHoldsThreeWeeks) {
  WriteTableHere("a.dat", test::Numbered(1, 1, "a"));
  for (const int day : {0, 8, 40}) ASSERT_TRUE(Record(1, 1, day, Grade::Easy));
  const auto statistics = ComputeStatistics(*log, Pair(), PairEntryIndex::Read(state.Languages), 41);
  ASSERT_GT(log->Directions(Pair()).at(0).Memory->Stability, kKnownStability);
  EXPECT_EQ(statistics->Pair.KnownEntries, 1);
  EXPECT_EQ(statistics->Pair.NewEntries, 0);
}

}  // namespace
}  // namespace nalo
