// SPDX-License-Identifier: GPL-3.0-or-later
// A test of a table of 1,000,000 entries, and the memory of the tool's verbs over it against a table of 100,000
// (both generated when these benchmarks start). Every figure is measured in this program started again for the
// work (ChildProcess.h), the best of three runs, and stated against another figure of the same run:
//   open          the test's source reading the table, which a test must hold: CPU time and resident growth
//   start         loading a test of all entries (the stored profile's defaults) and making its first question:
//                 beyond_open_s and beyond_open_MB are what it takes more than open, vs_open its ratio to open
//   first wrong   judging a wrong typed answer of that test, which looks through the pair: vs_open
//   question      making the next question of that test, and of a test of 100 questions with offered answers
//   verbs         the peak resident growth of `source entries`, `search`, `export` and `test` (100 wrong
//                 answers) at 1,000,000 entries (peak_1M_MB) over the one at 100,000 (vs_100k); `test`, which
//                 must hold the table, also beyond it (beyond_table_MB)
//   files         the same for `export-file` and for `import-file` of what it wrote, in each format, with the
//                 size of the file at 1,000,000 entries (file_1M_MB)
// Run with --benchmark_filter=MillionTest to measure only these.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GeneratedTable.h"
#include "cli/Tool.h"
#include "core/training/TestSession.h"

namespace {

using namespace nalo;
using bench::Figures;

constexpr const char* kTable = "table.dat";

bench::BenchFolder& Folder(std::size_t entries) {
  static bench::BenchFolder million;
  static bench::BenchFolder hundredThousand;
  static const bool written = million.WriteTable(kTable, 1'000'000) && hundredThousand.WriteTable(kTable, 100'000);
  (void)written;
  return entries == 1'000'000 ? million : hundredThousand;
}

bench::BenchFolder& Million() {
  return Folder(1'000'000);
}

// The table of the test and four more tables of 1,000,000 entries each that the test doesn't hold.
constexpr int kUnheldTables = 4;
bench::BenchFolder& WithUnheldTables() {
  static bench::BenchFolder folder;
  static const bool written = [] {
    for (int t = 0; t <= kUnheldTables; ++t)
      if (!folder.WriteTable("t" + std::to_string(t) + ".dat", 1'000'000, 7 + static_cast<unsigned>(t))) return false;
    return true;
  }();
  (void)written;
  return folder;
}

// In a measuring child: the folder that the benchmark made, with its table.
bench::BenchFolder* gMade = nullptr;

void UseFolder(const std::filesystem::path& folder) {
  gMade = new bench::BenchFolder(folder);  // kept for the child's life
}

// The source of a test of all tables, counted and open as the main window hands it over.
void OpenAllFiles(TestProfile& profile) {
  profile.EntrySource.SetAllFiles();
  profile.EntrySource.CountEntries();
  profile.EntrySource.OpenSource();
}

double ReadAsTheTestSourceDoes() {
  ProgramState& state = gMade->State();
  TestProfile profile(state.Sources());
  OpenAllFiles(profile);
  auto* source = new EntrySource(state.Sources());  // kept, as a test keeps it
  source->Assign(profile.EntrySource);
  return source->HeldEntryAt(0) ? 1 : 0;
}

// The test made in the child by the preparation of a measurement, and kept for its work.
TestSession* gSession = nullptr;
TestProfile* gProfile = nullptr;

double StartTest(const std::function<void(TestProfile&)>& set) {
  ProgramState& state = gMade->State();
  gProfile = new TestProfile(state.Sources());
  set(*gProfile);
  OpenAllFiles(*gProfile);
  gSession = new TestSession(state.Sources(), *gProfile);
  return gSession->LoadQuestions() ? gSession->QuestionCount() : 0;
}

double StartDefaultTest() {
  return StartTest([](TestProfile&) {});
}

// A test of the first table alone, whose pair holds the others too.
void StartTestOfOneTable(const std::filesystem::path& folder) {
  UseFolder(folder);
  ProgramState& state = gMade->State();
  gProfile = new TestProfile(state.Sources());
  gProfile->EntrySource.SetSelectedFiles("t0.dat");
  gProfile->EntrySource.CountEntries();
  gProfile->EntrySource.OpenSource();
  gSession = new TestSession(state.Sources(), *gProfile);
  if (!gSession->LoadQuestions()) std::abort();
}

// A test of 100 questions, each with confirm or multiple-choice answers.
void StartOfferedTest() {
  StartTest([](TestProfile& profile) {
    profile.AllEntries = false;
    profile.QuestionCount = 100;
    profile.TypeAnswers = false;
    profile.ConfirmAnswers = profile.MultipleChoice = true;
  });
}

// Making each of the next questions.
double NextQuestions(int count) {
  for (int i = 0; i < count && !gSession->AtEnd(); ++i) gSession->NextQuestion();
  return count;
}

constexpr int kNextQuestions = 10'000;
constexpr int kOfferedQuestions = 10;
constexpr int kWrongAnswers = 100;

// The work that the window does while the user reads, all of it.
void PrepareAll() {
  while (gSession->PrepareAhead()) {
  }
}

// Wrong answers to the next questions, each judged and the next question made.
double WrongAnswers(int count) {
  int judged = 0;
  for (; judged < count && !gSession->AtEnd(); ++judged) {
    if (gSession->CheckAnswer("no such answer").Verdict != Verdict::Wrong) return -1;
    gSession->NextQuestion();
  }
  return judged;
}

// nalo-tool with args after --home FOLDER, its output going to /dev/null.
double RunVerb(std::vector<std::string> args, const std::string& input = {}) {
  std::istringstream in(input);
  std::ofstream out("/dev/null");
  std::ostringstream err;
  cli::ToolContext ctx(in, out, err, gMade->Folder());
  args.insert(args.begin(), {"--home", gMade->Folder().string()});
  return cli::RunTool(args, ctx);
}

std::string HundredWrongAnswers() {
  std::string answers;
  for (int i = 0; i < 100; ++i) answers += "no such answer\n";
  return answers;
}

void Nothing(const std::filesystem::path& folder) {
  UseFolder(folder);
}

void StartDefault(const std::filesystem::path& folder) {
  UseFolder(folder);
  StartDefaultTest();
}

// The file of another program that export-file writes of the table, by its extension.
std::filesystem::path OtherProgramFile(const std::string& extension) {
  return gMade->Folder() / ("table." + extension);
}

// export-file of the table into the file of the extension's format, and import-file of that file into a new
// table, which goes again once measured.
bool AddFileVerbMeasurements(const std::string& extension) {
  return bench::AddMeasurement(
             {"verb-export-file-" + extension, Nothing,
              [extension] {
                return RunVerb({"export-file", "English", "German", "table", OtherProgramFile(extension).string()});
              }}) &&
         bench::AddMeasurement({"verb-import-file-" + extension, Nothing, [extension] {
                                  const double status = RunVerb({"import-file", "English", "German", "imported",
                                                                 OtherProgramFile(extension).string()});
                                  std::filesystem::remove(gMade->TablePath("imported.dat"));
                                  return status;
                                }});
}

[[maybe_unused]] const bool kMeasurementsAdded =
    bench::AddMeasurement({"test-open", Nothing, ReadAsTheTestSourceDoes}) &&
    bench::AddMeasurement({"test-start", Nothing, StartDefaultTest}) &&
    bench::AddMeasurement(
        {"test-first-wrong", StartDefault,
         [] { return static_cast<double>(gSession->CheckAnswer("no such answer").Verdict == Verdict::Wrong); }}) &&
    bench::AddMeasurement({"test-next-question", StartDefault, [] { return NextQuestions(kNextQuestions); }}) &&
    bench::AddMeasurement({"test-prepare", StartDefault,
                           [] {
                             PrepareAll();
                             return 1.0;
                           }}) &&
    bench::AddMeasurement({"test-later-wrong",
                           [](const std::filesystem::path& folder) {
                             StartDefault(folder);
                             WrongAnswers(1);
                           },
                           [] { return WrongAnswers(kWrongAnswers); }}) &&
    bench::AddMeasurement({"test-later-wrong-prepared",
                           [](const std::filesystem::path& folder) {
                             StartDefault(folder);
                             PrepareAll();
                           },
                           [] { return WrongAnswers(kWrongAnswers); }}) &&
    bench::AddMeasurement({"unheld-first-wrong", StartTestOfOneTable, [] { return WrongAnswers(1); }}) &&
    bench::AddMeasurement({"unheld-prepare", StartTestOfOneTable,
                           [] {
                             PrepareAll();
                             return 1.0;
                           }}) &&
    bench::AddMeasurement({"unheld-later-wrong-prepared",
                           [](const std::filesystem::path& folder) {
                             StartTestOfOneTable(folder);
                             PrepareAll();
                           },
                           [] { return WrongAnswers(kWrongAnswers); }}) &&
    bench::AddMeasurement({"test-next-offered-question-prepared",
                           [](const std::filesystem::path& folder) {
                             UseFolder(folder);
                             StartOfferedTest();
                             PrepareAll();
                           },
                           [] { return NextQuestions(kOfferedQuestions); }}) &&
    bench::AddMeasurement({"test-next-offered-question",
                           [](const std::filesystem::path& folder) {
                             UseFolder(folder);
                             StartOfferedTest();
                           },
                           [] { return NextQuestions(kOfferedQuestions); }}) &&
    bench::AddMeasurement({"verb-source-entries", Nothing,
                           [] {
                             return RunVerb({"source", "entries", "English", "German", "all"});
                           }}) &&
    // The generated words hold no digits: every entry is looked at, none is a hit.
    bench::AddMeasurement({"verb-search", Nothing,
                           [] {
                             return RunVerb({"search", "English", "German", "word9", "all"});
                           }}) &&
    bench::AddMeasurement(
        {"verb-export", Nothing,
         [] {
           return RunVerb({"export", "English", "German", "table", (gMade->Folder() / "table.nalox").string()});
         }}) &&
    bench::AddMeasurement({"verb-test", Nothing,
                           [] {
                             return RunVerb({"test", "English", "German", "--seed", "1"}, HundredWrongAnswers());
                           }}) &&
    AddFileVerbMeasurements("csv") && AddFileVerbMeasurements("tsv") && AddFileVerbMeasurements("txt") &&
    AddFileVerbMeasurements("kvtml");

Figures MeasureBest(benchmark::State& state, const char* name) {
  return bench::MeasureBest(state, name, Million().Folder());
}

Figures gOpen;

const Figures& Open() {
  if (gOpen.CpuSeconds == 0) {
    gOpen.CpuSeconds = std::numeric_limits<double>::max();
    for (int i = 0; i < 3; ++i) {
      const Figures figures = bench::MeasureInChild("test-open", Million().Folder());
      if (figures.CpuSeconds < gOpen.CpuSeconds) gOpen = figures;
    }
  }
  return gOpen;
}

void BM_MillionTestStart(benchmark::State& state) {
  const Figures best = MeasureBest(state, "test-start");
  const Figures& open = Open();
  state.counters["questions"] = best.Extra;
  state.counters["open_s"] = open.CpuSeconds;
  state.counters["open_MB"] = open.ResidentMB;
  state.counters["beyond_open_s"] = best.CpuSeconds - open.CpuSeconds;
  state.counters["beyond_open_MB"] = best.ResidentMB - open.ResidentMB;
  state.counters["peak_beyond_open_MB"] = best.PeakMB - open.PeakMB;
  state.counters["vs_open"] = best.CpuSeconds / open.CpuSeconds;
}
BENCHMARK(BM_MillionTestStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MillionTestFirstWrongAnswer(benchmark::State& state) {
  const Figures best = MeasureBest(state, "test-first-wrong");
  state.counters["vs_open"] = best.CpuSeconds / Open().CpuSeconds;
  if (best.Extra != 1) state.SkipWithError("the answer was not judged wrong");
}
BENCHMARK(BM_MillionTestFirstWrongAnswer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MillionTestNextQuestion(benchmark::State& state) {
  const Figures best = MeasureBest(state, "test-next-question");
  state.counters["per_question_ms"] = best.CpuSeconds * 1000 / kNextQuestions;
}
BENCHMARK(BM_MillionTestNextQuestion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Confirm and multiple-choice questions find what counts as right in the whole pair when they come.
void BM_MillionTestNextOfferedQuestion(benchmark::State& state) {
  const Figures best = MeasureBest(state, "test-next-offered-question");
  state.counters["per_question_ms"] = best.CpuSeconds * 1000 / kOfferedQuestions;
  state.counters["vs_open"] = best.CpuSeconds / kOfferedQuestions / Open().CpuSeconds;
}
BENCHMARK(BM_MillionTestNextOfferedQuestion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The work done while the user reads: the index of the pair's entries, all of it.
void BM_MillionTestPrepare(benchmark::State& state) {
  const Figures best = MeasureBest(state, "test-prepare");
  state.counters["resident_MB"] = best.ResidentMB;
  state.counters["peak_MB"] = best.PeakMB;
  state.counters["vs_open"] = best.CpuSeconds / Open().CpuSeconds;
}
BENCHMARK(BM_MillionTestPrepare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Every later wrong answer, with nothing prepared while the user read (as nalo-tool test answers) and with
// the index complete (as the window answers after a moment of reading).
void BM_MillionTestLaterWrongAnswer(benchmark::State& state) {
  const Figures best = MeasureBest(state, "test-later-wrong");
  state.counters["per_answer_ms"] = best.CpuSeconds * 1000 / kWrongAnswers;
  const Figures prepared = bench::MeasureInChild("test-later-wrong-prepared", Million().Folder());
  state.counters["prepared_per_answer_ms"] = prepared.CpuSeconds * 1000 / kWrongAnswers;
  if (best.Extra != kWrongAnswers || prepared.Extra != kWrongAnswers) state.SkipWithError("an answer was right");
}
BENCHMARK(BM_MillionTestLaterWrongAnswer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A wrong answer to a test of one table whose pair has four more tables of a million entries, which the
// test doesn't hold: the first one walks them all, reading each file; once the index is made (prepare_s,
// prepare_MB), every wrong answer reads only a few entries of them again.
void BM_MillionTestUnheldTables(benchmark::State& state) {
  const std::filesystem::path& folder = WithUnheldTables().Folder();
  const Figures first = bench::MeasureBest(state, "unheld-first-wrong", folder);
  const Figures prepare = bench::MeasureInChild("unheld-prepare", folder);
  const Figures later = bench::MeasureInChild("unheld-later-wrong-prepared", folder);
  state.counters["first_wrong_ms"] = first.CpuSeconds * 1000;
  state.counters["prepare_s"] = prepare.CpuSeconds;
  state.counters["prepare_MB"] = prepare.ResidentMB;
  state.counters["prepared_per_answer_ms"] = later.CpuSeconds * 1000 / kWrongAnswers;
  if (first.Extra != 1 || later.Extra != kWrongAnswers) state.SkipWithError("an answer was right");
}
BENCHMARK(BM_MillionTestUnheldTables)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MillionTestNextOfferedQuestionPrepared(benchmark::State& state) {
  const Figures best = MeasureBest(state, "test-next-offered-question-prepared");
  state.counters["per_question_ms"] = best.CpuSeconds * 1000 / kOfferedQuestions;
}
BENCHMARK(BM_MillionTestNextOfferedQuestionPrepared)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The peak of the verb measured at 1,000,000 entries (the best of the iterations) and at 100,000.
void MeasureVerbPeaks(benchmark::State& state, const char* name) {
  const auto peak = [&](std::size_t entries) { return bench::MeasureInChild(name, Folder(entries).Folder()); };
  Figures best;
  best.PeakMB = std::numeric_limits<double>::max();
  for (auto _ : state) {
    const Figures figures = peak(1'000'000);
    state.SetIterationTime(figures.CpuSeconds);
    if (figures.PeakMB < best.PeakMB) best = figures;
  }
  double small = std::numeric_limits<double>::max();
  for (int i = 0; i < 3; ++i) small = std::min(small, peak(100'000).PeakMB);
  state.counters["peak_1M_MB"] = best.PeakMB;
  state.counters["peak_100k_MB"] = small;
  state.counters["vs_100k"] = best.PeakMB / small;
  state.counters["status"] = best.Extra;
}

void BM_MillionTestVerbSourceEntries(benchmark::State& state) {
  MeasureVerbPeaks(state, "verb-source-entries");
}
BENCHMARK(BM_MillionTestVerbSourceEntries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MillionTestVerbSearch(benchmark::State& state) {
  MeasureVerbPeaks(state, "verb-search");
}
BENCHMARK(BM_MillionTestVerbSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MillionTestVerbExport(benchmark::State& state) {
  MeasureVerbPeaks(state, "verb-export");
}
BENCHMARK(BM_MillionTestVerbExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// export-file and then import-file at 1,000,000 entries (the best of the iterations) and at 100,000; the
// export of each size is imported before the next export overwrites it.
void MeasureFileVerbPeaks(benchmark::State& state, const std::string& extension) {
  const auto measure = [&](const char* verb, std::size_t entries) {
    return bench::MeasureInChild(std::string(verb) + extension, Folder(entries).Folder());
  };
  Figures bestExport, bestImport;
  bestExport.PeakMB = bestImport.PeakMB = std::numeric_limits<double>::max();
  for (auto _ : state) {
    const Figures exported = measure("verb-export-file-", 1'000'000);
    const Figures imported = measure("verb-import-file-", 1'000'000);
    state.SetIterationTime(exported.CpuSeconds + imported.CpuSeconds);
    if (exported.PeakMB < bestExport.PeakMB) bestExport = exported;
    if (imported.PeakMB < bestImport.PeakMB) bestImport = imported;
  }
  const double fileMB =
      static_cast<double>(std::filesystem::file_size(Folder(1'000'000).Folder() / ("table." + extension))) / 1e6;
  double smallExport = std::numeric_limits<double>::max(), smallImport = smallExport;
  for (int i = 0; i < 3; ++i) {
    smallExport = std::min(smallExport, measure("verb-export-file-", 100'000).PeakMB);
    smallImport = std::min(smallImport, measure("verb-import-file-", 100'000).PeakMB);
  }
  state.counters["export_peak_1M_MB"] = bestExport.PeakMB;
  state.counters["export_vs_100k"] = bestExport.PeakMB / smallExport;
  state.counters["export_s"] = bestExport.CpuSeconds;
  state.counters["import_peak_1M_MB"] = bestImport.PeakMB;
  state.counters["import_vs_100k"] = bestImport.PeakMB / smallImport;
  state.counters["import_s"] = bestImport.CpuSeconds;
  state.counters["file_1M_MB"] = fileMB;
  state.counters["status"] = bestExport.Extra + bestImport.Extra;
}

void BM_MillionTestVerbFilesCsv(benchmark::State& state) {
  MeasureFileVerbPeaks(state, "csv");
}
BENCHMARK(BM_MillionTestVerbFilesCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MillionTestVerbFilesTsv(benchmark::State& state) {
  MeasureFileVerbPeaks(state, "tsv");
}
BENCHMARK(BM_MillionTestVerbFilesTsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MillionTestVerbFilesFlashcardText(benchmark::State& state) {
  MeasureFileVerbPeaks(state, "txt");
}
BENCHMARK(BM_MillionTestVerbFilesFlashcardText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MillionTestVerbFilesKvtml(benchmark::State& state) {
  MeasureFileVerbPeaks(state, "kvtml");
}
BENCHMARK(BM_MillionTestVerbFilesKvtml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MillionTestVerbTest(benchmark::State& state) {
  MeasureVerbPeaks(state, "verb-test");
  state.counters["beyond_table_MB"] = state.counters["peak_1M_MB"] - Open().ResidentMB;
}
BENCHMARK(BM_MillionTestVerbTest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
