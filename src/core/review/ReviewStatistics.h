// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures of a learner's progress in a pair, for the pair as a whole and for each of its tables: reviews a
// day with their right and wrong answers, the true retention against the desired one, the due forecast, and
// how many entries are new, learning and known.

#include <optional>
#include <string>
#include <vector>

#include "core/review/ReviewLog.h"
#include "core/review/ReviewQueue.h"

namespace nalo {

// An entry counts as known when every direction practised has a stability above this many days.
inline constexpr double kKnownStability = 21.0;
inline constexpr int kForecastDays = 30;
inline constexpr int kStatisticsPeriods[] = {30, 90, 365};

struct DayReviews {
  int Day = 0;
  int Right = 0;
  int Wrong = 0;
  bool operator==(const DayReviews&) const = default;
};

// The reviews of the last Days learner days, today included.
struct PeriodFigures {
  int Days = 0;
  int Right = 0;
  int Wrong = 0;
  // Reviews on a later day than the direction's review before: what the true retention is the share right of.
  int LaterReviews = 0;
  int LaterRight = 0;
  std::optional<double> TrueRetention() const;
};

struct ReviewFigures {
  int NewEntries = 0;
  int LearningEntries = 0;
  int KnownEntries = 0;
  // The directions that fall due on each of the next kForecastDays days; today's count holds the overdue ones.
  std::vector<int> Forecast = std::vector<int>(kForecastDays, 0);
  std::vector<PeriodFigures> Periods;  // one for each of kStatisticsPeriods
  // Every day with reviews, oldest first: the reviews per day and the calendar of days practised.
  std::vector<DayReviews> Days;
};

struct ReviewStatistics {
  int Today = 0;
  double DesiredRetention = 0.0;
  ReviewFigures Pair;
  // One for each table of the index, in its order.
  std::vector<ReviewFigures> Tables;
};

// The figures of the pair from the log: the pair's figures take every review of the pair, those of a table the
// reviews of the entries that stand in it now; entry counts and the forecast take the entries that stand in
// the tables. None when the log can't be read.
std::optional<ReviewStatistics> ComputeStatistics(ReviewLog& log, const ReviewPair& pair, const PairEntryIndex& entries,
                                                  int today);

}  // namespace nalo
