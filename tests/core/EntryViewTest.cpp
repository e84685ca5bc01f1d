// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/TableFile.h"
#include "core/view/EntryView.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "PairFixture.h"
#include "core/data/EntryListFile.h"
#include "core/data/EntryRef.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;

// Runs an EntryView against real table files in a temporary program folder and checks what ends up
// in the view, in its outcome messages and on disk. A test writes its tables, opens or fills the
// view, changes entries, then closes or writes, and reads the files back through Stored instead of
// trusting the view. The view and Stored share state.Languages, so Stored has to put the current
// language pair back after reading. Tests of mixed views append entries by hand with AddMixed,
// which rebuilds no rows and marks nothing as modified, so a test that needs either does it
// itself.
class EntryViewTest : public PairFixture {
 protected:
  // The entries of a table file in file order, read as a table of the pair (a, b).
  Entries Stored(const fs::path& path, Language& a, Language& b, bool* swapped = nullptr) {
    // The view under test uses the same registry. Without saving and restoring the pair, a check
    // on a (German, English) file would leave the view working with its languages exchanged.
    Language* before1 = state.Languages.Language1;
    Language* before2 = state.Languages.Language2;
    SetPair(a, b);
    Entries list;
    const TableReadResult read = ReadTable(state.Languages, path, list);
    // This is an EXPECT, so a failed read is reported but the function still goes on to restore
    // the pair below. The caller then gets whatever entries were read.
    EXPECT_TRUE(read.ok) << path;
    // The flag is relative to the pair (a, b) passed in: false means the file stores a first.
    if (swapped) *swapped = read.swapped;
    state.Languages.Language1 = before1;
    state.Languages.Language2 = before2;
    return list;
  }
  Entries Stored(const fs::path& path) { return Stored(path, english, german); }
  static std::vector<std::string> FirstExpressions(const Entries& list) {
    std::vector<std::string> texts;
    for (const Entry& e : list) texts.push_back(e.Expression1(0));
    return texts;
  }
  // The index follows ViewEntries, not the sorted rows, and at() throws for an index out of range,
  // so a view that is too short fails the test instead of reading stray memory.
  Entry* ViewEntry(std::size_t i) { return view.ViewEntries.at(i); }
  // An entry of a mixed view, as find by ID or an entry list brings it.
  Entry* AddMixed(Entry entry, const fs::path& file) {
    // An entry of a mixed view carries the path of its own table, and writing or deleting it goes
    // to that file. The returned pointer lets a test change the entry after it is in the view.
    entry.FilePath = file.string();
    return view.ViewEntries.Append(std::move(entry));
  }

  // Built from parts of the fixture's state, which exists by then because the base class is
  // constructed before this member.
  EntryView view{state.Languages, state.Workspace, state.Random, state.SavedRefs, state.Writers};
};

TEST_F(EntryViewTest, AnEditedTableIsWrittenWhenAnotherOpensInReadOrderAndStaysSwapped) {
  // Stored as (German, English): swapped for the pair (English, German).
  const fs::path words =
      WriteTableIn(german, english, "words.dat", {MakeEntry(9, {"neun"}, {"nine"}), MakeEntry(1, {"eins"}, {"one"})});
  WriteTableHere("other.dat", Numbered(1, 2, "o"));
  // The name differs from words.dat in case, yet the table is found, and TablePath below holds the
  // file's real spelling.
  ASSERT_TRUE(view.OpenTable("WORDS.dat").Ok);
  EXPECT_FALSE(view.MixedView);
  EXPECT_TRUE(view.TableSwapped);
  EXPECT_EQ(view.TablePath, words);
  ASSERT_EQ(view.Rows.Count(), 2u);
  EXPECT_EQ(view.Rows.Text1(0), "one");  // sorted by identifier, languages in the pair's order
  // The entry is picked by its identifier because the test doesn't rely on which order ViewEntries
  // has, only on the order of the rows.
  Entry* one = ViewEntry(0)->ID1 == 1 ? ViewEntry(0) : ViewEntry(1);
  // Side 1 here is English, the first language of the pair. In the file, which has German first,
  // the same text must come back as side 2, which the last line of the test checks.
  one->SetLines(EntryField::Expressions1, {"ONE"});
  view.EntryEdited(one);

  // Opening another table first writes the changed one, so no explicit write or close is needed
  // before the file is checked.
  const ViewOutcome opened = view.OpenTable("other.dat");
  EXPECT_TRUE(opened.Ok);
  EXPECT_TRUE(opened.Messages.empty());
  EXPECT_FALSE(view.RestorePending);
  // Starts as true so that the check for false proves that Stored has set it.
  bool swapped = true;
  const Entries stored = Stored(words, german, english, &swapped);
  EXPECT_FALSE(swapped);  // still German first
  // The rows were sorted by identifier, which puts eins (1) before neun (9), but the file keeps
  // neun first. Sorting the display must not reorder the table on disk.
  EXPECT_EQ(FirstExpressions(stored), (std::vector<std::string>{"neun", "eins"}));
  EXPECT_EQ(stored[1].Expressions2(), TextList{"ONE"});
}

// Another writer (nalo-tool, a process of its own) has read the table and is about to rename its new version
// over it when the view opens the table: the view waits and reads that version, so both additions are kept.
TEST_F(EntryViewTest, ATableOpenedWhileAnotherWriterIsBetweenReadAndRenameKeepsBothAdditions) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 1, "w"));
  int ready[2];
  // The pipe is made before the fork so that both processes hold it. It is what tells the parent
  // that the child has done its read.
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = ::fork();
  if (writer == 0) {
    // The child's copy of the state has its own lock, taken on a file of its own, as another process takes it.
    const WriterLockHold hold(state.Writers);
    Entries table;
    const bool read = hold && ReadTable(state.Languages, words, table).ok;
    table.push_back(MakeEntry(2, {"tool"}));
    // The byte is sent after the read and while the lock is held. The sleep that follows keeps the
    // gap between read and rename open long enough for the parent to open the table within it.
    static_cast<void>(::write(ready[1], "r", 1));
    ::usleep(300'000);
    ::_exit(read && WriteTable(state.Languages, words, table, false) ? 0 : 1);
  }
  char signal = 0;
  // Blocks until the child has read the table. Without this the parent could open the table before
  // the child holds the lock, and the test would not reach the case it is about.
  ASSERT_EQ(::read(ready[0], &signal, 1), 1);
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  Entry added(state.Random);
  added.SetLines(EntryField::Expressions1, {"program"});
  ASSERT_NE(view.AddViewEntry(std::move(added)), nullptr);
  // Closing writes the added entry. The view read the child's version, with w1 and tool, so its
  // own write holds three entries and loses none.
  EXPECT_TRUE(view.CloseView().Ok);
  int status = -1;
  ::waitpid(writer, &status, 0);
  // A status of 0 means that the child ended normally with exit code 0, which it gives if it got
  // the lock and both its read and its write succeeded.
  EXPECT_EQ(status, 0);
  std::vector<std::string> kept = FirstExpressions(Stored(words));
  // The test is about which entries survive, not about their order, so both sides are compared
  // sorted.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"program", "tool", "w1"}));
  ::close(ready[0]);
  ::close(ready[1]);
}

// A writer that holds the folder for longer than the view waits: the step is not done and says so, and the
// view keeps its change until a later write succeeds.
TEST_F(EntryViewTest, AStepThatCantGetTheWritersLockKeepsTheViewChanged) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 1, "w"));
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  ViewEntry(0)->SetLines(EntryField::Expressions1, {"changed"});
  view.EntryEdited(ViewEntry(0));
  // A short wait makes the attempts below give up quickly. The table is opened before the other
  // lock is taken, so this affects the writes.
  state.Writers.Wait = std::chrono::milliseconds(20);
  {
    // A second lock object on the same program folder stands for the other writer.
    WriterLock other(home.Path());
    ASSERT_TRUE(other.Acquire());
    const ViewOutcome written = view.WritePendingChanges();
    EXPECT_FALSE(written.Ok);
    EXPECT_EQ(written.Messages, std::vector{ViewMessage::WritersBusy(words)});
    EXPECT_TRUE(view.Changed());
    // Closing needs the same write and fails the same way, and it must not drop the entries, since
    // they hold the one copy of the change.
    EXPECT_FALSE(view.CloseView().Ok);
    EXPECT_EQ(view.ViewEntries.size(), 1u);
    // The file can be read while the lock is held, and it still has the old text: the failed
    // attempts left nothing half written.
    EXPECT_EQ(FirstExpressions(Stored(words)), std::vector<std::string>{"w1"});
    other.Release();
  }
  // The change was kept through two failed attempts, so the same call succeeds once the lock is
  // free.
  EXPECT_TRUE(view.CloseView().Ok);
  EXPECT_EQ(FirstExpressions(Stored(words)), std::vector<std::string>{"changed"});
}

TEST_F(EntryViewTest, AnUnchangedViewWritesNothingAndAChangedOneAsksBeforeOverwritingAnotherWriter) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 2, "w"));
  std::vector<fs::path> asked;
  bool overwrite = false;
  // The callback captures the answer by reference, so later steps switch from No to Yes by setting
  // the variable. The list of paths shows how often, and for which file, the view asked.
  view.OverwriteChangedFile = [&](const fs::path& path) {
    asked.push_back(path);
    return overwrite;
  };
  // Another program (nalo-tool) adds to the table while the view shows it.
  const auto otherWriterAdds = [&](int count) { WriteTableHere("words.dat", Numbered(1, count, "w")); };

  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  otherWriterAdds(3);
  EXPECT_FALSE(view.Changed());
  // The file has grown from 2 to 3 entries behind the view's back. An unchanged view must neither
  // ask nor write, or the third entry would be lost.
  ASSERT_TRUE(view.CloseForReplace().Ok);
  EXPECT_EQ(Stored(words).size(), 3u);
  EXPECT_TRUE(asked.empty());

  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  view.SwapEntryLanguages(ViewEntry(0));
  EXPECT_TRUE(view.Changed());
  otherWriterAdds(4);
  // Declining still counts as success, so the command goes on. The swapped first entry is dropped,
  // which is why w1 is again on side 1 of the stored file.
  ASSERT_TRUE(view.CloseForReplace().Ok);  // No: the file stays, the view's changes go
  EXPECT_EQ(asked, std::vector<fs::path>{words});
  EXPECT_EQ(Stored(words).size(), 4u);
  EXPECT_EQ(Stored(words)[0].Expressions1(), TextList{"w1"});

  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  // The view read 4 entries and has 3 after this. In a view of one table the deletion waits for
  // the next write, so the other writer's 5 entries are in the file when the view closes, and Yes
  // replaces them by 3.
  ASSERT_TRUE(view.DeleteEntry(ViewEntry(3)).Ok);
  otherWriterAdds(5);
  overwrite = true;
  ASSERT_TRUE(view.CloseForReplace().Ok);  // Yes: the view's entries replace the file
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(Stored(words).size(), 3u);

  // Without another writer nothing is asked; a view written meanwhile counts its own write as read.
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  view.SwapEntryLanguages(ViewEntry(0));
  // After this write the view must remember the file as it left it. Otherwise the next close would
  // take the view's own write for another writer's and ask a third time.
  ASSERT_TRUE(view.WritePendingChanges().Ok);
  EXPECT_FALSE(view.Changed());
  // Swapping a second time undoes the first swap, so the file ends with w1 on side 1 again.
  view.SwapEntryLanguages(ViewEntry(0));
  ASSERT_TRUE(view.CloseForReplace().Ok);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(Stored(words)[0].Expressions1(), TextList{"w1"});
}

TEST_F(EntryViewTest, AWriteOnItsOwnThreadCountsAsTheViewsOwnAndABusyLockOrAChangedFileIsDealtWithAtOnce) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 2, "w"));
  int asked = 0;
  // The comma expression counts the question and then answers Yes.
  view.OverwriteChangedFile = [&asked](const fs::path&) { return ++asked, true; };
  // Atomic because the callback may run on the writing thread while the test reads the counter on
  // its own.
  std::atomic<int> done = 0;
  view.BackgroundWriteDone = [&done] { ++done; };
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  view.SwapEntryLanguages(ViewEntry(0));
  ASSERT_TRUE(view.StartPendingWrite().Ok);
  // The view counts as unchanged as soon as the write has started, before it is known to be
  // finished, so a change made meanwhile can be told apart from the ones being written.
  EXPECT_FALSE(view.Changed());
  // The file and the counter are checked after this call because the write has to be over by then.
  ASSERT_TRUE(view.FinishBackgroundWrite().Ok);
  EXPECT_EQ(done, 1);
  // The swap moved x, the second side of the entry, to side 1. Entry 2 was not touched.
  EXPECT_EQ(FirstExpressions(Stored(words)), (std::vector<std::string>{"x", "w2"}));
  // Its own write is no other writer's: the next write asks nothing.
  view.SwapEntryLanguages(ViewEntry(0));
  ASSERT_TRUE(view.WritePendingChanges().Ok);
  EXPECT_EQ(asked, 0);

  // Another writer holds the lock: nothing starts, the view stays changed and says why.
  state.Writers.Wait = std::chrono::milliseconds(20);
  view.SwapEntryLanguages(ViewEntry(0));
  {
    WriterLock other(home.Path());
    ASSERT_TRUE(other.Acquire());
    // The lock is tried before anything is handed to the thread, so the caller gets the refusal
    // from this call and not from a later finish. The lock is let go at the end of the block.
    EXPECT_EQ(view.StartPendingWrite().Messages, std::vector{ViewMessage::WritersBusy(words)});
    EXPECT_TRUE(view.Changed());
  }
  // A file that another writer changed since is asked about, at once, and then written.
  WriteTableHere("words.dat", Numbered(1, 3, "w"));
  // With a question to ask, the write is completed within this call. That is why done stays at 1
  // and the file can be read without FinishBackgroundWrite; it has the view's 2 entries in place
  // of the other writer's 3.
  ASSERT_TRUE(view.StartPendingWrite().Ok);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Stored(words).size(), 2u);
  EXPECT_FALSE(view.Changed());
}

TEST_F(EntryViewTest, AMixedViewWritesEveryFileOfAModifiedEntryAndOnlyModifiedEntries) {
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 2, "a"));
  const fs::path b = WriteTableHere("b.dat", Numbered(5, 1, "b"));
  const fs::path c = WriteTableHere("c.dat", Numbered(7, 1, "c"));
  // The raw bytes are compared later, which would also reveal a rewrite that changes the bytes but
  // leaves the entries equal.
  const std::string cBefore = ReadBytes(c);
  // The view gets one of the two entries of a.dat. The entry a2 is never in the view, yet must
  // survive, so a mixed view has to merge its changes into the file rather than replace it.
  Entry* edited = AddMixed(Stored(a)[0], a);
  edited->SetLines(EntryField::Expressions1, {"edited"});
  edited->Modified = true;
  AddMixed(Stored(a)[0], a);  // the same entry named twice, unchanged: must not undo the edit
  Entry* other = AddMixed(Stored(b)[0], b);
  other->SetLines(EntryField::Expressions1, {"b-edited"});
  other->Modified = true;
  AddMixed(Stored(c)[0], c);  // unchanged file: not written
  view.RebuildRows(kSortLanguage1);

  const ViewOutcome closed = view.CloseView();
  ASSERT_TRUE(closed.Ok);
  EXPECT_TRUE(view.Empty());
  EXPECT_EQ(view.Rows.Count(), 0u);
  // Closing a mixed view leaves something to bring back, but there is no single table to reopen,
  // hence the empty path.
  EXPECT_TRUE(view.RestorePending);
  EXPECT_TRUE(view.RestorePath.empty());
  EXPECT_EQ(FirstExpressions(Stored(a)), (std::vector<std::string>{"edited", "a2"}));
  EXPECT_EQ(FirstExpressions(Stored(b)), (std::vector<std::string>{"b-edited"}));
  EXPECT_EQ(ReadBytes(c), cBefore);
}

TEST_F(EntryViewTest, AModifiedEntryOfADeletedTableLeavesAnEmptyTableAndADamagedTableIsLeftAlone) {
  const fs::path gone = WriteTableHere("gone.dat", Numbered(1, 1, "g"));
  const fs::path damaged = WriteTableHere("damaged.dat", Numbered(2, 2, "d"));
  // Setting the flag alone is enough to make closing try to write the entry's file, even with its
  // text unchanged.
  AddMixed(Stored(gone)[0], gone)->Modified = true;
  AddMixed(Stored(damaged)[0], damaged)->Modified = true;
  fs::remove(gone);
  const std::string bytes = ReadBytes(damaged);
  // Cutting off the last 6 bytes leaves a table that can't be read whole. Merging into a partial
  // read would lose the entries behind the cut, so the file has to stay as it is.
  WriteBytes(damaged, bytes.substr(0, bytes.size() - 6));

  const ViewOutcome closed = view.CloseView();
  // A table that can't be read is reported but doesn't hold up the closing, unlike a table that
  // can't be written, which keeps the view open.
  ASSERT_TRUE(closed.Ok);
  EXPECT_EQ(closed.Messages, std::vector<ViewMessage>{ViewMessage::PathError(TextId::ErrorTableNotRead, damaged)});
  EXPECT_TRUE(view.Empty());
  bool swapped = true;
  // Stored also expects the read to succeed, so this shows that the file exists again as a valid
  // table without entries: the modified entry is not added back to a table it is no longer in.
  EXPECT_TRUE(Stored(gone, english, german, &swapped).empty());
  EXPECT_FALSE(swapped);
  EXPECT_EQ(ReadBytes(damaged).size(), bytes.size() - 6);
}

TEST_F(EntryViewTest, ATableThatCantBeWrittenKeepsTheViewAndStopsTheCommand) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 3, "w"));
  WriteTableHere("other.dat", Numbered(8, 1, "o"));
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  view.SwapEntryLanguages(ViewEntry(0));
  // A folder in the table's place can't be replaced by the writer, whatever the user's rights.
  fs::remove(words);
  fs::create_directory(words);
  // Answers Yes to a question about the replaced path, so the close goes on to the write that has
  // to fail. With No the view's changes would be dropped and the close would succeed.
  view.OverwriteChangedFile = [](const fs::path&) { return true; };

  // The failed write of the shown table stops the command before other.dat is read, and the view
  // keeps its entries, rows and path for another try.
  const ViewOutcome outcome = view.OpenTable("other.dat");
  EXPECT_FALSE(outcome.Ok);
  ASSERT_EQ(outcome.Messages.size(), 1u);
  EXPECT_EQ(outcome.Messages[0], ViewMessage::PathError(TextId::ErrorFileNotWritten, words));
  EXPECT_EQ(view.ViewEntries.size(), 3u);
  EXPECT_EQ(view.Rows.Count(), 3u);
  EXPECT_EQ(view.TablePath, words);
  EXPECT_FALSE(view.MixedView);

  fs::remove(words);  // the user frees the place, and closing succeeds
  EXPECT_TRUE(view.CloseForReplace().Ok);
  // The write creates the missing file anew from the 3 entries that the view kept.
  EXPECT_EQ(Stored(words).size(), 3u);
}

TEST_F(EntryViewTest, AMixedViewKeepsTheEntriesOfATableThatFailedAndDropsTheWrittenOnes) {
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 1, "a"));
  const fs::path b = WriteTableHere("b.dat", Numbered(2, 1, "b"));
  AddMixed(Stored(a)[0], a)->Modified = true;
  AddMixed(Stored(b)[0], b)->Modified = true;
  view.RebuildRows(kSortID);
  fs::remove(b);
  // A folder in place of b.dat makes this one table fail, while a.dat can be written.
  fs::create_directory(b);
  const ViewOutcome outcome = view.CloseView();
  EXPECT_FALSE(outcome.Ok);
  // The entry of a.dat is dropped since it is on disk now. Keeping it would write it again on the
  // next try.
  ASSERT_EQ(view.ViewEntries.size(), 1u);
  EXPECT_EQ(ViewEntry(0)->FilePath, b.string());
  EXPECT_EQ(view.Rows.Count(), 1u);
  // The rows hold pointers to entries, so they must be rebuilt after the removal, or a row could
  // point to an entry that is gone.
  EXPECT_EQ(view.Rows[0].Entry, ViewEntry(0));
}

TEST_F(EntryViewTest, ADamagedTableShowsNothingAndTakesNoNewEntries) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 3, "w"));
  std::string bytes = ReadBytes(words);
  // A file that is no table at all can't be rescued, and says only that it can't be read.
  const fs::path other = WriteTableHere("other.dat", {});
  WriteBytes(other, "not a table");
  // Setting the path and loading are separate steps here, which keeps the damaged path in the view
  // and shows the outcome of the load by itself.
  view.SetTablePath(other);
  EXPECT_EQ(view.LoadTable().Messages,
            std::vector<ViewMessage>{ViewMessage::PathError(TextId::ErrorTableNotRead, other)});

  WriteBytes(words, bytes.substr(0, bytes.size() - 3));
  view.SetTablePath(words);
  const ViewOutcome loaded = view.LoadTable();
  EXPECT_FALSE(loaded.Ok);
  // A table that is cut short gets another message than bytes that are no table: this one is
  // damaged, the other just can't be read.
  EXPECT_EQ(loaded.Messages, std::vector<ViewMessage>{ViewMessage::PathError(TextId::ErrorTableDamaged, words)});
  EXPECT_TRUE(view.Empty());
  // The path stays set, but the view counts as mixed, so closing has no table to write. Otherwise
  // the empty view would replace the damaged file and destroy what is left in it.
  EXPECT_TRUE(view.MixedView);
  EXPECT_EQ(view.TablePath, words);
  EXPECT_FALSE(view.CanCreateEntries());
  // The refusal is a null pointer, so callers of AddViewEntry have to check the result.
  EXPECT_EQ(view.AddViewEntry(Entry(state.Random)), nullptr);
  // Closing that view doesn't touch the damaged file.
  EXPECT_TRUE(view.CloseView().Ok);
  EXPECT_EQ(ReadBytes(words).size(), bytes.size() - 3);
}

TEST_F(EntryViewTest, NewTableNamesAndRefusals) {
  // Pairs of a typed name and the file name made from it: a colon becomes an underscore, an
  // extension is replaced by .dat, and names of blanks or dots still give a usable file name. A
  // semicolon is kept.
  struct Case {
    std::string typed;
    std::string file;
  };
  for (const Case& c : {Case{"a:b", "a_b.dat"}, Case{"   ", "_.dat"}, Case{"x.txt", "x.dat"}, Case{"..", "__.dat"},
                        Case{"a;b", "a;b.dat"}})
    EXPECT_EQ(TableFileNameOf(c.typed), c.file) << c.typed;

  const ViewOutcome created = view.NewTable("Lesson 1");
  ASSERT_TRUE(created.Ok);
  EXPECT_EQ(view.TablePath, Folder(english, german) / "Lesson 1.dat");
  EXPECT_TRUE(fs::exists(view.TablePath));
  EXPECT_FALSE(view.MixedView);
  EXPECT_TRUE(view.CanCreateEntries());
  ASSERT_NE(view.AddViewEntry(Entry(state.Random)), nullptr);
  EXPECT_EQ(view.ViewEntries.size(), 1u);

  // verbs.dat in the swapped folder refuses Verbs: two tables that differ only in case can't both be opened.
  WriteTableIn(german, english, "verbs.dat", {});
  // The shown table is closed and written before the new name is checked, so the view is empty
  // after this refusal, yet the entry added to Lesson 1 is on disk.
  const ViewOutcome refused = view.NewTable("Verbs");
  EXPECT_FALSE(refused.Ok);
  // The message names the path that was asked for, not the existing verbs.dat in the other folder.
  EXPECT_EQ(refused.Messages.back(),
            ViewMessage::PathError(TextId::ErrorTableExists, Folder(english, german) / "Verbs.dat"));
  EXPECT_FALSE(fs::exists(Folder(english, german) / "Verbs.dat"));
  EXPECT_TRUE(view.MixedView);
  EXPECT_TRUE(view.TablePath.empty());  // no table is open, and no entry can be added over verbs.dat
  EXPECT_FALSE(view.CanCreateEntries());
  EXPECT_EQ(Stored(Folder(english, german) / "Lesson 1.dat").size(), 1u);  // closed before
}

TEST_F(EntryViewTest, ANameThatCantNameATableIsRefusedAndTheViewStays) {
  const fs::path shown = WriteTableHere("shown.dat", Numbered(1, 2, "s"));
  ASSERT_TRUE(view.OpenTable("shown.dat").Ok);
  // 251 characters and ".dat" fill a file name; one two-byte character more is too long.
  const std::string longest(251, 'x');
  const std::pair<std::string, TextId> refusals[] = {
      {"", TextId::RefusedTableNameBlank},
      {" \t ", TextId::RefusedTableNameBlank},
      {"two\nlines", TextId::RefusedTableNameControlChar},
      {"\x1b[31mred", TextId::RefusedTableNameControlChar},
      {longest.substr(1) + "\xE4", TextId::RefusedNameTooLong},
  };
  for (const auto& [typed, text] : refusals) {
    // Both calls run before the loop body, as the list is built first, so the checks on the view
    // see its state after the new table and the rename were both refused.
    for (const ViewOutcome& outcome : {view.NewTable(typed), view.RenameTable("shown.dat", typed)}) {
      EXPECT_EQ(outcome.Messages, std::vector<ViewMessage>{ViewMessage::NameError(text, {})}) << typed;
      EXPECT_EQ(view.TablePath, shown) << typed;
      EXPECT_EQ(view.ViewEntries.size(), 2u) << typed;
    }
  }
  // The folder holds just shown.dat, so none of the refused names left a file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder(english, german)), fs::directory_iterator()), 1);
  ASSERT_TRUE(view.RenameTable("shown.dat", longest).Ok);
  EXPECT_TRUE(fs::exists(Folder(english, german) / (longest + ".dat")));
}

TEST_F(EntryViewTest, RenamingTheShownTableReopensItAndRenamingAnotherBringsTheViewBack) {
  const fs::path shown = WriteTableHere("shown.dat", Numbered(1, 2, "s"));
  WriteTableHere("other.dat", Numbered(5, 1, "o"));
  ASSERT_TRUE(view.OpenTable("shown.dat").Ok);

  // The shown table is closed, its file renamed and then opened again under the new name, so the
  // view must not go on with the old path.
  ASSERT_TRUE(view.RenameTable("shown.dat", "renamed").Ok);
  EXPECT_FALSE(fs::exists(shown));
  EXPECT_EQ(view.TablePath, Folder(english, german) / "renamed.dat");
  EXPECT_EQ(view.ViewEntries.size(), 2u);
  EXPECT_FALSE(view.MixedView);
  EXPECT_TRUE(view.TableName.empty());

  ASSERT_TRUE(view.RenameTable("other.dat", "third").Ok);
  EXPECT_TRUE(fs::exists(Folder(english, german) / "third.dat"));
  EXPECT_EQ(view.TablePath, Folder(english, german) / "renamed.dat");
  EXPECT_EQ(view.ViewEntries.size(), 2u);

  // The name is compared without regard to case, so RENAMED collides with renamed.dat. The message
  // gives the name as typed, with the extension.
  const ViewOutcome taken = view.RenameTable("third.dat", "RENAMED");
  EXPECT_FALSE(taken.Ok);
  EXPECT_EQ(taken.Messages,
            std::vector<ViewMessage>{ViewMessage::NameError(TextId::ErrorTableNameTaken, "RENAMED.dat")});
  EXPECT_TRUE(fs::exists(Folder(english, german) / "third.dat"));
  EXPECT_EQ(view.ViewEntries.size(), 2u);  // brought back after the refusal too
}

TEST_F(EntryViewTest, RenamingBringsAMixedViewBackFromItsReferences) {
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 2, "a"));
  AddMixed(Stored(a)[1], a);
  view.RebuildRows(kSortLanguage1);
  ASSERT_TRUE(view.RenameTable("a.dat", "b").Ok);
  ASSERT_EQ(view.ViewEntries.size(), 1u);
  EXPECT_TRUE(view.MixedView);
  EXPECT_EQ(ViewEntry(0)->Expressions1(), TextList{"a2"});
  // The entry comes back with the new path. If its reference still named a.dat, the entry could
  // not be found after the rename.
  EXPECT_EQ(ViewEntry(0)->FilePath, (Folder(english, german) / "b.dat").string());
  // The sort column is part of what is brought back, not just the entries.
  EXPECT_EQ(view.Rows.Column(), kSortLanguage1);
}

TEST_F(EntryViewTest, EraseRemovesTheFileAndReportsAFailureWithTheName) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 2, "w"));
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  EXPECT_TRUE(view.EraseTable("Words.dat").Ok);
  EXPECT_FALSE(fs::exists(words));
  EXPECT_TRUE(view.Empty());
  EXPECT_TRUE(view.TablePath.empty());
  // The shown table itself was erased, so there is nothing to bring back.
  EXPECT_FALSE(view.RestorePending);

  const ViewOutcome failed = view.EraseTable("missing.dat");
  EXPECT_FALSE(failed.Ok);
  // The file name stands between two texts, one before and one after it, which is why the message
  // has two text identifiers.
  const ViewMessage expected{ViewMessage::Kind::Error, TextId::ErrorTableNotErasedBefore,
                             TextId::ErrorTableNotErasedAfter, "missing.dat", false};
  EXPECT_EQ(failed.Messages, std::vector<ViewMessage>{expected});
}

TEST_F(EntryViewTest, FindByIDSeesTheViewsUnwrittenChanges) {
  WriteTableHere("words.dat", Numbered(1, 3, "w"));
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  Entry* second = ViewEntry(1);
  second->SetLines(EntryField::Expressions1, {"changed"});
  view.EntryEdited(second);
  // A copy, because a successful search replaces the view's entries and the pointer would then
  // refer to an entry that is gone.
  const Entry target = *second;

  EXPECT_EQ(view.FindByID(99, 99, 99).Messages,
            std::vector<ViewMessage>{ViewMessage::Information(TextId::InfoNoEntryWithId)});
  EXPECT_EQ(view.ViewEntries.size(), 3u);  // not found: the view stays

  ASSERT_TRUE(view.FindByID(target.ID1, target.ID2, target.ID3).Ok);
  ASSERT_EQ(view.ViewEntries.size(), 1u);
  // The edit was never written by the test itself, so finding it shows that the search takes in
  // the view's pending changes and not an older state of the file.
  EXPECT_EQ(ViewEntry(0)->Expressions1(), TextList{"changed"});
  EXPECT_TRUE(view.MixedView);
  EXPECT_FALSE(view.RestorePending);
  EXPECT_FALSE(view.CanCreateEntries());
}

TEST_F(EntryViewTest, DeletingInAMixedViewReachesTheFileAtOnce) {
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 3, "a"));
  Entry* entry = AddMixed(Stored(a)[1], a);
  view.RebuildRows(kSortID);
  // No close or write follows: in a mixed view the deletion goes to the entry's own file within
  // this call, unlike in a view of one table.
  ASSERT_TRUE(view.DeleteEntry(entry).Ok);
  EXPECT_TRUE(view.Empty());
  EXPECT_EQ(view.Rows.Count(), 0u);
  EXPECT_EQ(FirstExpressions(Stored(a)), (std::vector<std::string>{"a1", "a3"}));

  // A file that can't be read keeps the entry in the view and in its file.
  Entry* orphan = AddMixed(MakeEntry(5, {"x"}), Folder(english, german) / "none.dat");
  EXPECT_FALSE(view.DeleteEntry(orphan).Ok);
  EXPECT_EQ(view.ViewEntries.size(), 1u);
}

TEST_F(EntryViewTest, SwappingAnEntryExchangesBothSidesAndMarksIt) {
  WriteTableHere("words.dat", {MakeEntry(1, {"a", "b"}, {"c"})});
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  view.RebuildRows(kSortLanguage1);
  Entry* entry = ViewEntry(0);
  // Set on side 1 before the swap, to show that descriptions move to the other side together with
  // the expressions.
  entry->SetLines(EntryField::Description1, {"d1"});
  view.SwapEntryLanguages(entry);
  EXPECT_EQ(entry->Expressions1(), TextList{"c"});
  EXPECT_EQ(entry->Expressions2(), (TextList{"a", "b"}));
  EXPECT_EQ(entry->Description2(), TextList{"d1"});
  EXPECT_TRUE(entry->Modified);
  EXPECT_EQ(view.Rows.Count(), 1u);
  // The row shows the new side 2, with several expressions joined by a semicolon and a blank, so
  // the swap must refresh the row too.
  EXPECT_EQ(view.Rows.Text2(0), "a; b");
}

TEST_F(EntryViewTest, EveryKindOfChangeIsAnnouncedAndPendingUntilWritten) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 3, "w"));
  int announced = 0;
  view.EntriesChanged = [&announced] { ++announced; };
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  EXPECT_EQ(announced, 0);  // reading is no change
  EXPECT_FALSE(view.HasPendingChanges());
  ASSERT_NE(view.AddViewEntry(MakeEntry(9, {"new"})), nullptr);
  view.EntryEdited(ViewEntry(0));
  view.SwapEntryLanguages(ViewEntry(1));
  ASSERT_TRUE(view.DeleteEntry(ViewEntry(2)).Ok);
  // One call for each of the four changes above: adding, editing, swapping and deleting.
  EXPECT_EQ(announced, 4);
  EXPECT_TRUE(view.HasPendingChanges());
  ASSERT_TRUE(view.WritePendingChanges().Ok);
  EXPECT_FALSE(view.HasPendingChanges());
  // The view held w1, w2, w3 and new. Editing the first changed no text, swapping the second put x
  // on side 1, and deleting the third took out w3.
  EXPECT_EQ(FirstExpressions(Stored(words)), (std::vector<std::string>{"w1", "x", "new"}));

  // A mixed view has something to write while one of its entries is modified.
  ASSERT_TRUE(view.FindByID(1, 7, -1).Ok);
  ASSERT_TRUE(view.MixedView);
  EXPECT_FALSE(view.HasPendingChanges());
  // Tells the view about an edit without changing any text. That alone marks the entry as
  // modified, and so makes the write pending.
  view.EntryEdited(ViewEntry(0));
  EXPECT_TRUE(view.HasPendingChanges());
  ASSERT_TRUE(view.WritePendingChanges().Ok);
  EXPECT_FALSE(view.HasPendingChanges());
}

TEST_F(EntryViewTest, TheStatusFollowsOnlyRealPathChanges) {
  int changes = 0;
  view.TablePathChanged = [&changes] { ++changes; };
  view.SetTablePath("/x/a.dat");
  view.SetTablePath("/x/a.dat");
  view.SetTablePath("/x/A.dat");
  // The first call and the change from a to A count, the repeated path doesn't. The comparison for
  // this notice regards case, although SamePathNoCase takes the two spellings for the same path.
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(SamePathNoCase("/x/A.dat", "/x/a.DAT"));
  EXPECT_FALSE(SamePathNoCase("/x/a.dat", "/x/b.dat"));
}

TEST_F(EntryViewTest, ATestOfTheViewTakesItsTableOrItsCurrentEntries) {
  const fs::path table = WriteTableHere("a;b.dat", Numbered(1, 2, "a"));
  EntrySource source(state.Sources());
  source.SetNamedList("lesson");
  // With false the source must be left as it was, so the named list set just before is still in
  // force.
  view.SourceOfView(false).ApplyTo(source);  // the Languages menu keeps the profile's source
  EXPECT_EQ(source.Kind, source_kind::kFilesInList);

  view.SourceOfView(true).ApplyTo(source);  // an empty view is mixed
  EXPECT_EQ(source.Kind, source_kind::kCurrentEntries);

  view.SetTablePath(table);
  ASSERT_TRUE(view.LoadTable().Ok);
  view.SourceOfView(true).ApplyTo(source);
  EXPECT_EQ(source.Kind, source_kind::kSelectedFiles);
  // The file name contains a semicolon, which comes out with a backslash before it. The C++
  // literal needs two backslashes for that one.
  EXPECT_EQ(source.SourceText, "a\\;b.dat");
}

TEST_F(EntryViewTest, ASavedEntryListOpensAsTheEntriesStillThereSortedByIdentifier) {
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 3, "a"));
  const fs::path b = WriteTableIn(german, english, "b.dat", {MakeEntry(9, {"neun"}, {"nine"})});
  // In the order that a search leaves; entry 2 is deleted from its table afterwards.
  AddMixed(Stored(b)[0], b);
  // The view now holds neun, a3, a2, a1, an order that is neither sorted by identifier nor grouped
  // as in the files, so the checks below can tell the list's order from the rows' order.
  for (std::size_t i : {2, 1, 0}) AddMixed(Stored(a)[i], a);
  const fs::path list = home / "lesson.lst";
  ASSERT_TRUE(view.SaveEntryList(list).Ok);
  // Both entries are read before the write begins, so the table can be rewritten from itself. It
  // leaves out a2, which the saved list still refers to.
  WriteTableHere("a.dat", {Stored(a)[0], Stored(a)[2]});

  ASSERT_TRUE(view.OpenEntryList(list).Ok);
  EXPECT_TRUE(view.MixedView);
  EXPECT_FALSE(view.RestorePending);
  ASSERT_EQ(view.Rows.Count(), 3u);
  // The reference to a2 is skipped without an error. The rows are sorted by identifier, so nine,
  // with identifier 9, comes last although the list names it first.
  EXPECT_EQ((std::vector<std::string>{view.Rows.Text1(0), view.Rows.Text1(1), view.Rows.Text1(2)}),
            (std::vector<std::string>{"a1", "a3", "nine"}));
  EXPECT_EQ(ViewEntry(0)->FilePath, b.string());  // the list's order, each entry with its own table

  // A list that can't be read leaves the view empty; one that can't be written says so; both name the file.
  const fs::path damaged = home / "damaged.lst";
  WriteBytes(damaged, "\x05\x01\x00");
  const ViewOutcome notRead = view.OpenEntryList(damaged);
  EXPECT_EQ(notRead.Messages, std::vector{ViewMessage::PathError(TextId::ErrorEntryListNotRead, damaged)});
  EXPECT_TRUE(view.Empty());
  EXPECT_TRUE(view.SaveEntryList(home / "none.lst").Ok);  // an empty view writes nothing
  EXPECT_FALSE(fs::exists(home / "none.lst"));
  AddMixed(Stored(a)[0], a);
  // The path is an existing folder, which can't be written as a file.
  const ViewOutcome notSaved = view.SaveEntryList(home.Path());
  EXPECT_EQ(notSaved.Messages, std::vector{ViewMessage::PathError(TextId::ErrorEntryListNotWritten, home.Path())});
}

TEST_F(EntryViewTest, ThePairsListsOpenOnlyWhenTheyReferToAnEntry) {
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 2, "a"));
  const LanguageRegistry& reg = state.Languages;
  ASSERT_TRUE(EnsurePairFolders(reg, english, german));
  const fs::path lastWrong = LastWrongPath(reg, english, german);
  // An empty list for the last wrong entries, while no list is written for the leaflet, so the
  // loop below covers both an empty and a missing list.
  ASSERT_TRUE(WriteRefList({}, lastWrong));
  ASSERT_TRUE(view.OpenTable("a.dat").Ok);
  for (const auto list : {EntryView::PairList::LastWrong, EntryView::PairList::Leaflet}) {
    EXPECT_TRUE(view.OpenPairList(list).Messages.empty());
    EXPECT_EQ(view.TablePath, a);  // an empty or missing list leaves the view alone
  }

  RefList wrong, marked;
  // The two lists refer to different entries of the same table, so opening the wrong one of them
  // would show.
  RefFromEntry(Stored(a)[1], wrong);
  RefFromEntry(Stored(a)[0], marked);
  ASSERT_TRUE(WriteRefList(wrong, lastWrong));
  ASSERT_TRUE(WriteRefList(marked, LeafletPath(reg, english, german)));
  ASSERT_TRUE(view.OpenPairList(EntryView::PairList::LastWrong).Ok);
  ASSERT_EQ(view.ViewEntries.size(), 1u);
  EXPECT_EQ(ViewEntry(0)->Expressions1(), TextList{"a2"});
  EXPECT_TRUE(view.MixedView);
  ASSERT_TRUE(view.OpenPairList(EntryView::PairList::Leaflet).Ok);
  ASSERT_EQ(view.ViewEntries.size(), 1u);
  EXPECT_EQ(ViewEntry(0)->Expressions1(), TextList{"a1"});
}

TEST_F(EntryViewTest, AnExportedViewImportsIntoAnotherProgramFolderUnderNewNamesOnce) {
  // Settings that the test can recognise after the import, to show that the languages travel with
  // the exported entries.
  english.Alphabet = "zyx";
  german.FontSize = 14;
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 2, "a"));
  const fs::path b = WriteTableIn(german, english, "b.dat", {MakeEntry(9, {"neun"}, {"nine"})});
  AddMixed(Stored(b)[0], b);
  AddMixed(Stored(a)[0], a);
  AddMixed(Stored(a)[1], a);
  const fs::path file = home / "lesson.nalox";
  // Exporting leaves the view as it is; its entries are compared with the imported ones further
  // down.
  ASSERT_TRUE(view.ExportTable(file).Ok);
  EXPECT_EQ(view.ExportTable(home.Path()).Messages,
            std::vector{ViewMessage::PathError(TextId::ErrorNotExported, home.Path())});

  TempFolder otherHome;
  ClockSeededRandom otherRandom(3);
  ProgramState other(otherHome.Path(), otherRandom);
  // One language exists already, so a count of 1 shows that a refused import created none, and a
  // count of 3 that the two new ones were added.
  other.Languages.NewLanguage().Name = "Latin";
  EntryView otherView{other.Languages, other.Workspace, other.Random, other.SavedRefs, other.Writers};
  ExchangeImport import;
  ASSERT_TRUE(import.ReadExchange(file));

  // Refused names change nothing and keep the file for another try.
  const struct {
    const char *language1, *language2, *table;
    ViewMessage refusal;
  } refusals[] = {
      {"Englisch", "ENGLISCH", "lesson", ViewMessage::Information(TextId::InfoSameLanguageTwice)},
      {"Latin.x", "Deutsch", "lesson", ViewMessage::NameError(TextId::RefusedLanguageNameTaken, "Latin.x")},
      {"Englisch", "Deutsch", " \t", ViewMessage::NameError(TextId::RefusedTableNameBlank, {})},
  };
  for (const auto& refused : refusals) {
    const ViewOutcome outcome = otherView.ImportTable(import, refused.language1, refused.language2, refused.table);
    // Each refusal is found before anything is created: no language is added and no pair is
    // chosen. The names in the first case differ in case alone and count as the same language.
    EXPECT_EQ(outcome.Messages, std::vector{refused.refusal}) << refused.language2 << refused.table;
    EXPECT_TRUE(import.Pending());
    EXPECT_EQ(other.Languages.Count(), 1u);
    EXPECT_FALSE(other.Languages.HasPair());
  }

  // The typed name goes through the same conversion as for a new table: the question mark becomes
  // an underscore, giving lesson_1.dat.
  ASSERT_TRUE(otherView.ImportTable(import, "Englisch", "Deutsch", "lesson?1").Ok);
  EXPECT_FALSE(import.Pending());
  const LanguageRegistry& reg = other.Languages;
  ASSERT_TRUE(reg.HasPair());
  EXPECT_EQ(reg.Language1->Name, "Englisch");
  EXPECT_EQ(reg.Language1->Alphabet, "zyx");
  EXPECT_EQ(reg.Language2->Name, "Deutsch");
  EXPECT_EQ(reg.Language2->FontSize, 14);
  EXPECT_TRUE(fs::exists(otherHome / "langs/Englisch.dat") && fs::exists(otherHome / "langs/Deutsch.dat"));
  const fs::path created = otherHome / "data/Englisch/Deutsch/lesson_1.dat";
  EXPECT_EQ(otherView.TablePath, created);
  EXPECT_EQ(otherView.TableName, "lesson_1.dat");
  EXPECT_FALSE(otherView.MixedView);
  ASSERT_EQ(otherView.Rows.Count(), 3u);
  Entries stored;
  ASSERT_TRUE(ReadTable(other.Languages, created, stored).ok);
  ASSERT_EQ(stored.size(), 3u);
  // The imported table keeps the order of the exported view, with nine first, and its sides follow
  // the pair, though nine came from a table with German first.
  EXPECT_EQ(FirstExpressions(stored), (std::vector<std::string>{"nine", "a1", "a2"}));
  // Every imported entry is compared with every exported one. New identifiers are needed so that
  // an imported entry is never taken for the one it was copied from.
  for (const Entry& entry : stored)
    for (const Entry* exported : view.ViewEntries) EXPECT_FALSE(entry.SameID(*exported));

  // The same file again under the same name: refused before anything is created.
  ASSERT_TRUE(otherView.CloseForReplace().Ok);
  ASSERT_TRUE(import.ReadExchange(file));
  // All three names differ from the existing ones in case alone. The languages are recognised, so
  // the count stays at 3, and the table name collides with lesson_1.dat, which refuses the import
  // and keeps the file pending.
  const ViewOutcome again = otherView.ImportTable(import, "englisch", "deutsch", "LESSON_1");
  EXPECT_EQ(again.Messages,
            std::vector{ViewMessage::PathError(TextId::ErrorTableExists, created.parent_path() / "LESSON_1.dat")});
  EXPECT_TRUE(import.Pending());
  EXPECT_TRUE(otherView.Empty());
  EXPECT_EQ(other.Languages.Count(), 3u);
}

}  // namespace
}  // namespace nalo::test
