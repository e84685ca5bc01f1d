// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program folders with the pair (English, German) and tables of generated entries, made when a benchmark runs:
// two expressions and one description line per side, words of 3 to 10 random letters, about 128 bytes per
// entry in the file. Entries are made one at a time while the table is written, so that a table of a million
// entries never stands in memory. A folder of Cyrillic words has the pair (Russian, Ukrainian) instead, Unicode
// languages with the Cyrillic alphabet, and its words in Cyrillic letters (two bytes each).

#include <unistd.h>
#include <cstdlib>

#include <filesystem>
#include <memory>
#include <string>

#include "core/ProgramState.h"
#include "core/Random.h"
#include "core/data/Entry.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"

namespace nalo::bench {

enum class Script { Latin, Cyrillic };

inline std::string Word(RandomSource& random, Script script = Script::Latin) {
  std::string word;
  const int length = 3 + random.Random(8);
  for (int i = 0; i < length; ++i) {
    if (script == Script::Latin) {
      word += static_cast<char>('a' + random.Random(26));
    } else {
      // а to я: U+0430 to U+044F, D0 B0 to D1 8F in UTF-8.
      const int letter = random.Random(32);
      word += static_cast<char>(letter < 16 ? 0xD0 : 0xD1);
      word += static_cast<char>(letter < 16 ? 0xB0 + letter : 0x80 + letter - 16);
    }
  }
  return word;
}

// The alphabet of the Russian language of a Cyrillic folder: А а Б б ... Я я, Ё ё after Е е.
inline std::string CyrillicAlphabet() {
  std::string alphabet;
  const auto add = [&alphabet](char32_t upper) {
    for (const char32_t ch : {upper, static_cast<char32_t>(upper + 0x20)}) {
      alphabet += static_cast<char>(0xC0 | (ch >> 6));
      alphabet += static_cast<char>(0x80 | (ch & 0x3F));
    }
  };
  for (char32_t ch = 0x410; ch < 0x430; ++ch) {
    add(ch);
    if (ch == 0x415) {  // Ё ё
      alphabet += "\xD0\x81\xD1\x91";
    }
  }
  return alphabet;
}

// Entry i of the table of that seed; made again on each call, so that the entries of a table are the same
// whenever it is written.
class EntryMaker {
 public:
  explicit EntryMaker(unsigned seed, Script script = Script::Latin) : random_(seed), script_(script) {}
  const Entry& Next() {
    entry_.NewEntryID(random_);
    entry_.SetLines(EntryField::Expressions1, {Words("", " ", ""), Words("(", ") ", "")});
    entry_.SetLines(EntryField::Expressions2, {Words("", " {", "}"), Words("", " ", "")});
    entry_.SetLines(EntryField::Description1, {Words("", " ", "") + " " + Word(random_, script_)});
    entry_.SetLines(EntryField::Description2, {Words("", " ", "") + " " + Word(random_, script_)});
    return entry_;
  }

 private:
  // Two words with the texts before, between and after them.
  std::string Words(const char* before, const char* between, const char* after) {
    std::string text = before;
    text.append(Word(random_, script_)).append(between).append(Word(random_, script_)).append(after);
    return text;
  }

  ClockSeededRandom random_;
  Script script_;
  Entry entry_;
};

// A temporary program folder with the languages English and German written to langs/, the pair chosen and its
// folders made; removed with the object.
class BenchFolder {
 public:
  explicit BenchFolder(Script script = Script::Latin) : BenchFolder(MakeFolder(), true, script) {}
  // A folder that stays, for measuring the program and the tool by hand.
  explicit BenchFolder(std::filesystem::path folder, bool temporary = false, Script script = Script::Latin)
      : folder_(std::move(folder)), temporary_(temporary), script_(script), random_(1), state_(folder_, random_) {
    std::filesystem::create_directories(folder_ / "langs");
    LanguageRegistry& reg = state_.Languages;
    const bool latin = script == Script::Latin;
    for (const char* name : {latin ? "English" : "Russian", latin ? "German" : "Ukrainian"}) {
      Language& language = reg.NewLanguage();
      if (!latin) {
        language = NewUnicodeLanguage();
        language.Alphabet = CyrillicAlphabet();
      }
      language.Name = name;
      if (!reg.WriteLanguageFile(language)) std::abort();
    }
    reg.Language1 = &reg.At(0);
    reg.Language2 = &reg.At(1);
    if (!EnsurePairFolders(reg, *reg.Language1, *reg.Language2)) std::abort();
  }
  ~BenchFolder() {
    if (!temporary_) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  ProgramState& State() { return state_; }
  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path TablePath(const std::string& name) const {
    return PairFolder(state_.Languages, *state_.Languages.Language1, *state_.Languages.Language2) / name;
  }
  // Writes the table name with count generated entries; false when it could not be written.
  bool WriteTable(const std::string& name, std::size_t count, unsigned seed = 7) {
    EntryMaker maker(seed, script_);
    return nalo::WriteTable(
        state_.Languages, TablePath(name), count, [&maker](std::size_t) -> const Entry& { return maker.Next(); },
        false);
  }

 private:
  static std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nalo-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
  }

  std::filesystem::path folder_;
  bool temporary_;
  Script script_;
  ClockSeededRandom random_;
  ProgramState state_;
};

}  // namespace nalo::bench
