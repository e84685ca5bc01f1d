// SPDX-License-Identifier: GPL-3.0-or-later
// The text search over a table of 100,000 generated entries (read from disk, as Find reads it), and over the
// worst line a person writes by hand: 20 optional groups, about a million spellings.
#include <benchmark/benchmark.h>

#include <string>

#include "GeneratedTable.h"
#include "core/data/EntrySource.h"
#include "core/search/TextSearch.h"

namespace nalo {
namespace {

constexpr int kEntries = 100'000;

bench::BenchFolder& Fixture() {
  static bench::BenchFolder folder;
  // A table that couldn't be written shows as a walk of no entries.
  [[maybe_unused]] static const bool written = folder.WriteTable("big.dat", kEntries);
  return folder;
}

// Counts, opens and searches the table; the term occurs nowhere (the generated words hold no digits), so every
// line and description is examined.
void SearchTable(benchmark::State& state, const SearchOptions& options) {
  bench::BenchFolder& folder = Fixture();
  for (auto _ : state) {
    EntrySource source(folder.State().Sources());
    source.SetSelectedFiles("big.dat");
    source.CountEntries();
    source.OpenSource();
    int hits = 0;
    TextSearch search("Walk9", options);
    const SearchRun run = search.Run(source, [&hits](const Entry&) { ++hits; });
    source.CloseSource();
    if (run.Visited != kEntries || hits != 0) state.SkipWithError("unexpected walk");
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

// Any part of a spelling, without regard to case, descriptions too, both languages.
void BM_PartialSearchWithDescriptions(benchmark::State& state) {
  SearchTable(state, {false, false, true, 0});
}
BENCHMARK(BM_PartialSearchWithDescriptions)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole spelling of an expression, case-sensitive, both languages.
void BM_CompleteSearch(benchmark::State& state) {
  SearchTable(state, {true, true, false, 0});
}
BENCHMARK(BM_CompleteSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

// One entry whose line has 20 optional groups; the key occurs in no spelling.
void BM_PartialSearchOfTwentyOptionalGroups(benchmark::State& state) {
  Entry entry;
  std::string line;
  for (int i = 0; i < 20; ++i) line += "[w" + std::to_string(i) + "] ";
  entry.SetLines(EntryField::Expressions1, {line + "end"});
  TextSearch search("w3 w5 w4", {false, false, false, 0});
  for (auto _ : state) benchmark::DoNotOptimize(search.IsHit(entry));
}
BENCHMARK(BM_PartialSearchOfTwentyOptionalGroups)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nalo
