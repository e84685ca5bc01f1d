// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "TestUtil.h"
#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"

namespace nalo {
namespace {
namespace fs = std::filesystem;
using test::Hex;
using test::ReadBytes;
using test::ToHex;
using test::WriteBytes;

// Checks that tables of entries are written, read, counted and visited correctly, and what remains
// of damaged ones. Tests build entries with MakeEntry, which derives three identifiers from one
// number (5 gives 5, 6 and -5), store them through WriteAs, then set the registry's pair and read
// them back. That pair steers the reading: a table in the same order reads as stored, one in the
// opposite order reads with its sides exchanged, and one of other languages is refused. Damage
// comes from prepared files or from cutting a good table short.
Entry MakeEntry(std::int32_t id, TextList expressions1, TextList expressions2, TextList description1 = {},
                TextList description2 = {}) {
  Entry entry;
  entry.ID1 = id;
  entry.ID2 = id + 1;
  entry.ID3 = -id;
  entry.SetLines(EntryField::Expressions1, expressions1);
  entry.SetLines(EntryField::Expressions2, expressions2);
  entry.SetLines(EntryField::Description1, description1);
  entry.SetLines(EntryField::Description2, description2);
  return entry;
}

std::vector<std::string> Firsts(const Entries& list) {
  std::vector<std::string> out;
  for (const Entry& e : list) out.push_back(e.Expression1(0));
  return out;
}

class TableFileTest : public ::testing::Test {
 protected:
  // home and reg are declared before the language references, so both exist when Add runs from
  // this list. No pair is set here; tests that need one call SetPair.
  TableFileTest() : reg(home.Path()), english(Add("English")), german(Add("German")), french(Add("French")) {}

  Language& Add(const char* name) {
    Language& lang = reg.NewLanguage();
    lang.Name = name;
    return lang;
  }
  void SetPair(Language& a, Language& b) {
    reg.Language1 = &a;
    reg.Language2 = &b;
  }
  // Writes entries as a table of the pair (a, b) and restores the pair before.
  fs::path WriteAs(Language& a, Language& b, const Entries& entries, const char* name = "t.dat") {
    // WriteTable takes the language names from the registry's pair, so the pair is switched for
    // the call and put back. A test that hasn't set a pair is therefore still without one
    // afterwards.
    Language* before1 = reg.Language1;
    Language* before2 = reg.Language2;
    SetPair(a, b);
    const fs::path path = home / name;
    EXPECT_TRUE(WriteTable(reg, path, entries, false));
    reg.Language1 = before1;
    reg.Language2 = before2;
    return path;
  }
  // The first expression carries the entry's position, e0, e1 and so on, so a test can tell from
  // an entry where it stood in the table.
  Entries Numbered(int count) {
    Entries entries;
    for (int i = 0; i < count; ++i) entries.push_back(MakeEntry(i, {"e" + std::to_string(i)}, {"g"}));
    return entries;
  }

  test::TempFolder home;
  LanguageRegistry reg;
  Language& english;
  Language& german;
  Language& french;
};

TEST_F(TableFileTest, WritesTheBytesOfTheFormat) {
  Entry entry = MakeEntry(0, {"a"}, {}, {}, {"xy"});
  entry.ID2 = 255;
  entry.ID3 = -1;
  const fs::path path = WriteAs(english, german, {entry});
  const std::string names = Hex("07") + XorText(SwapPairs("english"), kTableFileKey) + Hex("06") +
                            XorText(SwapPairs("german"), kTableFileKey);
  // After the magic come version 1 and count 1, then the two names in lower case, each after its
  // length. Numbers are stored in groups of seven bits, highest first, with the top bit set on all
  // but the last byte: 255 is 81 7F, and -1 is written as 32 set bits, 8F FF FF FF 7F. The four
  // lists follow, each with its count: one line of one byte, two empty lists, and one line of two
  // bytes whose letters change places before the XOR.
  const std::string expected = "NALOWTABLE" + Hex("01 01") + names +
                               Hex("00 81 7F 8F FF FF FF 7F  01 01 C6  00  00  01 02") + XorText("yx", kTableFileKey);
  EXPECT_EQ(ToHex(ReadBytes(path)), ToHex(expected));
}

TEST_F(TableFileTest, RoundTripsAndReadsTheOtherOrderAsSwapped) {
  // Covers a negative identifier, an empty list and a list that holds one empty line; the last two
  // must stay distinct.
  const Entries written = {MakeEntry(1, {"house", "home"}, {"Haus"}, {"a building"}, {}),
                           MakeEntry(-7, {}, {"Baum"}, {}, {"Pflanze", ""}), MakeEntry(3, {""}, {}, {}, {})};
  const fs::path path = WriteAs(english, german, written);
  const std::string bytes = ReadBytes(path);

  SetPair(english, german);
  // The stale entry must be gone after reading, since ReadTable replaces the list instead of
  // adding to it.
  Entries read{MakeEntry(99, {"stale"}, {})};
  TableReadResult result = ReadTable(reg, path, read);
  EXPECT_TRUE(result.ok);
  EXPECT_FALSE(result.swapped);
  ASSERT_EQ(read.size(), 3u);
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(CompareIDs(read[i], written[i]), 0);
    EXPECT_EQ(read[i].Expressions1(), written[i].Expressions1());
    EXPECT_EQ(read[i].Expressions2(), written[i].Expressions2());
    EXPECT_EQ(read[i].Description1(), written[i].Description1());
    EXPECT_EQ(read[i].Description2(), written[i].Description2());
  }

  // The same file is now read for the reversed pair, so what was stored as language 1 has to
  // arrive as language 2, descriptions included.
  SetPair(german, english);
  result = ReadTable(reg, path, read);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.swapped);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].Expressions2(), (TextList{"house", "home"}));
  EXPECT_EQ(read[0].Expressions1(), (TextList{"Haus"}));
  EXPECT_EQ(read[0].Description2(), (TextList{"a building"}));
  EXPECT_EQ(read[1].Description1(), (TextList{"Pflanze", ""}));

  // Written back with the reported flag, the file is the same to the byte.
  ASSERT_TRUE(WriteTable(reg, path, read, result.swapped));
  EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(TableFileTest, StoredNamesMustBeThoseOfThePair) {
  const fs::path path = WriteAs(english, french, Numbered(2));
  SetPair(english, german);
  Entries read = Numbered(1);
  const TableReadResult result = ReadTable(reg, path, read);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.swapped);
  // A refused table empties the list too, so the caller isn't left with the entries of an earlier
  // read.
  EXPECT_TRUE(read.empty());
  // Names are compared without regard to case.
  english.Name = "ENGLISH";
  french.Name = "fRENCH";
  SetPair(french, english);
  EXPECT_TRUE(ReadTable(reg, path, read).swapped);
  EXPECT_EQ(read.size(), 2u);
}

TEST_F(TableFileTest, WithoutAPairTheTableChoosesIt) {
  const fs::path path = WriteAs(german, french, Numbered(2));
  int chosen = 0;
  reg.PairChosenByTable = [&] { ++chosen; };
  Entries read;
  const TableReadResult result = ReadTable(reg, path, read);
  EXPECT_TRUE(result.ok);
  EXPECT_FALSE(result.swapped);
  // The pair is taken in the table's own order, which is why swapped is false, and the callback
  // runs once for the choice.
  EXPECT_EQ(reg.Language1, &german);
  EXPECT_EQ(reg.Language2, &french);
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(read.size(), 2u);

  // A language that isn't registered leaves the pair unset.
  reg.ClearPair();
  // The file still says german, which no registered language is called any more.
  german.Name = "Deutsch";
  EXPECT_FALSE(ReadTable(reg, path, read).ok);
  EXPECT_FALSE(reg.HasPair());
  EXPECT_EQ(chosen, 1);

  // A table that names one language twice makes no pair.
  const fs::path twice = WriteAs(english, english, Numbered(1), "twice.dat");
  reg.ClearPair();
  EXPECT_FALSE(ReadTable(reg, twice, read).ok);
  EXPECT_FALSE(reg.HasPair());
  EXPECT_EQ(chosen, 1);
}

TEST_F(TableFileTest, EmptyTablesAndTheReadLimit) {
  SetPair(english, german);
  Entries read = Numbered(1);
  EXPECT_TRUE(ReadTable(reg, WriteAs(english, german, {}, "empty.dat"), read).ok);
  EXPECT_TRUE(read.empty());

  const fs::path path = WriteAs(english, german, Numbered(10));
  // The limit is the index of the last entry to read, not a count: 4 gives five entries and 0
  // gives one. -1 reads the whole table, and a limit past the end is no error.
  const std::pair<int, std::size_t> limits[] = {{-1, 10}, {0, 1}, {4, 5}, {9, 10}, {20, 10}};
  for (const auto& [limit, expected] : limits) {
    EXPECT_TRUE(ReadTable(reg, path, read, limit).ok) << limit;
    ASSERT_EQ(read.size(), expected) << limit;
    EXPECT_EQ(read.back().Expression1(0), "e" + std::to_string(expected - 1)) << limit;
  }
}

TEST_F(TableFileTest, DamagedTablesKeepTheEntriesBeforeTheDamage) {
  SetPair(english, german);
  // Each file is paired with the first expressions of the entries that can still be read. Damage
  // in the header leaves an empty list, not the entry that was in it before.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"table-wrong-magic.dat", {}},       {"table-version2.dat", {}},
      {"table-negative-count.dat", {}},    {"table-truncated.dat", {"house", "tree"}},
      {"table-huge-count.dat", {"house"}}, {"table-huge-length.dat", {"house"}},
      {"table-huge-list.dat", {"house"}},  {"no-such-file.dat", {}},
  };
  for (const auto& [name, firsts] : cases) {
    Entries read = Numbered(1);
    const TableReadResult result = ReadTable(reg, fs::path(NALO_TEST_DATA) / name, read);
    EXPECT_FALSE(result.ok) << name;
    EXPECT_EQ(Firsts(read), firsts) << name;
  }
  Entries read;
  // With a limit of 1 reading stops after the two whole entries and never reaches the damage, so
  // the same file now reads without error.
  EXPECT_TRUE(ReadTable(reg, fs::path(NALO_TEST_DATA) / "table-truncated.dat", read, 1).ok);
  EXPECT_EQ(read.size(), 2u);
}

TEST_F(TableFileTest, EveryCutOfATableKeepsTheEntriesBeforeIt) {
  SetPair(english, german);
  const Entries entries = Numbered(3);
  // ends[k]: the size of the table up to the end of its entry k - 1 (the count byte stays one byte).
  std::vector<std::size_t> ends;
  // Starts at k = 0, so ends[0] is the size of the header alone, and ends has one element more
  // than there are entries.
  for (std::size_t k = 0; k <= entries.size(); ++k) {
    StringSink sink;
    ASSERT_TRUE(WriteTableTo(sink, reg, Entries(entries.begin(), entries.begin() + k), false));
    ends.push_back(sink.Bytes.size());
  }
  StringSink whole;
  ASSERT_TRUE(WriteTableTo(whole, reg, entries, false));
  for (std::size_t size = 0; size < whole.Bytes.size(); ++size) {
    ByteReader in(std::string_view(whole.Bytes).substr(0, size));
    Entries read;
    const TableReadResult result = ReadTableFrom(in, reg, read);
    // Every cut is damage: the answer is false and the list holds the entries completed before the cut.
    const auto complete = std::upper_bound(ends.begin(), ends.end(), size) - ends.begin() - 1;
    EXPECT_FALSE(result.ok) << size;
    // A cut exactly at ends[1] counts as one complete entry, because upper_bound then points to
    // ends[2], and 2 - 1 is 1. A cut inside the header gives -1, which is raised to 0.
    EXPECT_EQ(read.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(complete, 0))) << size;
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(CompareIDs(read[i], entries[i]), 0) << size;
    // The file reader, which reads a piece at a time, sees the same.
    WriteBytes(home / "cut.dat", whole.Bytes.substr(0, size));
    Entries fromFile;
    EXPECT_FALSE(ReadTable(reg, home / "cut.dat", fromFile).ok) << size;
    EXPECT_EQ(fromFile.size(), read.size()) << size;
  }
  // An entry cut after its identifier, or before its last description list, is damage too.
  for (const std::size_t cut : {ends[2] + 7, whole.Bytes.size() - 1}) {
    ByteReader in(std::string_view(whole.Bytes).substr(0, cut));
    Entries read;
    EXPECT_FALSE(ReadTableFrom(in, reg, read).ok) << cut;
    EXPECT_EQ(read.size(), 2u) << cut;
  }
}

TEST_F(TableFileTest, ForEachTableEntryVisitsInFileOrderAndNothingOfADamagedTable) {
  const fs::path path = WriteAs(german, english, Numbered(3));
  SetPair(english, german);
  std::vector<std::string> seen;
  int begun = 0;
  // The second callback reports the orientation once, before the first entry is visited. The table
  // was stored as German and English, so for the pair English and German its e0 arrives as
  // expression 2.
  const TableReadResult result = ForEachTableEntry(
      reg, path,
      [&](const Entry& entry) {
        EXPECT_EQ(begun, 1);
        seen.push_back(entry.Expression2(0) + "/" + entry.Expression1(0));
      },
      [&](bool swapped) {
        EXPECT_TRUE(swapped);
        ++begun;
      });
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.swapped);
  EXPECT_EQ(seen, (std::vector<std::string>{"e0/g", "e1/g", "e2/g"}));

  // A damage anywhere, even after the entries that could be read, keeps every entry from being visited.
  for (const char* name : {"table-truncated.dat", "table-huge-length.dat", "table-wrong-magic.dat", "none.dat"}) {
    // Both callbacks count here, so 0 also means that the start wasn't reported. The whole table
    // therefore has to be checked before the first call.
    int visits = 0;
    EXPECT_FALSE(ForEachTableEntry(
                     reg, fs::path(NALO_TEST_DATA) / name, [&](const Entry&) { ++visits; }, [&](bool) { ++visits; })
                     .ok)
        << name;
    EXPECT_EQ(visits, 0) << name;
  }
  // A folder in place of a file is an ordinary failure, and the callback for the start may be left
  // out.
  EXPECT_FALSE(ForEachTableEntry(reg, home.Path(), [](const Entry&) {}).ok);
}

// A table larger than the file reader's first piece: entries cross the ends of the pieces it reads.
TEST_F(TableFileTest, LargeTablesReadTheSameWholeAndEntryByEntry) {
  const Entries written = Numbered(120'000);
  const fs::path path = WriteAs(english, german, written);
  // Guards the premise of the test: should the format shrink the file below 2 MiB, this fails
  // instead of letting the test pass without crossing a piece.
  ASSERT_GT(fs::file_size(path), 2u << 20);
  SetPair(english, german);
  Entries read;
  ASSERT_TRUE(ReadTable(reg, path, read).ok);
  ASSERT_EQ(read.size(), written.size());
  std::size_t visited = 0;
  EXPECT_TRUE(ForEachTableEntry(reg, path, [&](const Entry& entry) {
                // Comparing by position checks the order as well as the content.
                EXPECT_TRUE(SameStoredEntry(entry, written[visited])) << visited;
                ++visited;
              }).ok);
  EXPECT_EQ(visited, written.size());
  EXPECT_TRUE(SameStoredEntries(read, written));
}

TEST_F(TableFileTest, EntriesHandedOverOneByOneAreWrittenAsAList) {
  SetPair(english, german);
  const Entries entries = {MakeEntry(1, {"house", "home"}, {"Haus"}, {"a building"}, {}),
                           MakeEntry(-7, {}, {"Baum"}, {}, {"Pflanze", ""})};
  for (const bool swapped : {false, true}) {
    ASSERT_TRUE(WriteTable(reg, home / "list.dat", entries, swapped));
    // The written return type matters: without it the lambda would return a copy of the entry
    // instead of a reference into the list.
    ASSERT_TRUE(WriteTable(
        reg, home / "each.dat", entries.size(), [&](std::size_t i) -> const Entry& { return entries[i]; }, swapped));
    EXPECT_EQ(ReadBytes(home / "each.dat"), ReadBytes(home / "list.dat")) << swapped;
  }
}

TEST_F(TableFileTest, CountReadsOnlyTheHeader) {
  const fs::path path = WriteAs(english, french, Numbered(10));
  // No pair is set at this point, so counting can't depend on one.
  EXPECT_EQ(ReadTableCount(path), 10);
  // A header whose version is padded far beyond the usual few bytes still counts.
  WriteBytes(home / "padded.dat", "NALOWTABLE" + std::string(100, '\x80') + Hex("01 05"));
  EXPECT_EQ(ReadTableCount(home / "padded.dat"), 5);
  for (const char* name : {"table-wrong-magic.dat", "table-version2.dat", "table-negative-count.dat", "none.dat"})
    EXPECT_EQ(ReadTableCount(fs::path(NALO_TEST_DATA) / name), -1) << name;
  // The count is answered as the header states it, although reading this table fails after one
  // entry.
  EXPECT_EQ(ReadTableCount(fs::path(NALO_TEST_DATA) / "table-huge-count.dat"), 0x7FFFFFFF);
  // The header ends after the version, so there is no count to read.
  WriteBytes(home / "short.dat", "NALOWTABLE" + Hex("01"));
  EXPECT_EQ(ReadTableCount(home / "short.dat"), -1);
}

TEST_F(TableFileTest, WriteNeedsAPairAndKeepsTheOldFileOnFailure) {
  const fs::path path = WriteAs(english, german, Numbered(2));
  const std::string before = ReadBytes(path);
  // WriteAs has put back the empty pair, so there are no names to write. The call must fail before
  // it touches the old file or creates a new one.
  EXPECT_FALSE(WriteTable(reg, path, Numbered(5), false));
  EXPECT_FALSE(WriteTable(reg, home / "new.dat", Numbered(5), false));
  EXPECT_FALSE(fs::exists(home / "new.dat"));
  EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(TableFileTest, ForEachPairEntryVisitsBothFoldersInTheirPairsOrientation) {
  // Creates the folders of both orders, which copy_file needs because it doesn't create folders
  // itself.
  EXPECT_TRUE(EnsurePairFolders(reg, english, german));
  // WriteAs uses the same t.dat for each of these tables, so every one is copied away before the
  // next overwrites it.
  fs::copy_file(WriteAs(english, german, {MakeEntry(1, {"house"}, {"Haus"}), MakeEntry(2, {"tree"}, {"Baum"})}),
                PairFolder(reg, english, german) / "a.dat");
  fs::copy_file(WriteAs(german, english, {MakeEntry(3, {"Garten"}, {"garden"})}),
                PairFolder(reg, german, english) / "b.dat");
  // This table lies in a folder of the pair but names English and French, so it must be passed
  // over. Like the damaged one below, it doesn't turn the answer to false.
  fs::copy_file(WriteAs(english, french, {MakeEntry(4, {"bread"}, {"pain"})}),
                PairFolder(reg, german, english) / "other.dat");
  WriteBytes(PairFolder(reg, english, german) / "damaged.dat", "NALOWTABLE");

  std::vector<std::string> seen;
  const auto visitAll = [&](const Entry& entry, bool&) {
    seen.push_back(entry.Expression1(0) + "=" + entry.Expression2(0));
  };
  EXPECT_TRUE(ForEachPairEntry(reg, english, german, visitAll));
  // The table of the German and English folder comes second and is turned round to the order asked
  // for, so Garten, stored first, appears behind garden.
  EXPECT_EQ(seen, (std::vector<std::string>{"house=Haus", "tree=Baum", "garden=Garten"}));
  EXPECT_FALSE(reg.HasPair());

  int visits = 0;
  // Setting stop on the second of three entries ends the walk at once, across the remaining files
  // too, and makes the answer false.
  EXPECT_FALSE(ForEachPairEntry(reg, german, english, [&](const Entry&, bool& stop) { stop = ++visits == 2; }));
  EXPECT_EQ(visits, 2);
}

}  // namespace
}  // namespace nalo
