// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the entries of entry sources as a test does (PickUnused, MarkUsed, EntryAt until none is left),
// resolving a batch of references, and drawing when most indices are used.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchPair.h"
#include "core/ProgramState.h"
#include "core/data/EntryListFile.h"
#include "core/data/EntrySource.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"

namespace nalo {
namespace {
namespace fs = std::filesystem;

constexpr int kBigTableEntries = 100'000;
constexpr int kSmallTables = 50;
constexpr int kSmallTableEntries = 2'000;
constexpr int kReferences = 10'000;

Entries MakeEntries(RandomSource& random, int count, const std::string& tag) {
  Entries entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Entry& entry = entries.emplace_back(random);
    const std::string n = tag + std::to_string(i);
    entry.SetLines(EntryField::Expressions1, {"{to} walk" + n, "(go|walk) away " + n});
    entry.SetLines(EntryField::Expressions2, {"spazieren " + n});
    entry.SetLines(EntryField::Description1, {"a common verb of motion, entry " + n});
  }
  return entries;
}

// One program folder with the pair (English, German): the folder English/German holds big.dat with 100,000
// entries, the folder German/English 50 tables of 2,000 entries, and refs.lst refers to 10,000 entries spread
// over those 50 tables.
class SourceFixture : public BenchPair {
 public:
  SourceFixture() {
    LanguageRegistry& reg = state->Languages;
    if (!WriteTable(reg, TableFolder(false) / "big.dat", MakeEntries(random, kBigTableEntries, "b"), false))
      std::abort();

    Entries all;
    for (int t = 0; t < kSmallTables; ++t) {
      // Appended, not prepended to a temporary, of which GCC 12 warns an overlapping copy that can't happen.
      std::string name = "t";
      name += std::to_string(t);
      const Entries entries = MakeEntries(random, kSmallTableEntries, name + "-");
      if (!WriteTable(reg, TableFolder(true) / (name + ".dat"), entries, true)) std::abort();
      all.insert(all.end(), entries.begin(), entries.end());
    }
    for (int i = 0; i < kReferences; ++i)
      RefFromEntry(all[static_cast<std::size_t>(random.Random(static_cast<int>(all.size())))], refs);
    refsPath = Folder() / "refs.lst";
    if (!WriteRefList(refs, refsPath)) std::abort();
  }

  RefList refs;
  fs::path refsPath;
};

SourceFixture& Fixture() {
  static SourceFixture fixture;
  return fixture;
}

// Counts and opens the source, then draws every entry once; answers the number of entries read.
int DrawAll(EntrySource& source) {
  source.CountEntries();
  source.OpenSource();
  int read = 0;
  for (int index = source.PickUnused(); index >= 0; index = source.PickUnused()) {
    source.MarkUsed(index);
    if (source.EntryAt(index)) ++read;
  }
  source.CloseSource();
  return read;
}

// A test over every entry of one table of 100,000 entries.
void BM_DrawEveryEntryOfATable(benchmark::State& state) {
  SourceFixture& f = Fixture();
  for (auto _ : state) {
    EntrySource source(f.state->Sources());
    source.SetSelectedFiles("big.dat");
    if (DrawAll(source) != kBigTableEntries) state.SkipWithError("entries missing");
  }
  state.SetItemsProcessed(state.iterations() * kBigTableEntries);
}
BENCHMARK(BM_DrawEveryEntryOfATable)->Unit(benchmark::kMillisecond)->UseRealTime();

// A test over an entry list of 10,000 references into 50 tables.
void BM_DrawEveryEntryOfAnEntryList(benchmark::State& state) {
  SourceFixture& f = Fixture();
  for (auto _ : state) {
    EntrySource source(f.state->Sources());
    source.SetEntryList(f.refsPath.string());
    if (DrawAll(source) != kReferences) state.SkipWithError("entries missing");
  }
  state.SetItemsProcessed(state.iterations() * kReferences);
}
BENCHMARK(BM_DrawEveryEntryOfAnEntryList)->Unit(benchmark::kMillisecond)->UseRealTime();

// ResolveRefs of 10,000 references without a cache over 50 tables of 2,000 entries.
void BM_ResolveRefs(benchmark::State& state) {
  SourceFixture& f = Fixture();
  for (auto _ : state) {
    RefList refs = f.refs;
    Entries entries;
    ResolveRefs(f.state->Languages, refs, entries);
    if (entries.size() != refs.size()) state.SkipWithError("references unresolved");
  }
  state.SetItemsProcessed(state.iterations() * kReferences);
}
BENCHMARK(BM_ResolveRefs)->Unit(benchmark::kMillisecond)->UseRealTime();

// A full draw of the indices alone (PickUnused and MarkUsed), for sources of growing size. The time per index
// (time_per_index) grows with the size, about fourfold from 10,000 to 1,000,000 indices: every draw descends the
// tree that counts the used indices (one step per bit of the size) and adds the index to the set of used ones,
// and both take longer as the tree and the set outgrow the processor's caches.
void BM_PickUnusedFullDraw(benchmark::State& state) {
  SourceFixture& f = Fixture();
  const int total = static_cast<int>(state.range(0));
  for (auto _ : state) {
    EntrySource source(f.state->Sources());
    source.FileCounts = std::vector<int>{total};
    source.OpenSource();
    for (int index = source.PickUnused(); index >= 0; index = source.PickUnused()) source.MarkUsed(index);
    benchmark::DoNotOptimize(source.UsedCount());
  }
  state.SetItemsProcessed(state.iterations() * total);
  state.counters["time_per_index"] =
      benchmark::Counter(total, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PickUnusedFullDraw)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// One draw from a source of 100,000 indices of which 99,990 are used.
void BM_PickUnusedWhenAlmostAllAreUsed(benchmark::State& state) {
  SourceFixture& f = Fixture();
  EntrySource source(f.state->Sources());
  source.FileCounts = std::vector<int>{kBigTableEntries};
  source.OpenSource();
  for (int index = 0; index < kBigTableEntries - 10; ++index) source.MarkUsed(index);
  source.PickUnused();
  for (auto _ : state) benchmark::DoNotOptimize(source.PickUnused());
}
BENCHMARK(BM_PickUnusedWhenAlmostAllAreUsed);

}  // namespace
}  // namespace nalo
