// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a show of every entry of a table of 100,000 entries (reading, taking in, shuffling), and one step
// of a running show.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include <memory>
#include <string>

#include "BenchPair.h"
#include "core/data/TableFile.h"
#include "core/training/ShowSession.h"

namespace nalo {
namespace {

constexpr int kBigTableEntries = 100'000;

// The pair (English, German) with big.dat: 100,000 entries of two lines on side 1 and one on side 2.
class ShowFixture : public BenchPair {
 public:
  ShowFixture() {
    Entries entries;
    entries.reserve(kBigTableEntries);
    for (int i = 0; i < kBigTableEntries; ++i) {
      Entry& entry = entries.emplace_back(random);
      std::string n = std::to_string(i);
      entry.SetLines(EntryField::Expressions1, {"{to} walk " + n, "(go|walk) [away] " + n});
      entry.SetLines(EntryField::Expressions2, {"spazieren " + n});
    }
    if (!WriteTable(state->Languages, TableFolder(false) / "big.dat", entries, false)) std::abort();
  }
};

ShowFixture& Fixture() {
  static ShowFixture fixture;
  return fixture;
}

std::unique_ptr<ShowSession> LoadedShow(ShowFixture& f, EntrySource& source, const ShowSettings& settings) {
  source.SetSelectedFiles("big.dat");
  source.CountEntries();
  source.OpenSource();
  auto show = std::make_unique<ShowSession>(settings, source, f.state->Sources(), f.random);
  show->LoadShow();
  return show;
}

void BM_LoadShowOfATable(benchmark::State& state) {
  ShowFixture& f = Fixture();
  ShowSettings settings;
  settings.AllEntries = state.range(0) != 0;
  settings.EntryCount = kBigTableEntries;
  for (auto _ : state) {
    EntrySource source(f.state->Sources());
    const std::unique_ptr<ShowSession> show = LoadedShow(f, source, settings);
    if (show->ShowItems().size() != kBigTableEntries) state.SkipWithError("entries missing");
  }
  state.SetItemsProcessed(state.iterations() * kBigTableEntries);
}
// 1: every entry, shuffled; 0: all 100,000 drawn one by one.
BENCHMARK(BM_LoadShowOfATable)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One Tick of an endless show of 100,000 entries; every 100,000th or so tick also reshuffles them all.
void BM_ShowTick(benchmark::State& state) {
  ShowFixture& f = Fixture();
  EntrySource source(f.state->Sources());
  const std::unique_ptr<ShowSession> show = LoadedShow(f, source, ShowSettings());
  for (auto _ : state) {
    show->Tick();
    benchmark::DoNotOptimize(show->Screen().Text.data());
  }
}
BENCHMARK(BM_ShowTick)->Unit(benchmark::kMicrosecond);

// The work of the step that ends a round of an endless show: the 100,000 items shuffled again.
void BM_ReshuffleShowItems(benchmark::State& state) {
  ClockSeededRandom random(1);
  std::vector<ShowItem> items(kBigTableEntries);
  for (auto _ : state) {
    ShuffleList(items, random);
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_ReshuffleShowItems)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nalo
