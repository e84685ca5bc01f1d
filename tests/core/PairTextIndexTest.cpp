// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training/PairTextIndex.h"

#include <gtest/gtest.h>

#include "PairFixture.h"
#include "SpellingCases.h"
#include "core/pattern/SpellingPrefixes.h"

namespace nalo {
namespace {

namespace fs = std::filesystem;

class PairTextIndexTest : public test::PairFixture {
 protected:
  // Tables of 150 entries, the lines of the cases among fillers at places in several blocks: a.dat, which the
  // source holds, b.dat stored the other way round and c.dat, read from their files, and d.dat, damaged.
  PairTextIndexTest() : source(state.Sources()) {
    const TextList lines = test::SpellingCaseLines();
    std::int32_t id = 1;
    const auto table = [&](std::size_t shift) {
      Entries entries = test::Numbered(id, 150, "filler ");
      for (std::size_t i = 0; i < lines.size(); ++i) {
        Entry& entry = entries[(i * 37 + shift) % entries.size()];
        entry.SetLines(EntryField::Expressions1, {"one " + std::to_string(i), lines[i]});
        entry.SetLines(EntryField::Expressions2, {lines[(i + shift) % lines.size()]});
      }
      id += 150;
      return entries;
    };
    WriteTableHere("a.dat", table(0));
    WriteTableIn(german, english, "b.dat", table(5));
    WriteTableHere("c.dat", table(11));
    const fs::path damaged = WriteTableHere("d.dat", table(2));
    std::string bytes = test::ReadBytes(damaged);
    bytes.resize(bytes.size() - 3);
    test::WriteBytes(damaged, bytes);
    source.SetSelectedFiles("a.dat");
    source.CountEntries();
    source.OpenSource();
    EXPECT_NE(source.HeldEntryAt(0), nullptr);
  }

  // The identifiers of the entries that the index visits for the text, in the order visited.
  static std::vector<std::int32_t> Found(PairTextIndex& index, int side, const std::string& text) {
    std::vector<std::int32_t> found;
    EXPECT_TRUE(index.ForEachAccepting(side, text, [&](const Entry& entry) {
      found.push_back(entry.ID1);
      return true;
    }));
    return found;
  }

  // What a walk over every entry finds.
  std::vector<std::int32_t> Walked(int side, const std::string& text) {
    std::vector<std::int32_t> found;
    EXPECT_TRUE(WalkPairTables(state.Languages, source, [&](const Entry& entry) {
      if (EntryAcceptsText(entry, side, text, NonBlankChars(text), TextForm::SingleByte)) found.push_back(entry.ID1);
      return true;
    }));
    return found;
  }

  EntrySource source;
};

// However far the index got, filed slice by slice, it finds what walking every entry finds, in the walk's order.
TEST_F(PairTextIndexTest, FindsWhatWalkingEveryEntryFindsHoweverFarItGot) {
  for (const int sides : {1, 2, 3}) {
    PairTextIndex index(state.Languages, source, sides, 100);
    for (int slices = 0;; ++slices) {
      SCOPED_TRACE("sides " + std::to_string(sides) + ", slices " + std::to_string(slices));
      for (const int side : {1, 2})
        for (const std::string& text : test::SpellingCaseTexts())
          ASSERT_EQ(Found(index, side, text), Walked(side, text)) << "side " << side << ": " << text;
      if (!index.Extend()) break;
    }
    EXPECT_EQ(index.FiledEntries(), 450u);  // the damaged table is passed over
  }
}

// The lines and texts of a Unicode language are keyed and matched by its blanks, filed or walked: an ideographic
// space is one, the second byte of "à" (a no-break space in a code page) is none.
TEST_F(PairTextIndexTest, AUnicodeLanguageKeepsItsBlanks) {
  english.Charset = german.Charset = kUnicodeCharset;
  ASSERT_EQ(english.Form(), TextForm::Utf8);
  WriteTableHere("u.dat", {test::MakeEntry(5000, {"voil\xC3\xA0 tout"}, {"so"})});
  PairTextIndex index(state.Languages, source, 3, 10'000);
  for (const bool filed : {false, true}) {
    SCOPED_TRACE(filed ? "filed" : "walked");
    EXPECT_EQ(Found(index, 1, "voil\xC3\xA0\xE3\x80\x80tout"), (std::vector<std::int32_t>{5000}));
    EXPECT_TRUE(Found(index, 1, "voil\xC3 tout").empty());
    while (index.Extend()) {
    }
  }
}

// A table read from its file that changed since it was filed is walked again: what it holds now is found.
TEST_F(PairTextIndexTest, ATableThatChangedOnDiskIsWalkedAgain) {
  PairTextIndex index(state.Languages, source, 3, 10'000);
  EXPECT_FALSE(index.Extend());
  ASSERT_FALSE(Found(index, 1, "filler 400").empty());
  Entries changed = test::Numbered(1000, 3, "changed ");
  WriteTableHere("c.dat", changed);
  EXPECT_TRUE(Found(index, 1, "filler 400").empty());
  EXPECT_EQ(Found(index, 1, "changed 1001"), (std::vector<std::int32_t>{1001}));
}

// The search stops when its visitor or its progress says so, and progress hears of each table that can be read.
TEST_F(PairTextIndexTest, ASearchStopsWhenAsked) {
  PairTextIndex index(state.Languages, source, 1);
  EXPECT_FALSE(index.Extend());
  std::vector<fs::path> started;
  int visited = 0;
  EXPECT_FALSE(index.ForEachAccepting(
      1, "filler 400", [&](const Entry&) { return ++visited < 1; },
      [&](const SearchProgress& progress) {
        if (progress.EntriesDone == 0) started.push_back(progress.Table.filename());
        return true;
      }));
  EXPECT_EQ(visited, 1);
  EXPECT_EQ(started, (std::vector<fs::path>{"a.dat", "c.dat"}));  // not the damaged d.dat, nor b.dat after it
  EXPECT_FALSE(index.ForEachAccepting(
      1, "filler 400", [](const Entry&) { return true; }, [](const SearchProgress&) { return false; }));
}

}  // namespace
}  // namespace nalo
