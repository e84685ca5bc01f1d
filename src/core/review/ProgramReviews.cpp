// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/ProgramReviews.h"

namespace nalo {

// Works out what is due today for the current language pair from three sources: the pair's logged
// directions and settings, the entries now in the registry's tables, and the learner day. The due
// queries read the log through one common step, while the statistics hand the log itself on; both
// get it from Log, which opens it on demand and keeps it for later calls. The registry and the
// clock are held by reference and must outlive this object.
ProgramReviews::ProgramReviews(const std::filesystem::path& programFolder, LanguageRegistry& reg, const Clock& clock)
    : path_(programFolder / ReviewLog::kFileName), reg_(reg), clock_(clock) {}

ProgramReviews::~ProgramReviews() = default;

ReviewLog& ProgramReviews::Log(ReviewLog::Access access) {
  const bool write = access == ReviewLog::Access::Write;
  // A log that failed stays as it is for the run: opening it again would only report the same problem twice.
  if (!log_ || (write && !writable_ && log_->Usable())) {
    // Replacing the log destroys the one before it, so a reference obtained for reading must not
    // be used after the first call for writing.
    log_ = std::make_unique<ReviewLog>(path_, access);
    writable_ = write;
  }
  return *log_;
}

int ProgramReviews::Today() const {
  return nalo::Today(clock_);
}

std::optional<ProgramReviews::Schedule> ProgramReviews::ReadSchedule() {
  if (!reg_.HasPair()) return std::nullopt;
  ReviewLog& log = Log(ReviewLog::Access::Read);
  Schedule schedule{log.Settings(), log.Directions(ReviewPair::Of(*reg_.Language1, *reg_.Language2))};
  // Checked after the reads, since a read can itself fail and make the log unusable; its empty
  // result would otherwise pass for a log without reviews.
  if (!log.Usable()) return std::nullopt;
  return schedule;
}

std::vector<ReviewItem> ProgramReviews::DueItems(std::uint8_t askFor) {
  const std::optional<Schedule> schedule = ReadSchedule();
  if (!schedule) return {};
  return DueReviews(schedule->Directions, PairEntryIndex::Read(reg_), schedule->Settings, Today(), askFor);
}

std::vector<DueEntry> ProgramReviews::DueEntries(std::uint8_t askFor) {
  std::vector<DueEntry> due;
  for (const ReviewItem& item : DueItems(askFor)) due.push_back({item.Entry, item.Side});
  return due;
}

std::optional<int> ProgramReviews::DueToday() {
  const std::optional<Schedule> schedule = ReadSchedule();
  if (!schedule) return std::nullopt;
  // Without reviews nothing is due, and the tables need not be read.
  if (schedule->Directions.empty()) return 0;
  return DueCount(schedule->Directions, PairEntryIndex::Read(reg_), schedule->Settings, Today());
}

std::optional<ReviewStatistics> ProgramReviews::Statistics(std::vector<std::filesystem::path>& tables) {
  tables.clear();
  if (!reg_.HasPair()) return std::nullopt;
  const PairEntryIndex entries = PairEntryIndex::Read(reg_);
  std::optional<ReviewStatistics> statistics = ComputeStatistics(
      Log(ReviewLog::Access::Read), ReviewPair::Of(*reg_.Language1, *reg_.Language2), entries, Today());
  if (statistics) tables = entries.Tables();
  return statistics;
}

}  // namespace nalo
