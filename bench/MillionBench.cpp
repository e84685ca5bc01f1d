// A table of 1,000,000 entries (about 128 MB, generated when the benchmarks start) against the floor: reading
// the file and decoding its texts into one arena, with the entries' identifiers and text ends beside it.
//
// Every figure is the CPU time of the work alone, run in a fresh process: this program started again for one
// piece of work, so that each run starts on a heap as fresh as the program's after its start, whatever ran
// before it, and the growth of the process's resident memory belongs to the work. The counters give the ratios
// that the targets are stated in, each against a figure of the same run:
//   vs_floor      CPU time over the floor's            resident_vs_file  resident growth over the file size
//   vs_lines      `table show --json` over the line form of `table show`
// Run with --benchmark_filter=Million to measure only these.
#include "MillionBench.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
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

// In a measuring process: the folder that the benchmark made, with its table.
std::filesystem::path gMadeFolder;

bench::BenchFolder& Fixture() {
  static const std::unique_ptr<bench::BenchFolder> folder = [] {
    if (!gMadeFolder.empty()) return std::make_unique<bench::BenchFolder>(gMadeFolder);
    auto made = std::make_unique<bench::BenchFolder>();
    if (!made->WriteTable(kTable, kEntries)) std::abort();
    return made;
  }();
  return *folder;
}

double FileMB() {
  return static_cast<double>(std::filesystem::file_size(Fixture().TablePath(kTable))) / 1e6;
}

// The pipe end on which a measuring process answers its figures.
constexpr int kFiguresFd = 3;
constexpr std::string_view kMeasureSwitch = "--measure";

// Starts this program again to measure the work of that name (kMeasurements) and answers its figures.
Figures MeasureInFreshProcess(const char* name) {
  Fixture();  // the table exists before the process starts
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string folder = Fixture().Folder().string();
  const std::string measure(kMeasureSwitch);
  char* const argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(measure.c_str()), const_cast<char*>(name),
                        const_cast<char*>(folder.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kFiguresFd);
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  Figures figures;
  const bool complete = spawned == 0 && ::read(pipeFds[0], &figures, sizeof figures) == sizeof figures;
  ::close(pipeFds[0]);
  int status = 0;
  if (spawned == 0) ::waitpid(child, &status, 0);
  return complete ? figures : Figures{};
}

// Runs the measurement once per iteration and answers the fastest run: the one least disturbed by the rest of
// the machine.
Figures MeasureBest(benchmark::State& state, const char* name) {
  Figures best;
  best.CpuSeconds = std::numeric_limits<double>::max();
  for (auto _ : state) {
    const Figures figures = MeasureInFreshProcess(name);
    state.SetIterationTime(figures.CpuSeconds);
    if (figures.CpuSeconds < best.CpuSeconds) best = figures;
  }
  state.counters["cpu_s"] = best.CpuSeconds;
  return best;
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
struct Measurement {
  const char* Name;
  void (*Prepare)();
  double (*Work)();
};
constexpr Measurement kMeasurements[] = {
    {"floor", Nothing, ReadAndDecodeIntoArena},
    {"open", MakeView, OpenTable},
    {"open-sort", MakeView, OpenAndSortByLanguage1},
    {"header-click", MakeViewOpenAndSortByLanguage1, SortByLanguage2},
    {"header-click-id", MakeViewOpenAndSortByLanguage1, SortByID},
    {"write-view", MakeViewOpenAndChange, WriteView},
    {"start-write", MakeViewOpenAndChange, StartWrite},
    {"show-lines", Nothing, [] { return ShowTable(false); }},
    {"show-json", Nothing, [] { return ShowTable(true); }},
};

double gFloorSeconds = 0;

void BM_MillionFloorReadAndDecode(benchmark::State& state) {
  const Figures best = MeasureBest(state, "floor");
  gFloorSeconds = best.CpuSeconds;
  state.counters["arena_MB"] = best.Extra / 1e6;
  state.counters["file_MB"] = FileMB();
}
BENCHMARK(BM_MillionFloorReadAndDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of this run, measured now when its benchmark was filtered out.
double FloorSeconds() {
  if (gFloorSeconds == 0) {
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < 3; ++i) best = std::min(best, MeasureInFreshProcess("floor").CpuSeconds);
    gFloorSeconds = best;
  }
  return gFloorSeconds;
}

void ReportAgainstFloorAndFile(benchmark::State& state, const Figures& best) {
  state.counters["vs_floor"] = best.CpuSeconds / FloorSeconds();
  state.counters["resident_MB"] = best.ResidentMB;
  state.counters["resident_vs_file"] = best.ResidentMB / FileMB();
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

namespace nalo::bench {

std::optional<int> RunMillionMeasurement(int argc, char** argv) {
  if (argc != 4 || argv[1] != kMeasureSwitch) return std::nullopt;
  const std::string_view name = argv[2];
  const auto measurement = std::find_if(std::begin(kMeasurements), std::end(kMeasurements),
                                        [name](const Measurement& m) { return m.Name == name; });
  if (measurement == std::end(kMeasurements)) return 2;
  gMadeFolder = argv[3];
  measurement->Prepare();
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  const double rss = StatusMB("VmRSS");
  const double cpu = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  Figures figures;
  figures.Extra = measurement->Work();
  figures.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  figures.CpuSeconds = CpuSeconds() - cpu;
  figures.ResidentMB = StatusMB("VmRSS") - rss;
  figures.PeakMB = StatusMB("VmHWM") - rss;
  return ::write(kFiguresFd, &figures, sizeof figures) == sizeof figures ? 0 : 2;
}

}  // namespace nalo::bench
