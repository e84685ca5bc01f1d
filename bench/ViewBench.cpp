// The main window's view of a 100,000-entry table: opening it and building its rows sorted by language 1
// (two expressions per entry, so 200,000 rows), and re-sorting the rows as a header click does.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/ProgramState.h"
#include "core/Random.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/view/EntryView.h"

namespace {

namespace fs = std::filesystem;
using namespace nalo;

constexpr int kEntries = 100000;

std::string Word(RandomSource& random) {
  std::string word;
  const int length = 3 + random.Random(8);
  for (int i = 0; i < length; ++i) word += static_cast<char>('a' + random.Random(26));
  return word;
}

// A program folder with the pair (English, German) and the table words.dat, made once for all benchmarks.
class ViewFixture {
 public:
  ViewFixture() : folder_(MakeFolder()), random_(7), state_(folder_, random_) {
    Language& english = state_.Languages.NewLanguage();
    english.Name = "English";
    Language& german = state_.Languages.NewLanguage();
    german.Name = "German";
    state_.Languages.Language1 = &english;
    state_.Languages.Language2 = &german;
    EnsurePairFolders(state_.Languages, english, german);
    Entries entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
      Entry& entry = entries.emplace_back(random_);
      entry.Expressions1 = {Word(random_) + " " + Word(random_), "(" + Word(random_) + ") " + Word(random_)};
      entry.Expressions2 = {Word(random_) + " {" + Word(random_) + "}"};
    }
    WriteTable(state_.Languages, PairFolder(state_.Languages, english, german) / "words.dat", entries, false);
  }
  ~ViewFixture() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  ProgramState& State() { return state_; }

 private:
  static fs::path MakeFolder() {
    const fs::path folder = fs::temp_directory_path() / ("nalo-viewbench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
  }
  fs::path folder_;
  ClockSeededRandom random_;
  ProgramState state_;
};

ViewFixture& Fixture() {
  static ViewFixture fixture;
  return fixture;
}

// From the open command to rows ready to paint, sorted by language 1.
void BM_OpenTableSortedByLanguage1(benchmark::State& bench) {
  ProgramState& state = Fixture().State();
  EntryView view(state.Languages, state.Workspace, state.Random, state.SavedRefs);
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
void BM_HeaderClickResort(benchmark::State& bench) {
  ProgramState& state = Fixture().State();
  EntryView view(state.Languages, state.Workspace, state.Random, state.SavedRefs);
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
BENCHMARK(BM_HeaderClickResort)->Unit(benchmark::kMillisecond)->Iterations(10);

// The cell texts of one screen of rows, derived at paint time.
void BM_PaintOneScreen(benchmark::State& bench) {
  ProgramState& state = Fixture().State();
  EntryView view(state.Languages, state.Workspace, state.Random, state.SavedRefs);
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

}  // namespace
