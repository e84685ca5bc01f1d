// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The review log of a program run and what it schedules for the current pair today. The log is opened once,
// when first needed, and stays open for the run, so that a log that can't be used is reported once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/Clock.h"
#include "core/data/EntrySource.h"
#include "core/data/LanguageRegistry.h"
#include "core/review/ReviewLog.h"
#include "core/review/ReviewQueue.h"
#include "core/review/ReviewStatistics.h"

namespace nalo {

class ProgramReviews {
 public:
  // The log reviews.sqlite of programFolder, for the current pair of reg, on the learner days of clock.
  ProgramReviews(const std::filesystem::path& programFolder, LanguageRegistry& reg, const Clock& clock);
  ~ProgramReviews();
  ProgramReviews(const ProgramReviews&) = delete;
  ProgramReviews& operator=(const ProgramReviews&) = delete;

  // The log, opened for reading or writing on first use. Reading leaves a missing log missing; the first
  // write opens it again to create it.
  ReviewLog& Log(ReviewLog::Access access);
  const Clock& Time() const { return clock_; }
  int Today() const;

  // What a review of the current pair asks today (askFor as in DueReviews), in the order asked; none without
  // a pair or a usable log.
  std::vector<ReviewItem> DueItems(std::uint8_t askFor);
  // The same as an entry source takes them.
  std::vector<DueEntry> DueEntries(std::uint8_t askFor);
  // How many directions of the current pair fall due today; none without a pair or a usable log.
  std::optional<int> DueToday();
  // The figures of progress of the current pair today, and the paths of its tables in the order of the
  // figures of each table; none without a pair, or when the log can't be read (Log says why).
  std::optional<ReviewStatistics> Statistics(std::vector<std::filesystem::path>& tables);

 private:
  struct Schedule {
    ReviewSettings Settings;
    std::vector<DirectionState> Directions;
  };
  // The settings and the directions of the current pair; none without a pair or a usable log.
  std::optional<Schedule> ReadSchedule();

  std::filesystem::path path_;
  LanguageRegistry& reg_;
  const Clock& clock_;
  std::unique_ptr<ReviewLog> log_;
  bool writable_ = false;
};

}  // namespace nalo
