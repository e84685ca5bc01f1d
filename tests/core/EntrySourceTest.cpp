// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/EntryListFile.h"
#include "core/data/EntrySource.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>

#include "PairFixture.h"
#include "core/data/PairWorkspace.h"

namespace nalo {
namespace {
namespace fs = std::filesystem;
namespace sk = source_kind;
using test::Hex;
using test::MakeEntry;
using test::Numbered;
using test::ToHex;

// Walks the whole source and writes each entry as its first expression and the first language of
// its table's folder: a table in German/English gives "@German". The callback leaves the stop flag
// alone, so the walk must report that it reached the end.
std::vector<std::string> FirstExpressions(EntrySource& source) {
  std::vector<std::string> seen;
  EXPECT_TRUE(source.ForEachEntry([&seen](const Entry& entry, bool&) {
    seen.push_back(entry.Expression1(0) + "@" +
                   fs::path(entry.FilePath).parent_path().parent_path().filename().string());
  }));
  return seen;
}

class EntrySourceTest : public test::PairFixture {
 protected:
  // Builds references with the identifiers that the fixture's entries carry, (id, 7, -id), and
  // with no cached place.
  RefList Refs(std::initializer_list<std::int32_t> ids) {
    RefList refs;
    for (const std::int32_t id : ids) refs.push_back(EntryRef{id, 7, -id, "", -1});
    return refs;
  }
};

TEST_F(EntrySourceTest, StreamFormStoresTheTextOfTheKinds014Only) {
  EntrySource source(state.Sources());
  // Each form is a version byte and the kind; kinds 0, 1 and 4 add a length byte and the text.
  // "a.dat;b.dat" has 11 characters, hence 0B, and an empty name still writes its length 00. One
  // source goes through all the cases, so no text of an earlier choice may turn up in a later one.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { source.SetSelectedFiles("a.dat;b.dat"); }, "01 00 0B 61 2E 64 61 74 3B 62 2E 64 61 74"},
      {[&] { source.SetEntryList("/l"); }, "01 01 02 2F 6C"},
      {[&] { source.SetNamedList(""); }, "01 04 00"},
      {[&] { source.SetAllFiles(); }, "01 03"},
      {[&] { source.SetKind(sk::kLastWrong); }, "01 05"},
      {[&] { source.SetKind(sk::kDueForReview); }, "01 07"},
  };
  for (const auto& [choose, bytes] : cases) {
    choose();
    StringSink sink;
    ASSERT_TRUE(source.WriteSource(sink));
    EXPECT_EQ(ToHex(sink.Bytes), bytes);
  }
}

TEST_F(EntrySourceTest, ReadingValidatesAlsoAfterAFailure) {
  WriteTableHere("a.dat", Numbered(1, 2, "a"));
  struct Case {
    const char* bytes;
    bool ok;
    std::uint8_t kind;
    const char* text;
  };
  const Case cases[] = {
      {"05 00 05 61 2E 64 61 74", true, sk::kSelectedFiles, "a.dat"},  // the version is ignored
      {"01 00 05 41 2E 44 41 54", true, sk::kSelectedFiles, "A.DAT"},  // names resolve without regard to case
      {"01 00 05 62 2E 64 61 74", true, sk::kAllFiles, ""},            // b.dat doesn't exist
      {"01 09", true, sk::kAllFiles, ""},                              // an unknown kind
      {"01 02", true, sk::kAllFiles, ""},                              // no current entries
      {"01 00 09 61 2E", false, sk::kSelectedFiles, "a.dat"},          // cut inside the text: the old text stays
      {"01 04 09 61 2E", false, sk::kAllFiles, ""},  // ... and as the name of a named list it stands for nothing
  };
  for (const Case& c : cases) {
    // Each case starts from a valid selection, which shows what a failed read leaves. In the cut
    // cases the kind has already been taken over when the text fails, so "a.dat" stays and is then
    // judged under the new kind: as a selected file it exists, as a named list it doesn't.
    EntrySource source(state.Sources());
    source.SetSelectedFiles("a.dat");
    const std::string inBytes = Hex(c.bytes);
    ByteReader in(inBytes);
    EXPECT_EQ(source.ReadSource(in), c.ok) << c.bytes;
    EXPECT_EQ(source.Kind, c.kind) << c.bytes;
    EXPECT_EQ(source.SourceText, c.text) << c.bytes;
  }
}

TEST_F(EntrySourceTest, DefaultIsAllFilesOnlyWithAPair) {
  EXPECT_EQ(EntrySource(state.Sources()).Kind, sk::kAllFiles);
  // The default kind is chosen on construction, so the pair has to be cleared before the second
  // source is made. Without a pair nothing is counted, and the total of a source without counts is
  // 0.
  state.Languages.ClearPair();
  EntrySource unpaired(state.Sources());
  EXPECT_EQ(unpaired.Kind, sk::kSelectedFiles);
  EXPECT_FALSE(unpaired.FileCounts.has_value());
  EXPECT_EQ(unpaired.TotalEntries(), 0);
}

TEST_F(EntrySourceTest, SelectedFilesWalkEndsAtTheFirstMissingTable) {
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 3, "a"));
  WriteTableHere("c.dat", Numbered(10, 2, "c"));
  EntrySource source(state.Sources());
  // The missing b.dat ends the list: the counts hold only the 3 entries of a.dat, and the two of
  // c.dat are out of reach although that table exists.
  source.SetSelectedFiles("a.dat;b.dat;c.dat");
  source.CountEntries();
  EXPECT_EQ(source.Kind, sk::kSelectedFiles);
  EXPECT_EQ(source.FileCounts, std::vector<int>{3});
  source.OpenSource();
  EXPECT_EQ(FirstExpressions(source), (std::vector<std::string>{"a1@English", "a2@English", "a3@English"}));
  const std::optional<Entry> last = source.EntryAt(2);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->Expression1(0), "a3");
  EXPECT_EQ(last->FilePath, a.string());
  // Would be the first entry of c.dat if the missing table were passed over.
  EXPECT_FALSE(source.EntryAt(3));
  EXPECT_FALSE(source.EntryAt(-1));
}

TEST_F(EntrySourceTest, SourcesThatStandForNothingBecomeAllFiles) {
  WriteTableHere("a.dat", Numbered(1, 2, "a"));
  // A named list is its name, an equals sign and its tables. "Verbs" has one table that exists,
  // "Gone" has none.
  state.Workspace.FileLists = {"Verbs=a.dat;z.dat", "Gone=z.dat"};
  fs::create_directories(Folder(german, english));
  // The list of last wrong answers exists here but is empty, which must count as nothing to ask,
  // just as a missing list does.
  ASSERT_TRUE(WriteRefList({}, Folder(german, english) / "lwtest.lst"));
  ASSERT_TRUE(WriteRefList(Refs({1}), home / "some.lst"));
  struct Case {
    const char* what;
    std::function<void(EntrySource&)> choose;
    std::uint8_t kind;
    int total;
  };
  // A total of 2 is all of a.dat. For "x.dat;a.dat" two rules meet: one existing table is enough
  // to keep the selection, but counting ends at the first missing one, so the kind stays and the
  // total is 0.
  const Case cases[] = {
      {"no selected file exists", [](EntrySource& s) { s.SetSelectedFiles("x.dat;y.dat"); }, sk::kAllFiles, 2},
      {"a later selected file exists", [](EntrySource& s) { s.SetSelectedFiles("x.dat;a.dat"); }, sk::kSelectedFiles,
       0},
      {"named list in another case", [](EntrySource& s) { s.SetNamedList("VERBS"); }, sk::kFilesInList, 2},
      {"deleted named list", [](EntrySource& s) { s.SetNamedList("Nouns"); }, sk::kAllFiles, 2},
      {"named list of missing tables", [](EntrySource& s) { s.SetNamedList("Gone"); }, sk::kAllFiles, 2},
      {"entry list", [&](EntrySource& s) { s.SetEntryList((home / "some.lst").string()); }, sk::kEntryList, 1},
      {"missing entry list", [&](EntrySource& s) { s.SetEntryList((home / "no.lst").string()); }, sk::kAllFiles, 2},
      {"no current entries", [](EntrySource& s) { s.SetKind(sk::kCurrentEntries); }, sk::kAllFiles, 2},
      {"empty last wrong answers", [](EntrySource& s) { s.SetKind(sk::kLastWrong); }, sk::kAllFiles, 2},
      {"no leaflet", [](EntrySource& s) { s.SetKind(sk::kLeaflet); }, sk::kAllFiles, 2},
      {"code 8", [](EntrySource& s) { s.SetKind(8); }, sk::kAllFiles, 2},
  };
  for (const Case& c : cases) {
    EntrySource source(state.Sources());
    c.choose(source);
    // A choice that stands for nothing has become all files by the time this returns, so the kind
    // is checked after it.
    source.CountEntries();
    EXPECT_EQ(source.Kind, c.kind) << c.what;
    EXPECT_EQ(source.TotalEntries(), c.total) << c.what;
  }
  // Set only after the cases, since one of them needs the current entries to be empty. The count
  // is of references: 3, although a.dat has just entries 1 and 2.
  state.SavedRefs = Refs({1, 2, 3});
  EntrySource current(state.Sources());
  current.SetKind(sk::kCurrentEntries);
  current.CountEntries();
  EXPECT_EQ(current.Kind, sk::kCurrentEntries);
  EXPECT_EQ(current.FileCounts, std::vector<int>{3});
}

TEST_F(EntrySourceTest, LocateIndexPassesOverEmptyTables) {
  EntrySource source(state.Sources());
  EXPECT_EQ(source.LocateIndex(0), SourcePosition{});
  // Index 3 is one past the first table and passes over the empty one to the start of the third,
  // {2, 0}. Index 6 leaves 6 - 3 - 0 = 3 there, and index 7, the total, lies outside.
  source.FileCounts = std::vector<int>{3, 0, 4};
  EXPECT_EQ(source.TotalEntries(), 7);
  const std::map<int, SourcePosition> cases = {{0, {0, 0}}, {2, {0, 2}},   {3, {2, 0}},
                                               {6, {2, 3}}, {7, {-1, -1}}, {-1, {-1, -1}}};
  for (const auto& [index, at] : cases) EXPECT_EQ(source.LocateIndex(index), at) << index;
}

TEST_F(EntrySourceTest, PickUnusedDrawsUniformlyFromTheIndicesLeft) {
  EntrySource source(state.Sources());
  // Counts set by hand are enough for drawing, which needs no table on disk.
  source.FileCounts = std::vector<int>{5};
  source.OpenSource();
  for (const int used : {0, 2, 3}) source.MarkUsed(used);
  std::map<int, int> drawn;
  // Picking doesn't mark an index as used, so 2000 draws can go on between the two left, 1 and 4.
  // Each should come about 1000 times. A draw from all five that steps on to the next free index
  // would reach 1 only from 0 and 1, about 800 times, which is under the bound of 850.
  for (int i = 0; i < 2000; ++i) ++drawn[source.PickUnused()];
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_GT(drawn[1], 850);
  EXPECT_GT(drawn[4], 850);
  source.MarkUsed(1);
  source.MarkUsed(4);
  // With all five used there is nothing to draw, which is told by -1; clearing the marks makes
  // every index available again.
  EXPECT_EQ(source.PickUnused(), -1);
  source.ClearUsed();
  EXPECT_FALSE(source.IsUsed(1));
  EXPECT_NE(source.PickUnused(), -1);
}

TEST_F(EntrySourceTest, AFullDrawHandsOutEveryIndexOnce) {
  EntrySource source(state.Sources());
  source.FileCounts = std::vector<int>{3, 0, 4};
  source.OpenSource();
  // A used index outside the source still counts against the indices left.
  source.MarkUsed(99);
  std::vector<int> drawn;
  // Each index has to be marked here, or the loop would never come to -1.
  for (int index = source.PickUnused(); index >= 0; index = source.PickUnused()) {
    EXPECT_FALSE(source.IsUsed(index));
    source.MarkUsed(index);
    drawn.push_back(index);
  }
  std::sort(drawn.begin(), drawn.end());
  // Seven indices less the one that 99 takes up. Which of them stays undrawn is chance, so the
  // checks are for the number, for duplicates and for the range, not for a fixed list.
  EXPECT_EQ(drawn.size(), 6u);
  EXPECT_TRUE(std::adjacent_find(drawn.begin(), drawn.end()) == drawn.end());
  EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](int i) { return i >= 0 && i < 7; }));
}

// A damaged table header may claim two billion entries; drawing must not allocate for all of them.
TEST_F(EntrySourceTest, AHugeCountCostsNothingUntilIndicesAreDrawn) {
  EntrySource source(state.Sources());
  // The sum of the counts doesn't fit an int. The total stops at INT_MAX instead of wrapping to a
  // negative number, and the last index below it is still in the first table.
  source.FileCounts = std::vector<int>{INT_MAX, 5};
  EXPECT_EQ(source.TotalEntries(), INT_MAX);
  EXPECT_EQ(source.LocateIndex(INT_MAX - 1), (SourcePosition{0, INT_MAX - 1}));
  source.OpenSource();
  for (int i = 0; i < 100; ++i) {
    const int index = source.PickUnused();
    ASSERT_GE(index, 0);
    EXPECT_FALSE(source.IsUsed(index));
    source.MarkUsed(index);
  }
  EXPECT_EQ(source.UsedCount(), 100u);
}

TEST_F(EntrySourceTest, AReferenceIsTakenFromTheFirstTableInListOrder) {
  // Entry 5 lies in a table of each folder; entry 6 only in the table stored as (German, English).
  const fs::path forward = WriteTableHere("b.dat", {MakeEntry(5, {"b5"})});
  // Stored from the German side, so the entry written as g6, e6 is read with its sides exchanged:
  // e6 comes first for the pair (English, German).
  const fs::path backward =
      WriteTableIn(german, english, "a.dat", {MakeEntry(5, {"a5"}), MakeEntry(6, {"g6"}, {"e6"})});
  ASSERT_TRUE(WriteRefList(Refs({6, 99, 5}), home / "refs.lst"));
  EntrySource source(state.Sources());
  source.SetEntryList((home / "refs.lst").string());
  source.CountEntries();
  // The count is of the references in the file, the unknown 99 included.
  EXPECT_EQ(source.FileCounts, std::vector<int>{3});
  source.OpenSource();
  const std::optional<Entry> six = source.EntryAt(0);
  ASSERT_TRUE(six);
  EXPECT_EQ(six->Expressions1(), TextList{"e6"});
  EXPECT_EQ(six->Expressions2(), TextList{"g6"});
  EXPECT_EQ(six->FilePath, backward.string());
  // The reference that isn't found keeps its index, so entry 5 is at 2 and not at 1. The walk at
  // the end of the test leaves it out instead.
  EXPECT_FALSE(source.EntryAt(1));
  const std::optional<Entry> five = source.EntryAt(2);
  ASSERT_TRUE(five);
  // Both tables hold entry 5. The table in the pair's own folder wins over the other folder's,
  // although "a.dat" sorts before "b.dat".
  EXPECT_EQ(five->FilePath, forward.string());
  EXPECT_FALSE(source.EntryAt(3));
  EXPECT_EQ(FirstExpressions(source), (std::vector<std::string>{"e6@German", "b5@English"}));
}

TEST_F(EntrySourceTest, ATableNameInBothFoldersStandsForTheFirstFolder) {
  WriteTableHere("words.dat", Numbered(1, 2, "en"));
  WriteTableIn(german, english, "words.dat", Numbered(10, 3, "de"));
  EntrySource source(state.Sources());
  source.CountEntries();
  // The name is listed once for each folder and looked up by name each time, so both places give
  // the first folder's table: counts of 2 and 2, not 2 and 3. Index 3 is therefore the second
  // entry of that table again.
  EXPECT_EQ(source.FileCounts, (std::vector<int>{2, 2}));
  source.OpenSource();
  EXPECT_EQ(FirstExpressions(source),
            (std::vector<std::string>{"en1@English", "en2@English", "en1@English", "en2@English"}));
  EXPECT_EQ(source.EntryAt(3)->Expression1(0), "en2");
}

TEST_F(EntrySourceTest, AnOpenSourceReadsEachTableOnceUntilItIsClosed) {
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 3, "old"));
  ASSERT_TRUE(WriteRefList(Refs({1, 3}), home / "refs.lst"));
  EntrySource files(state.Sources());
  files.SetSelectedFiles("a.dat");
  files.CountEntries();
  files.OpenSource();
  EntrySource refs(state.Sources());
  refs.SetEntryList((home / "refs.lst").string());
  refs.CountEntries();
  refs.OpenSource();
  // The first entry asked for brings its whole table into memory. That is why entries not asked
  // for until after the table is rewritten still have their old text.
  ASSERT_EQ(files.EntryAt(0)->Expression1(0), "old1");
  ASSERT_EQ(refs.EntryAt(0)->Expression1(0), "old1");

  WriteTableHere("a.dat", Numbered(1, 3, "new"));
  EXPECT_EQ(files.EntryAt(2)->Expression1(0), "old3");
  EXPECT_EQ(refs.EntryAt(1)->Expression1(0), "old3");
  // Closing drops the tables held, so the next access reads the file again. The counts outlive it:
  // the source is opened again without being counted.
  files.CloseSource();
  files.OpenSource();
  EXPECT_EQ(files.EntryAt(2)->Expression1(0), "new3");
}

TEST_F(EntrySourceTest, ADamagedTableYieldsTheEntriesBeforeTheDamageByIndexOnly) {
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 4, "a"));
  std::string bytes = test::ReadBytes(a);
  // Cuts into the last entry and leaves the three before it readable.
  bytes.resize(bytes.size() - 4);
  test::WriteBytes(a, bytes);
  EntrySource source(state.Sources());
  source.SetSelectedFiles("a.dat");
  source.CountEntries();
  EXPECT_EQ(source.TotalEntries(), 4);  // the header's count
  source.OpenSource();
  EXPECT_EQ(source.EntryAt(2)->Expression1(0), "a3");
  // The header promises a fourth entry, so an index below the total can still give nothing;
  // callers have to check the result.
  EXPECT_FALSE(source.EntryAt(3));
  // Entry 0 itself is readable, but with this argument a damaged table gives none of its entries.
  EXPECT_FALSE(source.EntryAt(0, true));  // asked for whole tables only
  // Walking all entries skips a table that can't be read.
  EXPECT_TRUE(FirstExpressions(source).empty());
}

// Walking the indices, looking at the held entry and copying it agree for every index, damaged tables and
// missing entries included; only the copy carries the path of its table.
TEST_F(EntrySourceTest, HeldEntriesAreTheEntriesThatEntryAtCopies) {
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 3, "a"));
  const fs::path b = WriteTableHere("b.dat", Numbered(10, 4, "b"));
  std::string bytes = test::ReadBytes(b);
  bytes.resize(bytes.size() - 4);
  test::WriteBytes(b, bytes);
  WriteTableIn(german, english, "c.dat", Numbered(20, 2, "c"));
  // The list mixes a table of the other folder, an identifier that no table has, a repeated one
  // and, with 12, a readable entry of the damaged table.
  ASSERT_TRUE(WriteRefList(Refs({21, 2, 99, 2, 12}), home / "refs.lst"));
  // The missing gone.dat ends the first choice, so it has 3 + 4 = 7 indices and c.dat plays no
  // part in it.
  const std::function<void(EntrySource&)> choices[] = {
      [](EntrySource& source) { source.SetSelectedFiles("a.dat;b.dat;gone.dat;c.dat"); },
      [this](EntrySource& source) { source.SetEntryList((home / "refs.lst").string()); }};
  for (const auto& choose : choices) {
    for (const bool whole : {false, true}) {
      EntrySource source(state.Sources());
      choose(source);
      source.CountEntries();
      source.OpenSource();
      std::vector<const Entry*> walked;
      // The callback gets null for an index without an entry, so the indices run on without gaps
      // and the walk is as long as the total. Returning true goes on to the next one.
      EXPECT_TRUE(source.ForEachHeldEntry(whole, [&](int index, const Entry* entry) {
        EXPECT_EQ(index, static_cast<int>(walked.size()));
        walked.push_back(entry);
        return true;
      }));
      ASSERT_EQ(static_cast<int>(walked.size()), source.TotalEntries());
      for (int i = 0; i < source.TotalEntries(); ++i) {
        SCOPED_TRACE(i);
        const Entry* held = source.HeldEntryAt(i, whole);
        // The same pointer, not just equal contents: the walk and the lookup by index give out the
        // one entry held in memory, or null in both.
        EXPECT_EQ(held, walked[static_cast<std::size_t>(i)]);
        const std::optional<Entry> copy = source.EntryAt(i, whole);
        ASSERT_EQ(copy.has_value(), held != nullptr);
        if (!held) continue;
        EXPECT_TRUE(SameStoredEntry(*copy, *held));
        // Code that needs to know an entry's table has to take the copy, as the held entry has no
        // path.
        EXPECT_TRUE(held->FilePath.empty());
        EXPECT_FALSE(copy->FilePath.empty());
      }
    }
  }
  // Only a table read without damage is held whole.
  EntrySource source(state.Sources());
  source.SetSelectedFiles("a.dat;b.dat");
  source.CountEntries();
  source.OpenSource();
  // Opening alone reads no table.
  EXPECT_EQ(source.HeldTable(a), nullptr);
  // These two calls are made for their loading: index 1 is in a.dat, and index 5 is 5 - 3 = 2 in
  // b.dat, an entry before the damage.
  static_cast<void>(source.HeldEntryAt(1));
  static_cast<void>(source.HeldEntryAt(5));
  ASSERT_NE(source.HeldTable(a), nullptr);
  EXPECT_EQ(source.HeldTable(a)->size(), 3u);
  // Its readable entries can be had by index, but the table isn't offered as a whole.
  EXPECT_EQ(source.HeldTable(b), nullptr);
  // Another source takes over the tables held without reading them again.
  EntrySource all(state.Sources());
  all.CountEntries();
  all.OpenSource();
  // The same address afterwards shows that the table is shared, not read or copied a second time.
  all.ShareHeldTables(source);
  EXPECT_EQ(all.HeldTable(a), source.HeldTable(a));
}

TEST_F(EntrySourceTest, CurrentEntriesAreCopiedWhenTheSourceOpens) {
  WriteTableHere("a.dat", Numbered(1, 3, "a"));
  state.SavedRefs = Refs({3, 1});
  EntrySource source(state.Sources());
  source.SetKind(sk::kCurrentEntries);
  source.CountEntries();
  source.OpenSource();
  // Emptying the workspace's list must not disturb an open source, which still finds entry 3
  // first.
  state.SavedRefs.clear();
  EXPECT_EQ(source.EntryAt(0)->Expression1(0), "a3");
  bool visitedAll = true;
  int visits = 0;
  // Sets the stop flag on the first entry. A walk that was stopped returns false, and no second
  // entry is visited.
  visitedAll = source.ForEachEntry([&visits](const Entry&, bool& stop) { stop = ++visits == 1; });
  EXPECT_FALSE(visitedAll);
  EXPECT_EQ(visits, 1);
}

TEST_F(EntrySourceTest, AssignEndsInTheStateOfTheSource) {
  WriteTableHere("a.dat", Numbered(1, 3, "a"));
  EntrySource original(state.Sources());
  original.SetSelectedFiles("a.dat");
  EntrySource copy(state.Sources());
  // The copy gets counts and is opened first, so that assigning a source that is neither counted
  // nor open has something to undo.
  copy.FileCounts = std::vector<int>{9};
  copy.OpenSource();
  copy.Assign(original);
  EXPECT_EQ(copy.Kind, sk::kSelectedFiles);
  EXPECT_EQ(copy.SourceText, "a.dat");
  EXPECT_FALSE(copy.FileCounts);
  EXPECT_FALSE(copy.IsOpen());

  original.CountEntries();
  original.OpenSource();
  // From an open source the copy is open as well and gives entries without a call to OpenSource.
  copy.Assign(original);
  EXPECT_EQ(copy.FileCounts, std::vector<int>{3});
  ASSERT_TRUE(copy.IsOpen());
  EXPECT_EQ(copy.EntryAt(1)->Expression1(0), "a2");
}

TEST_F(EntrySourceTest, DescribeSourceForEachKind) {
  // Shows each interface text as its number in angle brackets, so the expected strings don't
  // depend on a language.
  const InterfaceTextLookup text = [](TextId id) { return "<" + std::to_string(static_cast<int>(id)) + ">"; };
  EntrySource source(state.Sources());
  const std::string home = "/home/learner";
  const char* before = std::getenv("HOME");
  // Copied at once, because the text that getenv points to may change with the setenv below.
  const std::string kept = before ? before : "";
  setenv("HOME", home.c_str(), 1);
  // No table or list named here exists: a description is made from the choice alone. A folder
  // below the home folder is shortened with a tilde, but one whose name merely begins the same,
  // "/home/learnerx", is written in full.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { source.SetSelectedFiles("a.dat;b.dat"); }, "a.dat; b.dat"},
      {[&] { source.SetEntryList("/Lists/verbs.lst"); }, "verbs.lst\r\n(<151> /Lists)"},
      {[&] { source.SetEntryList("/verbs.lst"); }, "verbs.lst\r\n(<151> /)"},
      {[&] { source.SetEntryList(home + "/lists/verbs.lst"); }, "verbs.lst\r\n(<151> ~/lists)"},
      {[&] { source.SetEntryList(home + "x/verbs.lst"); }, "verbs.lst\r\n(<151> " + home + "x)"},
      {[&] { source.SetKind(sk::kCurrentEntries); }, "<130>"},
      {[&] { source.SetAllFiles(); }, "<150>"},
      {[&] { source.SetNamedList("Verbs"); }, "\"Verbs\""},
      {[&] { source.SetKind(sk::kLastWrong); }, "<244>"},
      {[&] { source.SetKind(sk::kLeaflet); }, "<248>"},
      {[&] { source.SetKind(sk::kDueForReview); }, "<610>"},
      {[&] { source.SetKind(8); }, "<129>"},
  };
  for (const auto& [choose, described] : cases) {
    choose();
    // EXPECT lets the test run on after a mismatch, so HOME is still put back below for the tests
    // that follow.
    EXPECT_EQ(source.DescribeSource(text), described);
  }
  if (before)
    setenv("HOME", kept.c_str(), 1);
  else
    unsetenv("HOME");
}

TEST(SplitTableNames, SplitsAtUnescapedSemicolons) {
  // Empty text gives no names at all, while a semicolon at the end gives an empty last name. A
  // backslash keeps a semicolon inside a name and is itself removed.
  EXPECT_EQ(SplitTableNames(""), std::vector<std::string>{});
  EXPECT_EQ(SplitTableNames("a.dat;b\\;c.dat;"), (std::vector<std::string>{"a.dat", "b;c.dat", ""}));
}

}  // namespace
}  // namespace nalo
