// SPDX-License-Identifier: GPL-3.0-or-later
// Loading tests as the test window does, and judging a wrong typed answer, over a pair of 100,000 entries in 50
// tables whose expressions look like vocabulary: made-up words, optional parts, alternatives and notes. And
// the first wrong answer over a phrasebook, whose questions all begin alike.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "BenchPair.h"
#include "ChildProcess.h"
#include "GeneratedTable.h"
#include "core/ProgramState.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/training/TestSession.h"

namespace nalo {
namespace {
namespace fs = std::filesystem;

constexpr int kTables = 50;
constexpr int kTableEntries = 2'000;
constexpr int kQuestions = 10'000;

const char* const kSyllables[] = {"ka", "lo", "mi", "ne", "ru", "sa",  "te",  "vo", "ba", "di", "fu", "ge", "hi", "jo",
                                  "ku", "la", "me", "ni", "po", "qui", "ra",  "se", "to", "un", "ve", "wa", "xe", "yo",
                                  "zu", "ar", "el", "in", "or", "ur",  "sch", "ch", "st", "tr", "pl", "br"};

std::string Word(RandomSource& random) {
  std::string word;
  for (int n = 2 + random.Random(3); n > 0; --n) word += kSyllables[random.Random(std::size(kSyllables))];
  return word;
}

Entries MakeEntries(RandomSource& random, int count) {
  Entries entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Entry& entry = entries.emplace_back(random);
    switch (random.Random(4)) {
      case 0: entry.SetLines(EntryField::Expressions1, {"{to} " + Word(random)}); break;
      case 1: entry.SetLines(EntryField::Expressions1, {Word(random) + " [" + Word(random) + "]"}); break;
      case 2:
        entry.SetLines(EntryField::Expressions1, {"(" + Word(random) + "|" + Word(random) + ")", Word(random)});
        break;
      default: entry.SetLines(EntryField::Expressions1, {Word(random)});
    }
    entry.SetLines(EntryField::Expressions2,
                   {random.Random(3) == 0 ? "der " + Word(random) : Word(random) + " [" + Word(random) + "]"});
    entry.SetLines(EntryField::Description1, {"entry " + std::to_string(i)});
  }
  return entries;
}

// One program folder with the pair (English, German) and 50 tables of 2,000 entries, half of them in each
// pair folder.
class TestFixture : public BenchPair {
 public:
  TestFixture() {
    for (int t = 0; t < kTables; ++t) {
      const bool swapped = t % 2 == 1;
      // Appended piecewise: GCC 12 warns falsely about "t" + std::to_string(t).
      std::string name = std::to_string(t);
      name.append(".dat");
      if (!WriteTable(state->Languages, TableFolder(swapped) / name, MakeEntries(random, kTableEntries), swapped))
        std::abort();
    }
  }

  // A loaded test of all tables with the profile's settings changed by set.
  template <typename Settings>
  std::unique_ptr<TestSession> Load(Settings set) {
    TestProfile profile(state->Sources());
    set(profile);
    profile.EntrySource.SetAllFiles();
    profile.EntrySource.CountEntries();
    profile.EntrySource.OpenSource();
    auto session = std::make_unique<TestSession>(state->Sources(), profile);
    if (!session->LoadQuestions()) std::abort();
    return session;
  }
};

TestFixture& Fixture() {
  static TestFixture fixture;
  return fixture;
}

// 10,000 questions drawn from 100,000 entries, each with confirm or multiple-choice answers from all tables.
void BM_LoadTenThousandOfferedAnswerQuestions(benchmark::State& state) {
  TestFixture& f = Fixture();
  for (auto _ : state) {
    auto session = f.Load([](TestProfile& profile) {
      profile.AllEntries = false;
      profile.QuestionCount = kQuestions;
      profile.TypeAnswers = false;
      profile.ConfirmAnswers = profile.MultipleChoice = true;
    });
    if (session->QuestionCount() != kQuestions) state.SkipWithError("questions missing");
    state.PauseTiming();  // freeing the test is no part of its loading
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(BM_LoadTenThousandOfferedAnswerQuestions)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every entry of a source of 100,000 entries as a typed question.
void BM_LoadAllEntriesTyped(benchmark::State& state) {
  TestFixture& f = Fixture();
  for (auto _ : state) {
    auto session = f.Load([](TestProfile&) {});
    if (session->QuestionCount() != kTables * kTableEntries) state.SkipWithError("questions missing");
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kTables * kTableEntries);
}
BENCHMARK(BM_LoadAllEntriesTyped)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first wrong typed answer of a test walks the pair's 100,000 entries once.
void BM_FirstWrongTypedAnswer(benchmark::State& state) {
  TestFixture& f = Fixture();
  for (auto _ : state) {
    state.PauseTiming();
    auto session = f.Load([](TestProfile& profile) {
      profile.AllEntries = false;
      profile.QuestionCount = 100;
    });
    state.ResumeTiming();
    benchmark::DoNotOptimize(session->CheckAnswer("no such answer"));
  }
}
BENCHMARK(BM_FirstWrongTypedAnswer)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every later wrong typed answer looks for an accepting entry among the 100,000 without reading them again.
void BM_LaterWrongTypedAnswer(benchmark::State& state) {
  TestFixture& f = Fixture();
  auto session = f.Load([](TestProfile& profile) {
    profile.AllEntries = false;
    profile.QuestionCount = kQuestions;
  });
  session->CheckAnswer("no such answer");
  for (auto _ : state) {
    session->NextQuestion();
    if (session->AtEnd()) state.SkipWithError("out of questions");
    benchmark::DoNotOptimize(session->CheckAnswer("no such answer"));
  }
}
BENCHMARK(BM_LaterWrongTypedAnswer)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(2'000);

// A phrasebook of count entries: every German side begins "Könnten Sie bitte ", every English one "Could you
// please ", and every tenth entry has a second German line with more than 256 beginnings.
bench::BenchFolder& Phrasebook(std::size_t count) {
  static std::map<std::size_t, std::unique_ptr<bench::BenchFolder>> folders;
  std::unique_ptr<bench::BenchFolder>& folder = folders[count];
  if (folder) return *folder;
  folder = std::make_unique<bench::BenchFolder>();
  ClockSeededRandom random(5);
  Entry entry;
  const bool written = WriteTable(
      folder->State().Languages, folder->TablePath("phrases.dat"), count,
      [&](std::size_t i) -> const Entry& {
        entry.NewEntryID(random);
        const std::string what = bench::Word(random) + " " + bench::Word(random);
        const std::string german = "K\xF6nnten Sie bitte " + what + " " + bench::Word(random);
        entry.SetLines(EntryField::Expressions2,
                       i % 10 == 0 ? TextList{german,
                                              "(a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r)(a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|"
                                              "q|r) " +
                                                  german}
                                   : TextList{german});
        entry.SetLines(EntryField::Expressions1, {"Could you please " + what + " [" + bench::Word(random) + "]"});
        return entry;
      },
      false);
  if (!written) std::abort();
  return *folder;
}

// The first wrong answer to a German question of a test of the whole phrasebook, measured in a child.
std::unique_ptr<bench::BenchFolder> gPhrases;
std::unique_ptr<TestSession> gPhraseTest;

[[maybe_unused]] const bool kPhrasebookAdded = bench::AddMeasurement(
    {"phrasebook-first-wrong",
     [](const fs::path& folder) {
       gPhrases = std::make_unique<bench::BenchFolder>(folder);
       ProgramState& state = gPhrases->State();
       TestProfile profile(state.Sources());
       profile.AskFor = 0;  // English answers to German questions
       profile.EntrySource.SetAllFiles();
       profile.EntrySource.CountEntries();
       profile.EntrySource.OpenSource();
       gPhraseTest = std::make_unique<TestSession>(state.Sources(), profile);
       if (!gPhraseTest->LoadQuestions()) std::abort();
     },
     [] { return static_cast<double>(gPhraseTest->CheckAnswer("no such answer").Verdict == Verdict::Wrong); }});

// The CPU time of the first wrong answer, the best of three runs.
double FirstWrongAnswerOfPhrasebook(std::size_t count) {
  double best = std::numeric_limits<double>::max();
  for (int i = 0; i < 3; ++i)
    best = std::min(best, bench::MeasureInChild("phrasebook-first-wrong", Phrasebook(count).Folder()).CpuSeconds);
  return best;
}

// Linear in the table: 10,000 phrases against 5,000 in the same run.
void BM_PhrasebookFirstWrongAnswer(benchmark::State& state) {
  Phrasebook(5'000);
  Phrasebook(10'000);
  double tenThousand = 0;
  for (auto _ : state) {
    tenThousand = FirstWrongAnswerOfPhrasebook(10'000);
    state.SetIterationTime(tenThousand);
  }
  const double fiveThousand = FirstWrongAnswerOfPhrasebook(5'000);
  state.counters["ms_5k"] = fiveThousand * 1000;
  state.counters["ms_10k"] = tenThousand * 1000;
  state.counters["vs_5k"] = tenThousand / fiveThousand;
}
BENCHMARK(BM_PhrasebookFirstWrongAnswer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace nalo
