// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a CSV file of 100,000 rows and a KVTML file of 100,000 entries as a new table (read, converted,
// the table written), and exporting a table of 100,000 entries to CSV and to KVTML (the table read, the file
// written). Target: under a second each.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "GeneratedTable.h"
#include "core/interchange/OtherProgramTable.h"

namespace nalo {
namespace {

// Times conversion in both directions over one shared folder of test data. The fixture generates a
// table, reads it back and writes it out as CSV and KVTML, all before the first timed iteration.
// The imports then read those two files, while the exports walk the table itself and write to
// files of their own, so neither side depends on the other having run.
constexpr std::size_t kEntries = 100'000;

class OtherProgramFixture {
 public:
  OtherProgramFixture() {
    if (!folder.WriteTable("source.dat", kEntries)) std::abort();
    Entries entries;
    if (!ReadTable(folder.State().Languages, folder.TablePath("source.dat"), entries).ok) std::abort();
    for (const auto& [path, format] :
         {std::pair{csv, OtherProgramFormat::Csv}, std::pair{kvtml, OtherProgramFormat::Kvtml}})
      if (!WriteOtherProgramFile(path, format, folder.State().Languages, entries)) std::abort();
  }

  // Declared before the two paths because members are initialised in declaration order and both
  // initialisers call folder.Folder().
  bench::BenchFolder folder;
  const std::filesystem::path csv = folder.Folder() / "words.csv";
  const std::filesystem::path kvtml = folder.Folder() / "words.kvtml";
};

// The first call builds the fixture; each benchmark makes that call before its loop, so the setup
// stays out of the figures.
OtherProgramFixture& Fixture() {
  static OtherProgramFixture fixture;
  return fixture;
}

void Import(benchmark::State& state, const std::filesystem::path& file, bool header) {
  OtherProgramFixture& f = Fixture();
  LanguageRegistry& reg = f.folder.State().Languages;
  ClockSeededRandom random(1);
  for (auto _ : state) {
    OtherProgramReadOptions options;
    options.Header = header;
    const OtherProgramImportOutcome outcome = ImportOtherProgramFile(
        reg, random, file, options,
        [](const OtherProgramTable&) {
          return ColumnMapping{0, 1, 2, 3};
        },
        {}, "imported");
    // The count must be exact: one row too many, 100,001, is reported as an error just as a
    // missing one is.
    if (outcome.Status != OtherProgramImportOutcome::Result::Created || outcome.Imported.Count != kEntries)
      state.SkipWithError("import failed");
    // Each iteration has to create the table anew under the same name, so the last one is deleted,
    // with the clock stopped to keep the deletion out of the import's time.
    state.PauseTiming();
    std::filesystem::remove(outcome.TablePath);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kEntries));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}

void BM_ImportCsv(benchmark::State& state) {
  Import(state, Fixture().csv, true);
}
// Measured by the wall clock, so that waiting for the disk counts too.
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportKvtml(benchmark::State& state) {
  Import(state, Fixture().kvtml, false);
}
BENCHMARK(BM_ImportKvtml)->Unit(benchmark::kMillisecond)->UseRealTime();

void Export(benchmark::State& state, OtherProgramFormat format, const char* name) {
  OtherProgramFixture& f = Fixture();
  LanguageRegistry& reg = f.folder.State().Languages;
  const std::filesystem::path target = f.folder.Folder() / name;
  for (auto _ : state) {
    // As export-file does: the table read an entry at a time, as often as the format needs.
    const EntryWalk entries = [&](const std::function<void(const Entry&)>& visit) {
      // A failed read makes the walk answer false.
      return ForEachTableEntry(reg, f.folder.TablePath("source.dat"), visit).ok;
    };
    if (!WriteOtherProgramFile(target, format, reg, entries)) state.SkipWithError("export failed");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kEntries));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(target)));
}

void BM_ExportCsv(benchmark::State& state) {
  Export(state, OtherProgramFormat::Csv, "out.csv");
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportKvtml(benchmark::State& state) {
  Export(state, OtherProgramFormat::Kvtml, "out.kvtml");
}
BENCHMARK(BM_ExportKvtml)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace nalo
