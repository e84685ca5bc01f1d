// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/EntryTransfer.h"

#include <gtest/gtest.h>

#include "PairFixture.h"
#include "core/data/TableFile.h"
#include "core/io/SafeFile.h"
#include "core/text/CodePage.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;

// Runs EntryTransfer on an EntryView over tables in the fixture's folder. The tests look at both
// sides of each transfer: the entries and rows in the view, and the files as read back from disk.
class EntryTransferTest : public PairFixture {
 protected:
  // Reads the file anew instead of asking the view, so it tells what has really been written. The
  // sides follow the language pair set at the time of the call.
  Entries Stored(const fs::path& path) {
    Entries list;
    EXPECT_TRUE(ReadTable(state.Languages, path, list).ok) << path;
    return list;
  }
  // The index counts the view's entries, not its rows, as one entry can have several rows. A bad
  // index throws.
  Entry* ViewEntry(std::size_t i) { return view.ViewEntries.at(i); }
  // Looks only at the first line of Expressions1 and returns the first match, or null. The pointer
  // is to the view's own entry and must not be used once that entry has left the view.
  Entry* Find(const std::string& expression) {
    for (Entry* entry : view.ViewEntries)
      if (!entry->Expressions1().empty() && entry->Expressions1()[0] == expression) return entry;
    return nullptr;
  }
  // An entry of a mixed view, as find by identifier or an entry list brings it.
  Entry* AddMixed(const fs::path& file, std::size_t index) {
    // The index is the entry's place in the file, from 0. FilePath is set because a mixed view has
    // no single table, so each entry has to say which file it belongs to. The result points to the
    // view's own copy.
    Entry entry = Stored(file).at(index);
    entry.FilePath = file.string();
    return view.ViewEntries.Append(std::move(entry));
  }
  static std::vector<std::string> FirstExpressions(const Entries& list) {
    std::vector<std::string> texts;
    // Each entry needs at least one line in Expressions1, since the first is taken without a
    // check.
    for (const Entry& e : list) texts.emplace_back(e.Expressions1()[0]);
    return texts;
  }

  // The view has to stand before the transfer: members are built in the order of declaration, and
  // the transfer is given the view.
  EntryView view{state.Languages, state.Workspace, state.Random, state.SavedRefs, state.Writers};
  EntryTransfer transfer{view, state.Languages, state.Random};
};

TEST_F(EntryTransferTest, CopyThenPasteAddsTheSameEntryUnderANewIdentifierSortedIntoTheRows) {
  Entry house = MakeEntry(5, {"house"}, {"Haus"});
  house.SetLines(EntryField::Description2, {"ein Geb\xE4ude"});
  WriteTableHere("words.dat", {MakeEntry(1, {"zoo"}), house});
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  view.RebuildRows(kSortLanguage1);
  // In the item each list is its line count followed by its lines. After "Haus" come 0 for the
  // empty Description1, then 1 and the single line of Description2.
  const std::string text = transfer.ItemTextOf(*Find("house"));
  // UTF-8, every line ended by CR LF, the last one too.
  EXPECT_TRUE(text.ends_with("Haus\r\n0\r\n1\r\nein Geb\u00E4ude\r\n")) << text;

  const AddedItem pasted = transfer.PasteText(text);
  ASSERT_TRUE(pasted.Outcome.Ok);
  ASSERT_NE(pasted.Added, nullptr);
  EXPECT_EQ(view.ViewEntries.size(), 3u);
  // The original is still in the table, so the pasted entry can't share its identifier.
  EXPECT_FALSE(pasted.Added->SameID(house));
  EXPECT_EQ(pasted.Added->Expressions2(), house.Expressions2());
  EXPECT_EQ(pasted.Added->Description2(), house.Description2());
  EXPECT_TRUE(view.Changed());
  // The new row stands beside the first "house" and before "zoo" without another RebuildRows, so
  // pasting itself keeps the sort order.
  ASSERT_EQ(view.Rows.Count(), 3u);
  EXPECT_EQ(view.Rows.Text1(0), "house");
  EXPECT_EQ(view.Rows.Text1(1), "house");
  EXPECT_EQ(view.Rows.Text1(2), "zoo");
}

TEST_F(EntryTransferTest, PasteAndImportRefuseWhatIsNotAnItemAndAddNothing) {
  WriteTableHere("words.dat", Numbered(1, 1, "w"));
  // A valid beginning that stops after the count 1 of the first list. A case that uses it goes on
  // with that one line and then the other three lists.
  const std::string item = "NALOWTABLE\r\n1\r\nenglish\r\ngerman\r\n\r\n1\r\n";
  // The unsupported character gets its own message, with code point and character, only when the
  // text is otherwise a whole item. The last case holds the same character in plain text and is
  // just not an item. "cut short" announces one line for the second list and ends before it.
  const struct {
    const char* name;
    std::string text;
    ViewMessage message;
  } cases[] = {
      {"plain text", "house", ViewMessage::NameError(TextId::ErrorNotAnItem, {})},
      {"empty", "", ViewMessage::NameError(TextId::ErrorNotAnItem, {})},
      {"version 2", "NALOWTABLE\r\n2\r\nenglish\r\ngerman\r\n\r\n0\r\n0\r\n0\r\n0\r\n",
       ViewMessage::NameError(TextId::ErrorNotAnItem, {})},
      {"count with a letter", item + "house\r\n1x\r\nHaus\r\n0\r\n0\r\n",
       ViewMessage::NameError(TextId::ErrorNotAnItem, {})},
      {"cut short", item + "house\r\n1\r\n", ViewMessage::NameError(TextId::ErrorNotAnItem, {})},
      {"a character no table holds",
       item + "\xD0\x96uk\r\n1\r\nHaus\r\n0\r\n0\r\n",
       {ViewMessage::Kind::Error, TextId::ErrorItemCharacter, std::nullopt, "U+0416 \xD0\x96", true}},
      {"another text with such a character", "\xD0\x96uk", ViewMessage::NameError(TextId::ErrorNotAnItem, {})},
  };
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  // The cases share one view, so a refused paste that left an entry, a row or a change mark behind
  // would also show in the checks that follow.
  for (const auto& c : cases) {
    const AddedItem pasted = transfer.PasteText(c.text);
    EXPECT_FALSE(pasted.Outcome.Ok) << c.name;
    EXPECT_EQ(pasted.Added, nullptr) << c.name;
    EXPECT_EQ(pasted.Outcome.Messages, std::vector<ViewMessage>{c.message}) << c.name;
    EXPECT_EQ(view.ViewEntries.size(), 1u) << c.name;
    EXPECT_EQ(view.Rows.Count(), 1u) << c.name;
  }
  EXPECT_FALSE(view.Changed());

  // A file that can't be read is reported with its path, apart from the errors about what an item
  // contains.
  const fs::path missing = home.Path() / "missing.txt";
  EXPECT_EQ(transfer.ImportItemFile(missing).Outcome.Messages,
            std::vector<ViewMessage>{ViewMessage::PathError(TextId::ErrorItemFileNotRead, missing)});
  // A view that is not one table takes no entry.
  ASSERT_TRUE(view.CloseForReplace().Ok);
  // This text is a complete item, so the refusal comes from the state of the view alone. It is
  // reported as information, not as an error.
  EXPECT_EQ(transfer.PasteText(item + "a\r\n1\r\nb\r\n0\r\n0\r\n").Outcome.Messages,
            std::vector<ViewMessage>{ViewMessage::Information(TextId::InfoNoTable)});
  EXPECT_TRUE(view.Empty());
}

TEST_F(EntryTransferTest, AnExportedItemImportsAsANewEntryAndAFileThatCantBeWrittenIsNamed) {
  WriteTableHere("words.dat", {MakeEntry(1, {"house"}, {"Haus"})});
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  const fs::path file = home.Path() / "house.txt";
  ASSERT_TRUE(transfer.ExportItemFile(*ViewEntry(0), file).Ok);
  // The import goes into the table that still holds the exported entry, so it must get an
  // identifier of its own, just as a paste does.
  const AddedItem imported = transfer.ImportItemFile(file);
  ASSERT_NE(imported.Added, nullptr);
  EXPECT_EQ(imported.Added->Expressions2(), TextList{"Haus"});
  EXPECT_FALSE(imported.Added->SameID(*ViewEntry(0)));

  const fs::path folder = home.Path() / "folder.txt";
  // A folder standing at the target path makes the write fail without any change of permissions.
  fs::create_directory(folder);
  const ViewOutcome failed = transfer.ExportItemFile(*ViewEntry(0), folder);
  EXPECT_FALSE(failed.Ok);
  EXPECT_EQ(failed.Messages, std::vector<ViewMessage>{ViewMessage::PathError(TextId::ErrorFileNotWritten, folder)});
}

TEST_F(EntryTransferTest, CopyGivesANewIdentifierAndMoveKeepsItIntoTheTargetsOwnOrder) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 2, "w"));
  // Stored as (German, English): the entry arrives on the target's sides.
  const fs::path other = WriteTableIn(german, english, "other.dat", {MakeEntry(9, {"neun"}, {"nine"})});
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  Entry* w1 = Find("w1");
  // Kept by value, because the move below takes the entry out of the view and w1 can't be used
  // after it.
  const Entry kept = *w1;

  ASSERT_TRUE(transfer.CopyToTable(w1, "other.dat", false).Ok);
  EXPECT_EQ(view.ViewEntries.size(), 2u);
  // The name is matched without regard to case, so the copy and the move end up in the same file,
  // which then holds three entries.
  ASSERT_TRUE(transfer.CopyToTable(w1, "OTHER.dat", true).Ok);
  EXPECT_EQ(view.ViewEntries.size(), 1u);
  EXPECT_EQ(view.Rows.Count(), 1u);
  // The table it left is written at once, so that the entry stands in one file only.
  EXPECT_FALSE(view.Changed());
  EXPECT_EQ(Stored(words).size(), 1u);

  // The file stores German first, so it is read under that pair. The word "w1", on side 1 in the
  // view, is therefore expected on side 2 here. The pair is set back afterwards.
  SetPair(german, english);
  const Entries stored = Stored(other);
  SetPair(english, german);
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[1].Expressions2(), TextList{"w1"});
  // The copy was appended first and has a new identifier, as its original was still in words.dat.
  // The moved entry comes after it and keeps its own, since it no longer stands anywhere else.
  EXPECT_FALSE(stored[1].SameID(kept));
  EXPECT_TRUE(stored[2].SameID(kept));
  EXPECT_EQ(stored[2].Expressions2(), TextList{"w1"});
}

TEST_F(EntryTransferTest, MoveAndCopyOfferATableOtherThanTheEntrysOwn) {
  WriteTableHere("words.dat", Numbered(1, 1, "w"));
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  EXPECT_EQ(transfer.TargetTableFor(ViewEntry(0), "words.dat"), "");  // no other table
  WriteTableHere("b.dat", {});
  WriteTableHere("c.dat", {});
  // The suggested name is used only if that table exists and is not the entry's own, compared
  // without regard to case. Otherwise the choice falls back to b.dat. Both tables were written
  // after the first call, so the tables are looked up anew each time.
  EXPECT_EQ(transfer.TargetTableFor(ViewEntry(0), "WORDS.dat"), "b.dat");
  EXPECT_EQ(transfer.TargetTableFor(ViewEntry(0), "c.dat"), "c.dat");
  EXPECT_EQ(transfer.TargetTableFor(ViewEntry(0), "gone.dat"), "b.dat");
}

TEST_F(EntryTransferTest, TheTableAnEntryComesFromIsRefused) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 2, "w"));
  const fs::path other = WriteTableHere("other.dat", Numbered(5, 1, "o"));
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  // Copying is refused as well as moving, and the different case of "Words.dat" doesn't get round
  // the check.
  for (const bool move : {false, true}) {
    const ViewOutcome refused = transfer.CopyToTable(ViewEntry(0), "Words.dat", move);
    EXPECT_EQ(refused.Messages, std::vector<ViewMessage>{ViewMessage::NameError(TextId::RefusedSameTable, {})});
  }
  EXPECT_EQ(view.ViewEntries.size(), 2u);

  // In a mixed view the entry's own file is refused, and the table of another entry is not.
  ASSERT_TRUE(view.CloseForReplace().Ok);
  // Its FilePath names words.dat, and that is what the target is compared with. other.dat stays
  // allowed although the view also shows an entry from it.
  Entry* w2 = AddMixed(words, 1);
  AddMixed(other, 0);
  view.RebuildRows(kSortID);
  EXPECT_FALSE(transfer.CopyToTable(w2, "words.dat", true).Ok);
  EXPECT_TRUE(transfer.CopyToTable(w2, "other.dat", false).Ok);
  EXPECT_EQ(FirstExpressions(Stored(words)), (std::vector<std::string>{"w1", "w2"}));
  EXPECT_EQ(FirstExpressions(Stored(other)), (std::vector<std::string>{"o5", "w2"}));
  // A target that doesn't exist is not created. The message gives the name as it was passed in.
  EXPECT_EQ(transfer.CopyToTable(w2, "gone.dat", false).Messages,
            std::vector<ViewMessage>{ViewMessage::NameError(TextId::ErrorTableNotRead, "gone.dat")});
}

TEST_F(EntryTransferTest, MovingOutOfAMixedViewRemovesTheEntryFromItsFileAtOnce) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 3, "w"));
  const fs::path other = WriteTableHere("other.dat", {});
  Entry* w2 = AddMixed(words, 1);
  view.RebuildRows(kSortID);
  ASSERT_TRUE(transfer.CopyToTable(w2, "other.dat", true).Ok);
  // The moved entry was the only one in the view, so nothing is left to show, and w2 must not be
  // used from here on.
  EXPECT_TRUE(view.Empty());
  EXPECT_EQ(FirstExpressions(Stored(words)), (std::vector<std::string>{"w1", "w3"}));
  EXPECT_EQ(FirstExpressions(Stored(other)), (std::vector<std::string>{"w2"}));
}

TEST_F(EntryTransferTest, ATargetThatCantBeWrittenLosesNothingAnywhere) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 2, "w"));
  const fs::path other = WriteTableHere("other.dat", Numbered(5, 1, "o"));
  // The target can still be read but not written, so the move gets as far as saving it and fails
  // there.
  fs::permissions(other, fs::perms::owner_read | fs::perms::group_read);
  // Both passes use the same files, which works only because a failed move leaves them as they
  // were. The second pass first closes the table opened by the first.
  for (const bool mixed : {false, true}) {
    Entry* w1 = nullptr;
    if (mixed) {
      ASSERT_TRUE(view.CloseForReplace().Ok);
      w1 = AddMixed(words, 0);
      view.RebuildRows(kSortID);
    } else {
      ASSERT_TRUE(view.OpenTable("words.dat").Ok);
      w1 = Find("w1");
    }
    // The target has to be written before the entry leaves its source. In the other order a failed
    // write would leave the entry in neither file.
    const ViewOutcome moved = transfer.CopyToTable(w1, "other.dat", true);
    EXPECT_FALSE(moved.Ok);
    EXPECT_EQ(moved.Messages, std::vector<ViewMessage>{ViewMessage::PathError(TextId::ErrorFileNotWritten, other)});
    // Not just an equal entry: the view must still hold the very object it held before, so
    // pointers to it stay valid.
    EXPECT_EQ(Find("w1"), w1);
    EXPECT_EQ(FirstExpressions(Stored(other)), std::vector<std::string>{"o5"});
    EXPECT_EQ(FirstExpressions(Stored(words)), (std::vector<std::string>{"w1", "w2"}));
  }
}

TEST_F(EntryTransferTest, MergeAppendsTheMissingLinesAndRemovesTheSourceByWhatItIs) {
  const Entries abz = {MakeEntry(1, {"a", "b"}, {"x"}), MakeEntry(2, {"b", "c"}, {"y"}), MakeEntry(3, {"z"})};
  for (const bool mixed : {false, true}) {
    // Written again for each pass, because the merge of the pass before has changed the file.
    const fs::path words = WriteTableHere("words.dat", abz);
    if (mixed) {
      for (std::size_t i = 0; i < 3; ++i) AddMixed(words, i);
    } else {
      ASSERT_TRUE(view.OpenTable("words.dat").Ok);
    }
    view.RebuildRows(kSortLanguage1);
    Entry* a = Find("a");
    Entry* b = Find("b");
    transfer.StartMerge(a);
    EXPECT_EQ(transfer.CheckMerge(nullptr), MergeStep::None);  // no row: still waiting
    EXPECT_EQ(view.MergeSource, a);
    EXPECT_EQ(transfer.CheckMerge(b), MergeStep::AskUser);
    ASSERT_TRUE(transfer.MergeInto(b, true).Ok);
    EXPECT_EQ(view.MergeSource, nullptr);
    // The target's own lines come first and keep their order. Of the source's "a" and "b" only "a"
    // is missing, so it is added at the end.
    EXPECT_EQ(b->Expressions1(), (TextList{"b", "c", "a"}));
    EXPECT_EQ(b->Expressions2(), (TextList{"y", "x"}));
    EXPECT_EQ(view.ViewEntries.size(), 2u);
    ASSERT_EQ(view.Rows.Count(), 4u);  // a, b, c of the merged entry and z, sorted
    EXPECT_EQ(view.Rows.Text1(0), "a");
    // "a" is the last line of the merged entry but sorts first, so the top row now belongs to b
    // and no row points to the removed source.
    EXPECT_EQ(view.Rows[0].Entry, b);
    // A mixed view removes the source from its file at once; a table view writes when it closes.
    EXPECT_EQ(FirstExpressions(Stored(words)),
              mixed ? (std::vector<std::string>{"b", "z"}) : (std::vector<std::string>{"a", "b", "z"}));
    ASSERT_TRUE(view.CloseForReplace().Ok);
    // Closing has written the merged lines too. In the mixed view the file had lost the source
    // before this, and the check of b's full list shows that its new lines have followed.
    const Entries stored = Stored(words);
    EXPECT_EQ(FirstExpressions(stored), (std::vector<std::string>{"b", "z"}));
    EXPECT_EQ(stored[0].Expressions1(), (TextList{"b", "c", "a"}));
  }
}

TEST_F(EntryTransferTest, MergeModeEndsOnTheSameEntryOnNoAndWhenTheSourceCantLeaveItsFile) {
  const fs::path words = WriteTableHere("words.dat", {MakeEntry(1, {"a"}), MakeEntry(2, {"b"})});
  Entry* a = AddMixed(words, 0);
  Entry* again = AddMixed(words, 0);  // the same entry found twice
  Entry* b = AddMixed(words, 1);
  view.RebuildRows(kSortID);
  // The second object has another address but the same identifier and file, so comparing pointers
  // would not be enough to see that an entry is about to be merged with itself.
  for (Entry* same : {a, again}) {
    transfer.StartMerge(a);
    EXPECT_EQ(transfer.CheckMerge(same), MergeStep::Ended);
    EXPECT_EQ(view.MergeSource, nullptr);
  }
  transfer.StartMerge(a);
  // Answering no is a normal end, not a failure: the outcome is Ok, the mode is over and the
  // target is untouched.
  EXPECT_TRUE(transfer.MergeInto(b, false).Ok);
  EXPECT_EQ(view.MergeSource, nullptr);
  EXPECT_EQ(b->Expressions1(), TextList{"b"});

  // The source can't be removed from a file that can't be written. The merge must then stop before
  // b takes over any line, or "a" would stand in two entries. The mode ends all the same, and all
  // three entries stay in the view.
  fs::permissions(words, fs::perms::owner_read | fs::perms::group_read);
  transfer.StartMerge(a);
  const ViewOutcome merged = transfer.MergeInto(b, true);
  EXPECT_EQ(merged.Messages, std::vector<ViewMessage>{ViewMessage::PathError(TextId::ErrorFileNotWritten, words)});
  EXPECT_EQ(b->Expressions1(), TextList{"b"});
  EXPECT_EQ(view.ViewEntries.size(), 3u);
  EXPECT_EQ(view.MergeSource, nullptr);
}

TEST_F(EntryTransferTest, OpenItsTableShowsTheWholeTableOfAMixedViewsEntry) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 3, "w"));
  Entry* w2 = AddMixed(words, 1);
  // Changed in the view only, with Modified set to mark it. The file still says "w2", so opening
  // the table without writing first would lose the new text.
  w2->SetLines(EntryField::Expressions1, {"changed"});
  w2->Modified = true;
  view.RebuildRows(kSortID);
  // w2 only tells which table to open. The mixed view it belongs to is replaced by that table, so
  // the pointer is not used again.
  ASSERT_TRUE(transfer.OpenOwnTable(w2).Ok);
  EXPECT_FALSE(view.MixedView);
  EXPECT_EQ(view.TablePath, words);
  EXPECT_EQ(view.TableName, "words.dat");
  EXPECT_EQ(view.ViewEntries.size(), 3u);
  EXPECT_NE(Find("changed"), nullptr);  // the mixed view was written before
}

}  // namespace
}  // namespace nalo::test
