// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing a table of 100,000 entries (two expressions and one description line per side), and the
// peak of heap memory while a table is read, relative to the entries it yields.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <cstdlib>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "HeapCounter.h"
#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/TableFile.h"

namespace nalo {
namespace {

constexpr int kEntries = 100'000;

// A program folder with the pair (English, German) and one table of kEntries entries.
class TableFixture {
 public:
  TableFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nalo-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    reg = std::make_unique<LanguageRegistry>(folder_);
    Language& english = reg->NewLanguage();
    english.Name = "English";
    Language& german = reg->NewLanguage();
    german.Name = "German";
    reg->Language1 = &english;
    reg->Language2 = &german;
    ClockSeededRandom random(1);
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
      Entry& entry = entries.emplace_back(random);
      const std::string n = std::to_string(i);
      entry.SetLines(EntryField::Expressions1, {"{to} walk" + n, "(go|walk) away " + n});
      entry.SetLines(EntryField::Expressions2, {"spazieren " + n, "[weg]gehen " + n});
      entry.SetLines(EntryField::Description1, {"a common verb of motion, entry " + n});
      entry.SetLines(EntryField::Description2, {"ein Verb der Bewegung " + n});
    }
    path = folder_ / "table.dat";
    if (!WriteTable(*reg, path, entries, false)) std::abort();
  }
  ~TableFixture() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::unique_ptr<LanguageRegistry> reg;
  Entries entries;
  std::filesystem::path path;

 private:
  std::filesystem::path folder_;
};

TableFixture& Fixture() {
  static TableFixture fixture;
  return fixture;
}

void BM_WriteTable(benchmark::State& state) {
  TableFixture& f = Fixture();
  const std::filesystem::path target = f.path.parent_path() / "written.dat";
  for (auto _ : state)
    if (!WriteTable(*f.reg, target, f.entries, false)) state.SkipWithError("write failed");
  state.SetItemsProcessed(state.iterations() * kEntries);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(target)));
}
// Wall time, including making the new file durable before it replaces the old one.
BENCHMARK(BM_WriteTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadTable(benchmark::State& state) {
  TableFixture& f = Fixture();
  for (auto _ : state) {
    Entries list;
    if (!ReadTable(*f.reg, f.path, list).ok || list.size() != kEntries) state.SkipWithError("read failed");
    // Freeing the entries is the caller's work, not the reader's.
    state.PauseTiming();
    list = Entries();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(f.path)));
}
// Wall time: the disk is part of the work.
BENCHMARK(BM_ReadTable)->Unit(benchmark::kMillisecond)->UseRealTime();

// peak_ratio: the most heap bytes alive at once during ReadTable, over the heap bytes of the entries it
// yields (both as malloc's usable sizes, so its rounding counts too).
void BM_ReadTablePeakMemory(benchmark::State& state) {
  TableFixture& f = Fixture();
  double ratio = 0;
  double entryBytes = 0;
  for (auto _ : state) {
    Entries list;
    bench::StartHeapCount();
    ReadTable(*f.reg, f.path, list);
    const bench::HeapCount heap = bench::StopHeapCount();
    entryBytes = static_cast<double>(heap.LiveBytes);
    ratio = static_cast<double>(heap.PeakBytes) / entryBytes;
  }
  state.counters["peak_ratio"] = ratio;
  state.counters["entries_MB"] = entryBytes / 1e6;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(f.path)) / 1e6;
}
BENCHMARK(BM_ReadTablePeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nalo
