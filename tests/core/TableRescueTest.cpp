// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/backup/TableRescue.h"

#include <gtest/gtest.h>

#include <set>

#include "PairFixture.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;

// Entries as the program makes them: random identifiers, two expressions and a description line per side.
Entries MadeEntries(std::size_t count, unsigned seed) {
  ClockSeededRandom random(seed);
  const auto word = [&random] {
    std::string text;
    for (int i = 3 + random.Random(8); i > 0; --i) text += static_cast<char>('a' + random.Random(26));
    return text;
  };
  Entries entries(count);
  for (Entry& entry : entries) {
    entry.NewEntryID(random);
    entry.SetLines(EntryField::Expressions1, {word() + " " + word(), "(" + word() + ") " + word()});
    entry.SetLines(EntryField::Expressions2, {word() + " {" + word() + "}", word() + " " + word()});
    entry.SetLines(EntryField::Description1, {word() + " " + word() + " " + word()});
    entry.SetLines(EntryField::Description2, {word() + " " + word() + " " + word()});
  }
  return entries;
}

class TableRescueTest : public PairFixture {
 protected:
  std::string Bytes(const Entries& entries) {
    StringSink sink;
    EXPECT_TRUE(WriteTableTo(sink, state.Languages, entries, false));
    return sink.Bytes;
  }
  // Where each entry begins in Bytes(entries); the count takes one byte below 128 entries.
  std::vector<std::size_t> Starts(const Entries& entries) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < entries.size(); ++i)
      starts.push_back(Bytes(Entries(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(i))).size());
    return starts;
  }
  RescuedTable Rescue(std::string_view bytes) { return ReadDamagedTableFrom(bytes, english, german, false); }
  // Every entry but the lost ones came back, in their order and as they were: none was made up.
  static void ExpectAllBut(const RescuedTable& read, const Entries& made, const std::set<std::size_t>& lost) {
    Entries expected;
    for (std::size_t i = 0; i < made.size(); ++i)
      if (!lost.contains(i)) expected.push_back(made[i]);
    EXPECT_TRUE(SameStoredEntries(read.Found, expected)) << read.Found.size() << " of " << expected.size();
  }
};

// The damage of the issue: 16 bytes of 0xFF at offset 5,000,000 of a table of 80,001 entries, about 10 MB.
TEST_F(TableRescueTest, SixteenBytesOverwrittenInATenMegabyteTableLoseOnlyTheirEntry) {
  const Entries made = MadeEntries(80001, 7);
  std::string bytes = Bytes(made);
  ASSERT_GT(bytes.size(), 10'000'000u);
  bytes.replace(5'000'000, 16, 16, '\xFF');
  const fs::path path = Folder(english, german) / "big.dat";
  fs::create_directories(path.parent_path());
  WriteBytes(path, bytes);
  Entries plain;
  ASSERT_FALSE(ReadTable(state.Languages, path, plain).ok);

  const RescuedTable read = ReadDamagedTable(state.Languages, path);
  ASSERT_TRUE(read.IsTable);
  EXPECT_FALSE(read.Whole);
  EXPECT_EQ(read.StatedCount, 80001);
  EXPECT_EQ(read.EntriesBeforeDamage, plain.size());
  ASSERT_EQ(read.Found.size(), 80000u);
  ExpectAllBut(read, made, {read.EntriesBeforeDamage});
  ASSERT_EQ(read.Damaged.size(), 1u);
  EXPECT_LE(read.Damaged[0].Begin, 5'000'000u);
  EXPECT_GE(read.Damaged[0].End, 5'000'016u);
  std::cout << "before the damage " << read.EntriesBeforeDamage << ", after it "
            << read.Found.size() - read.EntriesBeforeDamage << ", lost " << 80001 - read.Found.size() << "\n";
}

TEST_F(TableRescueTest, EntriesAfterTheDamageAreFoundAgainAndNoneIsMadeUp) {
  const Entries made = MadeEntries(60, 3);
  const std::string whole = Bytes(made);
  const std::vector<std::size_t> at = Starts(made);
  // In the third identifier part of entry 20, before its lists: a damage there can't go unseen.
  const std::size_t mid = at[20] + 12;
  std::set<std::size_t> fromTwenty;
  for (std::size_t i = 20; i < made.size(); ++i) fromTwenty.insert(i);
  struct Case {
    const char* What;
    std::string Bytes;
    std::set<std::size_t> Lost;
  };
  const Case cases[] = {
      {"sixteen bytes of 0xFF", std::string(whole).replace(mid, 16, 16, '\xFF'), {20}},
      {"sixteen zero bytes", std::string(whole).replace(mid, 16, 16, '\0'), {20}},
      {"a byte gone", std::string(whole).erase(at[20] + 15, 1), {20}},
      {"the start of an identifier overwritten", std::string(whole).replace(at[20], 2, 2, '\0'), {20}},
      {"two damaged places",
       std::string(whole).replace(mid, 4, 4, '\xFF').replace(at[40] + 12, 4, 4, '\xFF'),
       {20, 40}},
      {"garbage between entries", std::string(whole).insert(at[20], std::string(300, '\x87')), {}},
      {"cut inside an entry", whole.substr(0, mid), fromTwenty},
      // The header's first name length made huge: the names are lost, the entries are not.
      {"a damaged header", std::string(whole).replace(12, 1, "\x8F\xFF\xFF\xFF\x7F"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const RescuedTable read = Rescue(c.Bytes);
    ASSERT_TRUE(read.IsTable);
    EXPECT_FALSE(read.Whole);
    ASSERT_FALSE(read.Damaged.empty());
    ExpectAllBut(read, made, c.Lost);
  }
  // The second damage stands in a list of its own.
  EXPECT_EQ(Rescue(cases[4].Bytes).Damaged.size(), 2u);
  EXPECT_EQ(Rescue(cases[7].Bytes).StatedCount, -1);
  EXPECT_EQ(Rescue(cases[0].Bytes).EntriesBeforeDamage, 20u);
  EXPECT_EQ(Rescue(cases[0].Bytes).Damaged[0].Begin, at[20]);
}

TEST_F(TableRescueTest, AWholeTableReadsWholeAndWhatIsNoTableOfThePairHasNothingToRescue) {
  const Entries made = MadeEntries(10, 5);
  const RescuedTable whole = Rescue(Bytes(made));
  EXPECT_TRUE(whole.Whole);
  EXPECT_TRUE(whole.Damaged.empty());
  EXPECT_EQ(whole.EntriesBeforeDamage, 10u);
  EXPECT_TRUE(SameStoredEntries(whole.Found, made));

  // A header followed by nothing but noise yields no entry.
  ClockSeededRandom random(11);
  std::string noise = Bytes({});
  for (int i = 0; i < 1 << 16; ++i) noise += static_cast<char>(random.Random(256));
  const RescuedTable none = Rescue(noise);
  EXPECT_TRUE(none.IsTable);
  EXPECT_TRUE(none.Found.empty());

  SetPair(english, french);
  const std::string otherPair = Bytes(made);
  SetPair(english, german);
  for (const std::string& bytes : {otherPair, std::string("NALOWTABLE\x02"), std::string("not a table at all")})
    EXPECT_FALSE(Rescue(bytes).IsTable) << bytes;
}

TEST_F(TableRescueTest, ARescueWritesANewTableBesideTheDamagedOneAndLeavesItAsItWas) {
  const Entries made = MadeEntries(30, 9);
  // Stored in the other order, in the other folder: the rescued table keeps both.
  SetPair(german, english);
  std::string bytes = Bytes(made);
  bytes.replace(Starts(made)[15] + 12, 8, 8, '\xFF');
  const fs::path damaged = Folder(german, english) / "words.dat";
  fs::create_directories(damaged.parent_path());
  WriteBytes(damaged, bytes);
  SetPair(english, german);
  WriteTableHere("taken.dat", {});

  using Result = TableRescue::Result;
  EXPECT_EQ(RescueTable(state.Languages, damaged, "TAKEN").Status, Result::NameTaken);
  EXPECT_EQ(RescueTable(state.Languages, damaged, "").Status, Result::NameRefused);
  const TableRescue rescue = RescueTable(state.Languages, damaged, "words rescued");
  ASSERT_EQ(rescue.Status, Result::Rescued);
  EXPECT_EQ(rescue.Path, Folder(german, english) / "words rescued.dat");
  EXPECT_EQ(ReadBytes(damaged), bytes);
  Entries read;
  const TableReadResult reread = ReadTable(state.Languages, rescue.Path, read);
  ASSERT_TRUE(reread.ok);
  EXPECT_TRUE(reread.swapped);
  EXPECT_EQ(read.size(), rescue.Read.Found.size());
  EXPECT_EQ(read.size(), 29u);
}

}  // namespace
}  // namespace nalo::test
