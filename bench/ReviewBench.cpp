// SPDX-License-Identifier: GPL-3.0-or-later
// Spaced repetition with a log of 1,000,000 reviews over the two directions of 20,000 entries (generated when
// the benchmarks start, which takes a while): the due count at start-up, the 200 due entries of a review test,
// the statistics of the pair, and the write of one answer. Wall-clock times, for the disk counts.
// Run with --benchmark_filter=Review to measure only these.
#include <benchmark/benchmark.h>

#include "ReviewFolder.h"
#include "core/review/ReviewLog.h"
#include "core/review/ReviewQueue.h"
#include "core/review/ReviewStatistics.h"

namespace {

using namespace nalo;

using bench::kToday;
using bench::ReviewFolder;

ReviewFolder& Fixture() {
  static ReviewFolder fixture;
  return fixture;
}

// What the status line shows when the program starts: the log opened, the pair's directions and the entries
// of its tables read, and the due ones counted.
void BM_ReviewDueCountAtStartUp(benchmark::State& state) {
  ReviewFolder& f = Fixture();
  int due = 0;
  for (auto _ : state) {
    ReviewLog log(f.LogPath(), ReviewLog::Access::Write);
    const ReviewSettings settings = log.Settings();
    due = DueCount(log.Directions(f.Pair()), PairEntryIndex::Read(f.State().Languages), settings, kToday);
    benchmark::DoNotOptimize(due);
  }
  state.counters["due"] = due;
}
BENCHMARK(BM_ReviewDueCountAtStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

// A review test of 200 due entries, ready to ask: the queue built and its first 200 entries read.
void BM_ReviewTestOf200DueEntries(benchmark::State& state) {
  ReviewFolder& f = Fixture();
  ReviewLog log(f.LogPath(), ReviewLog::Access::Write);
  std::size_t ready = 0;
  for (auto _ : state) {
    const PairEntryIndex index = PairEntryIndex::Read(f.State().Languages);
    std::vector<ReviewItem> items = DueReviews(log.Directions(f.Pair()), index, log.Settings(), kToday, 2);
    items.resize(std::min<std::size_t>(items.size(), 200));
    const Entries entries = EntriesOf(f.State().Languages, index, items);
    ready = entries.size();
    benchmark::DoNotOptimize(ready);
  }
  state.counters["entries"] = static_cast<double>(ready);
}
BENCHMARK(BM_ReviewTestOf200DueEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every figure of the statistics window, for the pair and its table.
void BM_ReviewStatistics(benchmark::State& state) {
  ReviewFolder& f = Fixture();
  ReviewLog log(f.LogPath(), ReviewLog::Access::Write);
  for (auto _ : state) {
    const auto statistics = ComputeStatistics(log, f.Pair(), PairEntryIndex::Read(f.State().Languages), kToday);
    if (!statistics) state.SkipWithError("the log can't be read");
    benchmark::DoNotOptimize(statistics);
  }
}
BENCHMARK(BM_ReviewStatistics)->Unit(benchmark::kMillisecond)->UseRealTime();

// One judged answer written to the log, in its own transaction, with the state after it.
void BM_ReviewOneAnswerWrite(benchmark::State& state) {
  ReviewFolder& f = Fixture();
  ReviewLog log(f.LogPath(), ReviewLog::Access::Write);
  std::size_t next = 0;
  for (auto _ : state) {
    ReviewAnswer answer;
    answer.Entry = f.entries[next++ % f.entries.size()];
    answer.Day = kToday;
    answer.Grade = Grade::Good;
    if (!log.Record(f.Pair(), answer)) state.SkipWithError("the log can't be written");
  }
}
BENCHMARK(BM_ReviewOneAnswerWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
