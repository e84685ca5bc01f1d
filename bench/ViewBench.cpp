// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's view of a 100,000-entry table: opening it and building its rows sorted by language 1
// (two expressions per entry, so 200,000 rows), re-sorting the rows as a header click does, the cell texts of
// one screen, and writing the table back after an edit, wholly or as saving as one goes does.
#include <benchmark/benchmark.h>

#include "GeneratedTable.h"
#include "core/view/EntryView.h"

namespace {

using namespace nalo;

constexpr int kEntries = 100000;

bench::BenchFolder& Fixture(bench::Script script = bench::Script::Latin) {
  static bench::BenchFolder latin;
  static bench::BenchFolder cyrillic(bench::Script::Cyrillic);
  bench::BenchFolder& folder = script == bench::Script::Latin ? latin : cyrillic;
  static bool written[2] = {};
  bool& done = written[script == bench::Script::Latin ? 0 : 1];
  if (!done) done = folder.WriteTable("words.dat", kEntries);
  return folder;
}

// From the open command to rows ready to paint, sorted by language 1.
void BM_OpenTableSortedByLanguage1(benchmark::State& bench) {
  ProgramState& state = Fixture().State();
  EntryView view(state.Languages, state.Workspace, state.Random, state.SavedRefs, state.Writers);
  for (auto _ : bench) {
    if (!view.OpenTable("words.dat").Ok) bench.SkipWithError("the table could not be opened");
    view.RebuildRows(kSortLanguage1);
    benchmark::DoNotOptimize(view.Rows.Count());
    bench.PauseTiming();
    view.CloseForReplace();
    bench.ResumeTiming();
  }
  bench.counters["rows"] = static_cast<double>(2 * kEntries);
}
BENCHMARK(BM_OpenTableSortedByLanguage1)->Unit(benchmark::kMillisecond)->Iterations(5);

// A header click: all rows again for the other language, sorted by its alphabet.
void HeaderClickResort(benchmark::State& bench, bench::Script script) {
  ProgramState& state = Fixture(script).State();
  EntryView view(state.Languages, state.Workspace, state.Random, state.SavedRefs, state.Writers);
  view.OpenTable("words.dat");
  view.RebuildRows(kSortLanguage1);
  int column = kSortLanguage1;
  for (auto _ : bench) {
    column = column == kSortLanguage1 ? kSortLanguage2 : kSortLanguage1;
    view.RebuildRows(column);
    benchmark::DoNotOptimize(view.Rows.Count());
  }
  view.CloseForReplace();
}
// Of two languages of Windows-1252.
void BM_HeaderClickResort(benchmark::State& bench) {
  HeaderClickResort(bench, bench::Script::Latin);
}
BENCHMARK(BM_HeaderClickResort)->Unit(benchmark::kMillisecond)->Iterations(10);

// Of two Unicode languages of Cyrillic words and alphabets, whose keys are made of the ranks of code points.
void BM_HeaderClickResortUnicode(benchmark::State& bench) {
  HeaderClickResort(bench, bench::Script::Cyrillic);
}
BENCHMARK(BM_HeaderClickResortUnicode)->Unit(benchmark::kMillisecond)->Iterations(10);

// The cell texts of one screen of rows, derived at paint time.
void BM_PaintOneScreen(benchmark::State& bench) {
  ProgramState& state = Fixture().State();
  EntryView view(state.Languages, state.Workspace, state.Random, state.SavedRefs, state.Writers);
  view.OpenTable("words.dat");
  view.RebuildRows(kSortLanguage1);
  std::size_t top = 0;
  for (auto _ : bench) {
    for (std::size_t i = top; i < top + 40; ++i) {
      benchmark::DoNotOptimize(view.Rows.Text1(i));
      benchmark::DoNotOptimize(view.Rows.Text2(i));
      benchmark::DoNotOptimize(view.Rows.IDText(i));
    }
    top = (top + 40) % (view.Rows.Count() - 40);
  }
  view.CloseForReplace();
}
BENCHMARK(BM_PaintOneScreen)->Unit(benchmark::kMicrosecond);

// Changes one entry of the table's view before each iteration, outside the timing, and times write, which
// answers whether the view was written.
template <typename Write>
void TimeWritesOfAChangedView(benchmark::State& bench, const Write& write) {
  ProgramState& state = Fixture().State();
  EntryView view(state.Languages, state.Workspace, state.Random, state.SavedRefs, state.Writers);
  view.OpenTable("words.dat");
  for (auto _ : bench) {
    bench.PauseTiming();
    view.SwapEntryLanguages(view.ViewEntries[0]);
    bench.ResumeTiming();
    if (!write(bench, view) || view.Changed()) bench.SkipWithError("the view was not written");
  }
  view.CloseForReplace();
}

// Saving as you go: a second after an edit the whole table goes back to its file, through the safe writer with its
// flush to the disk, while the window waits. Wall-clock time, the disk's included.
void BM_WriteChangedView(benchmark::State& bench) {
  TimeWritesOfAChangedView(bench, [](benchmark::State&, EntryView& view) { return view.WritePendingChanges().Ok; });
}
BENCHMARK(BM_WriteChangedView)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// What the window waits for when it saves as it goes: the bytes are made on its thread, the file is written and
// flushed on another one (waited for outside the timing). Wall-clock time.
void BM_StartWriteOfChangedView(benchmark::State& bench) {
  TimeWritesOfAChangedView(bench, [](benchmark::State& timing, EntryView& view) {
    const bool started = view.StartPendingWrite().Ok;
    timing.PauseTiming();
    const bool written = view.FinishBackgroundWrite().Ok;
    timing.ResumeTiming();
    return started && written;
  });
}
BENCHMARK(BM_StartWriteOfChangedView)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
