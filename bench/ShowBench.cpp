// Loading a show of every entry of a table of 100,000 entries (reading, taking in, shuffling), and one step
// of a running show.
#include <benchmark/benchmark.h>

#include "PairBenchFixture.h"
#include "core/training/ShowSession.h"

namespace nalo {
namespace {
using namespace nalo::bench;

std::unique_ptr<ShowSession> LoadedShow(SourceFixture& f, EntrySource& source, const ShowSettings& settings) {
  source.SetSelectedFiles("big.dat");
  source.CountEntries();
  source.OpenSource();
  auto show = std::make_unique<ShowSession>(settings, source, f.state->Sources(), f.random);
  show->LoadShow();
  return show;
}

void BM_LoadShowOfATable(benchmark::State& state) {
  SourceFixture& f = Fixture();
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
  SourceFixture& f = Fixture();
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
