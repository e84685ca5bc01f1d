// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/ReviewStatistics.h"

#include <algorithm>
#include <unordered_map>

namespace nalo {
namespace {

// Gathers the figures of the pair or of one table.
class FigureCounter {
 public:
  // The caller feeds reviews, due days and entries in whatever order suits it and then calls Take
  // once. Periods gets one element per length up front, so AddReview only has to add to them.
  explicit FigureCounter(int today) : today_(today) {
    for (const int days : kStatisticsPeriods) figures_.Periods.push_back({days});
  }

  void AddReview(const LoggedReview& review) {
    const bool right = review.Answer.Grade != Grade::Again;
    // The day tally takes a review of any day, even one after today; only the periods below are
    // bounded.
    DayReviews& day = days_[review.Answer.Day];
    ++(right ? day.Right : day.Wrong);
    for (PeriodFigures& period : figures_.Periods) {
      // A period ends with today and holds exactly Days days: with today 100 and 30 days, days 71
      // to 100 count and day 70 doesn't.
      if (review.Answer.Day > today_ || review.Answer.Day <= today_ - period.Days) continue;
      ++(right ? period.Right : period.Wrong);
      // A first review, which has no elapsed days, and a repeat on the same day stay out of the
      // retention counts, though they do count as right or wrong.
      if (review.ElapsedDays && *review.ElapsedDays > 0) {
        ++period.LaterReviews;
        if (right) ++period.LaterRight;
      }
    }
  }

  void AddDue(int dueDay) {
    // Overdue directions are clamped to offset 0. With today 100, a due day of 95 counts at 0 and
    // 129 at 29, while 130 falls outside the forecast.
    const int offset = std::max(dueDay - today_, 0);
    if (offset < kForecastDays) ++figures_.Forecast[static_cast<std::size_t>(offset)];
  }

  // An entry with the lowest stability of its practised directions; none when it was never practised.
  void AddEntry(std::optional<double> stability) {
    if (!stability)
      ++figures_.NewEntries;
    else if (*stability > kKnownStability)
      ++figures_.KnownEntries;
    else
      ++figures_.LearningEntries;
  }

  // Moves the figures out, so the counter is spent afterwards. The map has no order, hence the
  // sort by day.
  ReviewFigures Take() {
    for (const auto& [day, counts] : days_) figures_.Days.push_back({day, counts.Right, counts.Wrong});
    std::sort(figures_.Days.begin(), figures_.Days.end(),
              [](const DayReviews& a, const DayReviews& b) { return a.Day < b.Day; });
    return std::move(figures_);
  }

 private:
  int today_;
  ReviewFigures figures_;
  std::unordered_map<int, DayReviews> days_;
};

}  // namespace

std::optional<double> PeriodFigures::TrueRetention() const {
  if (LaterReviews == 0) return std::nullopt;
  // The cast keeps the division from being an integer one: 18 right of 20 gives 0.9, not 0.
  return static_cast<double>(LaterRight) / LaterReviews;
}

std::optional<ReviewStatistics> ComputeStatistics(ReviewLog& log, const ReviewPair& pair, const PairEntryIndex& entries,
                                                  int today) {
  const ReviewSettings settings = log.Settings();
  const std::vector<DirectionState> directions = log.Directions(pair);
  // Asked only after both reads above, so that a log found unusable by then gives no figures
  // instead of empty ones.
  if (!log.Usable()) return std::nullopt;
  FigureCounter all(today);
  // One counter per table, at the position that Place::Table gives.
  std::vector<FigureCounter> tables(entries.Tables().size(), FigureCounter(today));

  const bool read = log.ForEachReview(&pair, [&](const LoggedReview& review) {
    all.AddReview(review);
    if (const PairEntryIndex::Place* place = entries.Find(review.Answer.Entry)) tables[place->Table].AddReview(review);
  });
  if (!read) return std::nullopt;

  const MemoryModel model(settings.Parameters);
  std::unordered_map<EntryKey, double, EntryKeyHash> weakest;
  for (const DirectionState& direction : directions) {
    // A direction without memory has no due day and no stability. An entry with only such
    // directions never gets into weakest and is counted as new below.
    if (!direction.Memory) continue;
    const PairEntryIndex::Place* place = entries.Find(direction.Entry);
    if (!place) continue;
    const int dueDay = DueDayOf(direction, model, settings);
    all.AddDue(dueDay);
    tables[place->Table].AddDue(dueDay);
    // Keeps the lowest stability per entry: directions at 30 and 12 days leave 12, so the entry is
    // learning although one direction is past the known bound.
    auto [at, added] = weakest.try_emplace(direction.Entry, direction.Memory->Stability);
    if (!added) at->second = std::min(at->second, direction.Memory->Stability);
  }
  // Walks the index and not the map, because entries never practised are missing from the map.
  // Each listed entry must have a place, as the lookup below is dereferenced directly.
  for (const EntryKey& entry : entries.InOrder()) {
    const auto found = weakest.find(entry);
    const std::optional<double> stability =
        found == weakest.end() ? std::nullopt : std::optional<double>(found->second);
    all.AddEntry(stability);
    tables[entries.Find(entry)->Table].AddEntry(stability);
  }

  ReviewStatistics statistics{today, settings.DesiredRetention, all.Take(), {}};
  for (FigureCounter& table : tables) statistics.Tables.push_back(table.Take());
  return statistics;
}

}  // namespace nalo
