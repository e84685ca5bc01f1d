#pragma once
// A program folder shared by the benchmarks that draw from entry sources: the pair (English, German) with a
// big table, fifty small ones and an entry list.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/ProgramState.h"
#include "core/data/EntryList.h"
#include "core/data/EntrySource.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"

namespace nalo::bench {
namespace fs = std::filesystem;

inline constexpr int kBigTableEntries = 100'000;
inline constexpr int kSmallTables = 50;
inline constexpr int kSmallTableEntries = 2'000;
inline constexpr int kReferences = 10'000;

inline Entries MakeEntries(RandomSource& random, int count, const std::string& tag) {
  Entries entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Entry& entry = entries.emplace_back(random);
    const std::string n = tag + std::to_string(i);
    entry.Expressions1 = {"{to} walk" + n, "(go|walk) away " + n};
    entry.Expressions2 = {"spazieren " + n};
    entry.Description1 = {"a common verb of motion, entry " + n};
  }
  return entries;
}

// One program folder with the pair (English, German): the folder English/German holds big.dat with 100,000
// entries, the folder German/English 50 tables of 2,000 entries, and refs.lst refers to 10,000 entries spread
// over those 50 tables.
class SourceFixture {
 public:
  SourceFixture() : random(1) {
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
    WriteTable(reg, PairFolder(reg, english, german) / "big.dat", MakeEntries(random, kBigTableEntries, "b"), false);

    Entries all;
    for (int t = 0; t < kSmallTables; ++t) {
      const Entries entries = MakeEntries(random, kSmallTableEntries, "t" + std::to_string(t) + "-");
      WriteTable(reg, PairFolder(reg, german, english) / ("t" + std::to_string(t) + ".dat"), entries, true);
      all.insert(all.end(), entries.begin(), entries.end());
    }
    for (int i = 0; i < kReferences; ++i)
      RefFromEntry(all[static_cast<std::size_t>(random.Random(static_cast<int>(all.size())))], refs);
    refsPath = folder_ / "refs.lst";
    WriteRefList(refs, refsPath);
  }
  ~SourceFixture() {
    state.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  ClockSeededRandom random;
  std::unique_ptr<ProgramState> state;
  RefList refs;
  fs::path refsPath;

 private:
  fs::path folder_;
};

inline SourceFixture& Fixture() {
  static SourceFixture fixture;
  return fixture;
}

}  // namespace nalo::bench
