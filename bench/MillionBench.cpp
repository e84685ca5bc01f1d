// SPDX-License-Identifier: GPL-3.0-or-later
// A table of 1,000,000 entries (about 128 MB, generated when the benchmarks start) against the floor: reading
// the file and decoding its texts into one arena, with the entries' identifiers and text ends beside it.
//
// Every figure is the CPU time of the work alone, run in a fresh process: this program started again for one
// piece of work, so that each run starts on a heap as fresh as the program's after its start, whatever ran
// before it, and the growth of the process's resident memory belongs to the work. The counters give the ratios
// that the targets are stated in, each against a figure of the same run:
//   vs_floor      CPU time over the floor's            resident_vs_file  resident growth over the file size
//   vs_lines      `table show --json` over the line form of `table show`
// The MillionUnicode benchmarks do the same with a table of Cyrillic words of two Unicode languages, against the
// floor of that table. Run with --benchmark_filter=Million to measure only these.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ChildProcess.h"
#include "GeneratedTable.h"
#include "HeapCounter.h"
#include "cli/Tool.h"
#include "core/io/SafeFile.h"
#include "core/view/EntryView.h"

namespace {

using namespace nalo;
using bench::Figures;

constexpr std::size_t kEntries = 1'000'000;
constexpr const char* kTable = "million.dat";

// In a measuring process: the folder that the benchmark made, with its table, and the script of its words.
std::filesystem::path gMadeFolder;
bench::Script gScript = bench::Script::Latin;

bench::BenchFolder& FixtureOf(bench::Script script) {
  static std::unique_ptr<bench::BenchFolder> folders[2];
  std::unique_ptr<bench::BenchFolder>& folder = folders[script == bench::Script::Latin ? 0 : 1];
  if (folder) return *folder;
  if (!gMadeFolder.empty()) {
    folder = std::make_unique<bench::BenchFolder>(gMadeFolder, false, script);
  } else {
    folder = std::make_unique<bench::BenchFolder>(script);
    if (!folder->WriteTable(kTable, kEntries)) std::abort();
  }
  return *folder;
}

// The folder of the work at hand.
bench::BenchFolder& Fixture() {
  return FixtureOf(gScript);
}

double FileMB(bench::Script script = bench::Script::Latin) {
  return static_cast<double>(std::filesystem::file_size(FixtureOf(script).TablePath(kTable))) / 1e6;
}

void Nothing() {}

// The floor: the file read as the table reader reads it, a piece at a time, every text decoded into one arena,
// with the identifiers and the end of every text in two arrays sized once.
double ReadAndDecodeIntoArena() {
  FileRecords file(Fixture().TablePath(kTable));
  std::string arena;
  arena.reserve(static_cast<std::size_t>(file.Remaining()));
  std::vector<std::int32_t> ids;
  std::vector<std::uint32_t> textEnds;
  std::size_t count = 0;
  file.ReadRecord([&](ByteReader& in) {
    in.Take(10);
    ReadVarInt(in);
    count = ReadCount(in, 7);
    ReadText(in);
    ReadText(in);
  });
  ids.reserve(3 * count);
  textEnds.reserve(7 * count);
  const std::function<void(ByteReader&)> readEntry = [&](ByteReader& in) {
    const std::size_t arenaSize = arena.size();
    const std::size_t idCount = ids.size();
    const std::size_t endCount = textEnds.size();
    try {
      for (int part = 0; part < 3; ++part) ids.push_back(ReadVarInt(in));
      for (int list = 0; list < 4; ++list) {
        const std::size_t lines = ReadCount(in, 1);
        for (std::size_t i = 0; i < lines; ++i) {
          const std::string_view raw = in.Take(ReadCount(in, 1));
          const std::size_t at = arena.size();
          arena.resize(at + raw.size());
          ScrambleInto(raw, kTableFileKey, arena.data() + at);
          textEnds.push_back(static_cast<std::uint32_t>(arena.size()));
        }
      }
    } catch (const StreamError&) {
      // Read again once the file reader holds more of the file.
      arena.resize(arenaSize);
      ids.resize(idCount);
      textEnds.resize(endCount);
      throw;
    }
  };
  for (std::size_t i = 0; i < count; ++i) file.ReadRecord(readEntry);
  return static_cast<double>(arena.size());
}

// The view of the program's main window, made in the measuring process.
EntryView* gView = nullptr;

void MakeView() {
  ProgramState& state = Fixture().State();
  gView = new EntryView(state.Languages, state.Workspace, state.Random, state.SavedRefs, state.Writers);
}

void MakeViewAndOpen() {
  MakeView();
  gView->OpenTable(kTable);
}

void MakeViewOpenAndSortByLanguage1() {
  MakeViewAndOpen();
  gView->RebuildRows(kSortLanguage1);
}

// An unchanged view is not written at all: one swapped entry sends the whole table back to the disk.
void MakeViewOpenAndChange() {
  MakeViewAndOpen();
  gView->SwapEntryLanguages(gView->ViewEntries[0]);
}

double OpenTable() {
  return gView->OpenTable(kTable).Ok ? static_cast<double>(gView->Rows.Count()) : 0.0;
}

double OpenAndSortByLanguage1() {
  gView->OpenTable(kTable);
  gView->RebuildRows(kSortLanguage1);
  return static_cast<double>(gView->Rows.Count());
}

double SortByLanguage2() {
  gView->RebuildRows(kSortLanguage2);
  return 0;
}

double SortByID() {
  gView->RebuildRows(kSortID);
  return 0;
}

// The heap allocations of the whole write, or -1 when the view wasn't written.
double WriteView() {
  bench::StartHeapCount();
  const bool written = gView->WritePendingChanges().Ok && !gView->Changed();
  const double allocations = static_cast<double>(bench::StopHeapCount().Allocations);
  return written ? allocations : -1;
}

// Saving as one goes: answers the milliseconds that the window waits while the bytes are made, before the
// write on its own thread is waited for; -1 when the view was not written.
double StartWrite() {
  const auto start = std::chrono::steady_clock::now();
  const bool started = gView->StartPendingWrite().Ok;
  const double waited = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return started && gView->FinishBackgroundWrite().Ok && !gView->Changed() ? waited : -1;
}

// `nalo-tool table show`, its output going to /dev/null.
double ShowTable(bool json) {
  std::istringstream in;
  std::ofstream out("/dev/null");
  std::ostringstream err;
  cli::ToolContext ctx(in, out, err, Fixture().Folder());
  std::vector<std::string> args = {"--home", Fixture().Folder().string(), "table", "show", "English", "German", kTable};
  if (json) args.push_back("--json");
  return cli::RunTool(args, ctx);
}

// The pieces of work that a fresh process measures, each with what it needs made first.
// The script of the words of each measurement's table.
std::map<std::string, bench::Script>& Scripts() {
  static std::map<std::string, bench::Script> scripts;
  return scripts;
}

bench::Script ScriptOf(const char* name) {
  const auto found = Scripts().find(name);
  return found == Scripts().end() ? bench::Script::Latin : found->second;
}

bool AddMillionMeasurement(const char* name, void (*prepare)(), double (*work)(),
                           bench::Script script = bench::Script::Latin) {
  Scripts()[name] = script;
  return bench::AddMeasurement({name,
                                [prepare, script](const std::filesystem::path& folder) {
                                  gMadeFolder = folder;
                                  gScript = script;
                                  prepare();
                                },
                                work});
}
[[maybe_unused]] const bool kMeasurementsAdded =
    AddMillionMeasurement("floor", Nothing, ReadAndDecodeIntoArena) &&
    AddMillionMeasurement("open", MakeView, OpenTable) &&
    AddMillionMeasurement("open-sort", MakeView, OpenAndSortByLanguage1) &&
    AddMillionMeasurement("header-click", MakeViewOpenAndSortByLanguage1, SortByLanguage2) &&
    AddMillionMeasurement("header-click-id", MakeViewOpenAndSortByLanguage1, SortByID) &&
    AddMillionMeasurement("write-view", MakeViewOpenAndChange, WriteView) &&
    AddMillionMeasurement("start-write", MakeViewOpenAndChange, StartWrite) &&
    AddMillionMeasurement("show-lines", Nothing, [] { return ShowTable(false); }) &&
    AddMillionMeasurement("show-json", Nothing, [] { return ShowTable(true); }) &&
    AddMillionMeasurement("unicode-floor", Nothing, ReadAndDecodeIntoArena, bench::Script::Cyrillic) &&
    AddMillionMeasurement("unicode-open", MakeView, OpenTable, bench::Script::Cyrillic) &&
    AddMillionMeasurement("unicode-open-sort", MakeView, OpenAndSortByLanguage1, bench::Script::Cyrillic);

// The folder of the table of the measurement's script; it exists before the process starts.
const std::filesystem::path& FolderOf(const char* name) {
  return FixtureOf(ScriptOf(name)).Folder();
}

// Measures the work of that name in a fresh process, once per iteration, and answers the fastest run.
Figures MeasureBest(benchmark::State& state, const char* name) {
  return bench::MeasureBest(state, name, FolderOf(name));
}

// The figures of one run of the work of that name.
Figures MeasureInFreshProcess(const char* name) {
  return bench::MeasureInChild(name, FolderOf(name));
}

// The floors of this run, of the table of each script.
double gFloorSeconds[2] = {0, 0};

const char* FloorOf(bench::Script script) {
  return script == bench::Script::Latin ? "floor" : "unicode-floor";
}

void MeasureFloor(benchmark::State& state, bench::Script script) {
  const Figures best = MeasureBest(state, FloorOf(script));
  gFloorSeconds[script == bench::Script::Latin ? 0 : 1] = best.CpuSeconds;
  state.counters["arena_MB"] = best.Extra / 1e6;
  state.counters["file_MB"] = FileMB(script);
}

void BM_MillionFloorReadAndDecode(benchmark::State& state) {
  MeasureFloor(state, bench::Script::Latin);
}
BENCHMARK(BM_MillionFloorReadAndDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of this run, measured now when its benchmark was filtered out.
double FloorSeconds(bench::Script script) {
  double& floor = gFloorSeconds[script == bench::Script::Latin ? 0 : 1];
  if (floor == 0) {
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < 3; ++i) best = std::min(best, MeasureInFreshProcess(FloorOf(script)).CpuSeconds);
    floor = best;
  }
  return floor;
}

void ReportAgainstFloorAndFile(benchmark::State& state, const Figures& best,
                               bench::Script script = bench::Script::Latin) {
  state.counters["vs_floor"] = best.CpuSeconds / FloorSeconds(script);
  state.counters["resident_MB"] = best.ResidentMB;
  state.counters["resident_vs_file"] = best.ResidentMB / FileMB(script);
}

// Opening the table as the Open command does: the entries read into the view and shown sorted by identifier.
void BM_MillionOpenTable(benchmark::State& state) {
  const Figures best = MeasureBest(state, "open");
  ReportAgainstFloorAndFile(state, best);
  state.counters["rows"] = best.Extra;
}
BENCHMARK(BM_MillionOpenTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening it and sorting it by language 1: two rows per entry.
void BM_MillionOpenAndSortByLanguage1(benchmark::State& state) {
  const Figures best = MeasureBest(state, "open-sort");
  ReportAgainstFloorAndFile(state, best);
  state.counters["rows"] = best.Extra;
}
BENCHMARK(BM_MillionOpenAndSortByLanguage1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A click on the header of language 2 while the list is sorted by language 1: 2,000,000 rows made and sorted.
void BM_MillionHeaderClick(benchmark::State& state) {
  MeasureBest(state, "header-click");
}
BENCHMARK(BM_MillionHeaderClick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A click on the identifier header: one row per entry.
void BM_MillionHeaderClickID(benchmark::State& state) {
  MeasureBest(state, "header-click-id");
}
BENCHMARK(BM_MillionHeaderClickID)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Writing the view back as closing a changed view, and saving it soon after a change, do; allocations_per_entry
// counts the heap allocations of the whole write over the entries written, wall_ms the time that the window
// waits for it, the flush to the disk included.
void BM_MillionWriteView(benchmark::State& state) {
  const Figures best = MeasureBest(state, "write-view");
  if (best.Extra < 0) state.SkipWithError("the view was not written");
  state.counters["allocations_per_entry"] = best.Extra / kEntries;
  state.counters["wall_ms"] = best.WallSeconds * 1e3;
}
BENCHMARK(BM_MillionWriteView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same write as saving as one goes makes it: window_wait_ms is the part on the window's thread.
void BM_MillionStartWrite(benchmark::State& state) {
  const Figures best = MeasureBest(state, "start-write");
  if (best.Extra < 0) state.SkipWithError("the view was not written");
  state.counters["window_wait_ms"] = best.Extra;
  state.counters["wall_ms"] = best.WallSeconds * 1e3;
}
BENCHMARK(BM_MillionStartWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of the table of Cyrillic words: its file, about 1.7 times the size of the other.
void BM_MillionUnicodeFloorReadAndDecode(benchmark::State& state) {
  MeasureFloor(state, bench::Script::Cyrillic);
}
BENCHMARK(BM_MillionUnicodeFloorReadAndDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MillionUnicodeOpenTable(benchmark::State& state) {
  const Figures best = MeasureBest(state, "unicode-open");
  ReportAgainstFloorAndFile(state, best, bench::Script::Cyrillic);
  state.counters["rows"] = best.Extra;
}
BENCHMARK(BM_MillionUnicodeOpenTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Sorted by the Cyrillic alphabet of a Unicode language: every key made of the characters' ranks.
void BM_MillionUnicodeOpenAndSortByLanguage1(benchmark::State& state) {
  const Figures best = MeasureBest(state, "unicode-open-sort");
  ReportAgainstFloorAndFile(state, best, bench::Script::Cyrillic);
  state.counters["rows"] = best.Extra;
}
BENCHMARK(BM_MillionUnicodeOpenAndSortByLanguage1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

double gLinesSeconds = 0;

void BM_MillionShowTableLines(benchmark::State& state) {
  const Figures best = MeasureBest(state, "show-lines");
  gLinesSeconds = best.CpuSeconds;
  state.counters["peak_resident_MB"] = best.PeakMB;
  if (best.Extra != 0) state.SkipWithError("table show failed");
}
BENCHMARK(BM_MillionShowTableLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MillionShowTableJson(benchmark::State& state) {
  const Figures best = MeasureBest(state, "show-json");
  if (gLinesSeconds == 0) gLinesSeconds = MeasureInFreshProcess("show-lines").CpuSeconds;
  state.counters["vs_lines"] = best.CpuSeconds / gLinesSeconds;
  state.counters["peak_resident_MB"] = best.PeakMB;
  if (best.Extra != 0) state.SkipWithError("table show --json failed");
}
BENCHMARK(BM_MillionShowTableJson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
