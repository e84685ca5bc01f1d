// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program-wide state in a temporary program folder with the languages English, German and French, the pair
// (English, German) current, and helpers that write tables into the pair folders.

#include <gtest/gtest.h>

#include <string>

#include "TestUtil.h"
#include "core/ProgramState.h"
#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"

namespace nalo::test {

inline Entry MakeEntry(std::int32_t id, TextList expressions1, TextList expressions2 = {"x"}) {
  Entry entry;
  entry.ID1 = id;
  entry.ID2 = 7;
  entry.ID3 = -id;
  entry.SetLines(EntryField::Expressions1, expressions1);
  entry.SetLines(EntryField::Expressions2, expressions2);
  return entry;
}

// Entries first, first+1, ... with the expression "<prefix><n>".
inline Entries Numbered(int first, int count, const std::string& prefix) {
  Entries entries;
  for (int i = first; i < first + count; ++i) entries.push_back(MakeEntry(i, {prefix + std::to_string(i)}));
  return entries;
}

class PairFixture : public ::testing::Test {
 protected:
  PairFixture()
      : random(12345),
        state(home.Path(), random),
        english(Add("English")),
        german(Add("German")),
        french(Add("French")) {
    SetPair(english, german);
  }

  Language& Add(const char* name) {
    Language& lang = state.Languages.NewLanguage();
    lang.Name = name;
    return lang;
  }
  void SetPair(Language& a, Language& b) {
    state.Languages.Language1 = &a;
    state.Languages.Language2 = &b;
  }
  std::filesystem::path Folder(const Language& a, const Language& b) const { return PairFolder(state.Languages, a, b); }
  // Writes entries as a table of the pair (a, b) into PairFolder(a, b) / name; the current pair stays.
  std::filesystem::path WriteTableIn(Language& a, Language& b, const std::string& name, const Entries& entries) {
    LanguageRegistry& reg = state.Languages;
    Language* before1 = reg.Language1;
    Language* before2 = reg.Language2;
    SetPair(a, b);
    std::filesystem::create_directories(Folder(a, b));
    const std::filesystem::path path = Folder(a, b) / name;
    EXPECT_TRUE(WriteTable(reg, path, entries, false));
    reg.Language1 = before1;
    reg.Language2 = before2;
    return path;
  }
  std::filesystem::path WriteTableHere(const std::string& name, const Entries& entries) {
    return WriteTableIn(english, german, name, entries);
  }
  // The table name of the pair (English, German) with entries w1 to w<count>, whose identifiers are drawn as the
  // program draws them (a rescue finds entries again by them), and 16 bytes of 0xFF in its middle. Answers the
  // damaged file's bytes.
  std::string WriteDamagedTable(const std::string& name, int count) {
    Entries made = Numbered(1, count, "w");
    for (Entry& entry : made) entry.NewEntryID(random);
    const std::filesystem::path path = WriteTableHere(name, made);
    std::string bytes = ReadBytes(path);
    bytes.replace(bytes.size() / 2, 16, std::string(16, '\xff'));
    WriteBytes(path, bytes);
    return bytes;
  }

  TempFolder home;
  ClockSeededRandom random;
  ProgramState state;
  Language& english;
  Language& german;
  Language& french;
};

}  // namespace nalo::test
