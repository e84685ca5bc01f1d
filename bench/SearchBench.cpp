// The text search over a table of 100,000 entries (read from disk, as Find reads it), and over the worst line a
// person writes by hand: 20 optional groups, about a million spellings.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/ProgramState.h"
#include "core/data/EntrySource.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/search/TextSearch.h"

namespace nalo {
namespace {
namespace fs = std::filesystem;

constexpr int kEntries = 100'000;

// One program folder with the pair (English, German) and the table big.dat of kEntries entries, each with
// optional parts, alternatives and a description of two lines on both sides.
class SearchFixture {
 public:
  SearchFixture() : random(1) {
    std::string pattern = (fs::temp_directory_path() / "nalo-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    state = std::make_unique<ProgramState>(folder_, random);
    LanguageRegistry& reg = state->Languages;
    Language& english = reg.NewLanguage();
    english.Name = "English";
    Language& german = reg.NewLanguage();
    german.Name = "German";
    reg.Language1 = &english;
    reg.Language2 = &german;
    EnsurePairFolders(reg, english, german);
    Entries entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
      Entry& entry = entries.emplace_back(random);
      const std::string n = std::to_string(i);
      entry.Expressions1 = {"{to} [really] (go|walk) [away] " + n, "Stroll [about] [slowly] " + n};
      entry.Expressions2 = {"[langsam] spazieren (gehen|laufen) " + n};
      entry.Description1 = {"A common verb of motion,", "entry " + n};
      entry.Description2 = {"Ein Verb der Bewegung, Eintrag " + n};
    }
    WriteTable(reg, PairFolder(reg, english, german) / "big.dat", entries, false);
  }
  ~SearchFixture() {
    state.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  ClockSeededRandom random;
  std::unique_ptr<ProgramState> state;

 private:
  fs::path folder_;
};

SearchFixture& Fixture() {
  static SearchFixture fixture;
  return fixture;
}

// Counts, opens and searches the table; term occurs nowhere, so every line and description is examined.
void SearchTable(benchmark::State& state, const SearchOptions& options) {
  SearchFixture& f = Fixture();
  for (auto _ : state) {
    EntrySource source(f.state->Sources());
    source.SetSelectedFiles("big.dat");
    source.CountEntries();
    source.OpenSource();
    int hits = 0;
    TextSearch search("Flight", options);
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
  entry.Expressions1 = {line + "end"};
  TextSearch search("w3 w5 w4", {false, false, false, 0});
  for (auto _ : state) benchmark::DoNotOptimize(search.IsHit(entry));
}
BENCHMARK(BM_PartialSearchOfTwentyOptionalGroups)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nalo
