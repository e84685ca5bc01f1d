// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program folder below the system's temporary folder with the languages English and German, the pair
// (English, German) current and both pair folders made; removed with the object.
#include <stdlib.h>
#include <cstdlib>

#include <filesystem>
#include <memory>
#include <string>

#include "core/ProgramState.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"

namespace nalo {

class BenchPair {
 public:
  BenchPair() : random(1) {
    std::string pattern = (std::filesystem::temp_directory_path() / "nalo-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    state = std::make_unique<ProgramState>(folder_, random);
    LanguageRegistry& reg = state->Languages;
    reg.NewLanguage().Name = "English";
    reg.NewLanguage().Name = "German";
    reg.Language1 = &reg.At(0);
    reg.Language2 = &reg.At(1);
    if (!EnsurePairFolders(reg, English(), German())) std::abort();
  }
  ~BenchPair() {
    state.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  BenchPair(const BenchPair&) = delete;
  BenchPair& operator=(const BenchPair&) = delete;

  Language& English() { return *state->Languages.Language1; }
  Language& German() { return *state->Languages.Language2; }
  const std::filesystem::path& Folder() const { return folder_; }
  // The folder English/German, or with swapped German/English.
  std::filesystem::path TableFolder(bool swapped) {
    return swapped ? PairFolder(state->Languages, German(), English())
                   : PairFolder(state->Languages, English(), German());
  }

  ClockSeededRandom random;
  std::unique_ptr<ProgramState> state;

 private:
  std::filesystem::path folder_;
};

}  // namespace nalo
