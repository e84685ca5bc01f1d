// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/EntryListFile.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/TableFile.h"

#include <gtest/gtest.h>

#include "TestUtil.h"
#include "core/data/PairFolders.h"

namespace nalo {
namespace {
namespace fs = std::filesystem;
using test::Hex;
using test::ReadBytes;
using test::ToHex;
using test::WriteBytes;

// An empty path and index -1 mean that no table is known yet, so resolving such a reference has to
// search the tables.
EntryRef Ref(std::int32_t a, std::int32_t b, std::int32_t c) {
  return EntryRef{a, b, c, "", -1};
}

// The identifier is (id, 0, 2 * id), so Ref(3, 0, 6) names the entry made with 3.
Entry MakeEntry(std::int32_t id, const char* expression) {
  Entry entry;
  entry.ID1 = id;
  entry.ID2 = 0;
  entry.ID3 = id * 2;
  entry.SetLines(EntryField::Expressions1, {expression});
  return entry;
}

TEST(EntryRefList, FileBytesAndRoundTrip) {
  test::TempFolder home;
  // Expected are a count byte, then the three identifier parts as 32-bit numbers, lowest byte
  // first: 13 bytes for one reference, with -1 as FF FF FF FF.
  ASSERT_TRUE(WriteRefList({Ref(1, -1, 0)}, home / "one.lst"));
  EXPECT_EQ(ToHex(ReadBytes(home / "one.lst")), "01 01 00 00 00 FF FF FF FF 00 00 00 00");
  ASSERT_TRUE(WriteRefList({}, home / "empty.lst"));
  EXPECT_EQ(ToHex(ReadBytes(home / "empty.lst")), "00");
  // An empty list counts 0, which differs from the nullopt that a damaged or missing file gives.
  EXPECT_EQ(ReadRefCount(home / "empty.lst"), 0);

  // The parts go to both ends of the 32-bit range, and the repeated reference must survive: a list
  // isn't a set.
  RefList refs = {Ref(-5, 2147483647, -2147483647 - 1), Ref(1, 2, 3), Ref(1, 2, 3)};
  // The cached place isn't stored, so this reference must come back with an empty path and index
  // -1.
  refs[1].FilePath = "/cached.dat";
  refs[1].Index = 4;
  ASSERT_TRUE(WriteRefList(refs, home / "three.lst"));
  EXPECT_EQ(ReadRefCount(home / "three.lst"), 3);
  RefList read = {Ref(9, 9, 9)};
  ASSERT_TRUE(ReadRefList(read, home / "three.lst"));
  ASSERT_EQ(read.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(read[i].ID1 == refs[i].ID1 && read[i].ID2 == refs[i].ID2 && read[i].ID3 == refs[i].ID3) << i;
    EXPECT_EQ(read[i].FilePath, "") << i;
    EXPECT_EQ(read[i].Index, -1) << i;
  }
}

TEST(EntryRefList, DamagedFilesKeepTheReferencesBeforeTheDamage) {
  test::TempFolder home;
  // One whole reference follows the count, yet none may be kept: the count is refused before
  // anything after it is used.
  WriteBytes(home / "negative.lst", Hex("8F FF FF FF 7F 01 00 00 00 02 00 00 00 03 00 00 00"));
  const std::pair<fs::path, std::size_t> cases[] = {
      {fs::path(NALO_TEST_DATA) / "reflist-truncated.lst", 2},
      {fs::path(NALO_TEST_DATA) / "reflist-huge-count.lst", 1},
      {home / "negative.lst", 0},
      {home / "missing.lst", 0},
  };
  for (const auto& [path, kept] : cases) {
    // The list starts with one reference, so a size of 0 for the missing file shows that reading
    // empties the list even when it fails.
    RefList refs = {Ref(9, 9, 9)};
    EXPECT_FALSE(ReadRefList(refs, path)) << path;
    EXPECT_EQ(refs.size(), kept) << path;
    EXPECT_EQ(ReadRefCount(path), std::nullopt) << path;
  }
  RefList refs;
  EXPECT_FALSE(ReadRefList(refs, fs::path(NALO_TEST_DATA) / "reflist-truncated.lst"));
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[1].ID3, 6);
}

TEST(EntryRefList, ReferencesFromEntries) {
  const Entries entries = {MakeEntry(1, "a"), MakeEntry(2, "b"), MakeEntry(1, "c")};
  // The new references are appended: the list becomes 7, 1, 2, 1, and entries[1] is matched by
  // refs[2], not refs[1].
  RefList refs = {Ref(7, 7, 7)};
  RefsFromEntries(refs, entries);
  ASSERT_EQ(refs.size(), 4u);
  EXPECT_TRUE(RefMatches(entries[1], refs[2]));
  EXPECT_FALSE(RefMatches(entries[1], refs[1]));
  EXPECT_EQ(refs[3].Index, -1);
  // Entries "a" and "c" share an identifier, so the search for "c" ends at the first match,
  // position 1, and not at its own reference in position 3.
  EXPECT_EQ(IndexOfRef(entries[2], refs), 1);
  EXPECT_EQ(IndexOfRef(MakeEntry(5, "x"), refs), -1);
}

// One language pair with a table in each of its two folders: entries 1 and 2 in English/German,
// entries 3 and 4 in German/English. Resolving has to look in both.
class ResolveTest : public ::testing::Test {
 protected:
  ResolveTest() : reg(home.Path()) {
    english = &reg.NewLanguage();
    english->Name = "English";
    german = &reg.NewLanguage();
    german->Name = "German";
    forward = PairFolder(reg, *english, *german) / "a.dat";
    backward = PairFolder(reg, *german, *english) / "b.dat";
    // EXPECT and not ASSERT, because gtest's fatal assertions return from the function and can't
    // be used in a constructor.
    EXPECT_TRUE(EnsurePairFolders(reg, *english, *german));
    Write(forward, {MakeEntry(1, "one"), MakeEntry(2, "two")}, false);
    Write(backward, {MakeEntry(3, "three"), MakeEntry(4, "four")}, true);
  }
  // Tables of the pair (English, German); a swapped one lies in the folder German/English.
  void Write(const fs::path& path, const Entries& entries, bool swapped) {
    // The pair stays (English, German) for a swapped table too; it also remains set afterwards,
    // and the tests resolve against it.
    reg.Language1 = english;
    reg.Language2 = german;
    ASSERT_TRUE(WriteTable(reg, path, entries, swapped));
  }

  // Must stay declared before the registry, which is constructed from its path.
  test::TempFolder home;
  LanguageRegistry reg;
  Language* english;
  Language* german;
  fs::path forward, backward;
};

TEST_F(ResolveTest, FindsEntriesInListOrderAndFillsTheCache) {
  // Entry 9 is in no table. It adds nothing to the entries, so these don't line up with the
  // references by position: refs[2] becomes entries[2] only because "kept" was there before.
  RefList refs = {Ref(3, 0, 6), Ref(9, 0, 18), Ref(1, 0, 2), Ref(3, 0, 6)};
  Entries entries = {MakeEntry(7, "kept")};
  ResolveRefs(reg, refs, entries);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].Expression1(0), "kept");
  EXPECT_EQ(entries[1].Expression1(0), "three");
  EXPECT_EQ(entries[1].FilePath, backward.string());
  EXPECT_EQ(entries[2].Expression1(0), "one");
  EXPECT_EQ(entries[3].Expression1(0), "three");
  EXPECT_EQ(refs[0].FilePath, backward.string());
  EXPECT_EQ(refs[0].Index, 0);
  EXPECT_EQ(refs[1].FilePath, "");
  EXPECT_EQ(refs[1].Index, -1);
  EXPECT_EQ(refs[2].FilePath, forward.string());
  EXPECT_EQ(refs[2].Index, 0);
}

TEST_F(ResolveTest, AFreshReferenceFollowsAMovedEntry) {
  Write(forward, {MakeEntry(2, "two")}, false);
  Write(backward, {MakeEntry(3, "three"), MakeEntry(4, "four"), MakeEntry(1, "one")}, true);
  EntryRef ref = Ref(1, 0, 2);
  const std::optional<Entry> found = ResolveRef(reg, ref);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Expression1(0), "one");
  EXPECT_EQ(ref.FilePath, backward.string());
  EXPECT_EQ(ref.Index, 2);
}

TEST_F(ResolveTest, ACachedReferenceTrustsItsTableAndPosition) {
  EntryRef ref = Ref(2, 0, 4);
  ASSERT_TRUE(ResolveRef(reg, ref));
  ASSERT_EQ(ref.Index, 1);

  // The entry before it was deleted: the cached position now holds another entry, taken without a check.
  Write(forward, {MakeEntry(2, "two"), MakeEntry(5, "five")}, false);
  // The table is now "two", "five", so index 1 gives entry 5 for a reference that names entry 2.
  std::optional<Entry> found = ResolveRef(reg, ref);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Expression1(0), "five");
  EXPECT_EQ(found->FilePath, forward.string());

  // The table became shorter: nothing, although another table holds the identifier, and the cache stays.
  Write(forward, {MakeEntry(5, "five")}, false);
  Write(backward, {MakeEntry(2, "two")}, true);
  // Index 1 is past the end of the one entry left. A cached path rules out a search, so entry 2 in
  // the other table isn't found.
  EXPECT_FALSE(ResolveRef(reg, ref));
  EXPECT_EQ(ref.FilePath, forward.string());
  EXPECT_EQ(ref.Index, 1);
}

TEST_F(ResolveTest, UnreadableTablesAreSkipped) {
  WriteBytes(forward, "NALOWTABLE damaged");
  RefList refs = {Ref(1, 0, 2), Ref(4, 0, 8)};
  Entries entries;
  // Entry 1 was in the damaged table and is left out, while entry 4 still comes from the other
  // one.
  ResolveRefs(reg, refs, entries);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Expression1(0), "four");

  // Without a pair there are no folders to search, although the table with entry 4 is still on
  // disk.
  reg.ClearPair();
  EntryRef ref = Ref(4, 0, 8);
  EXPECT_FALSE(ResolveRef(reg, ref));
}

}  // namespace
}  // namespace nalo
