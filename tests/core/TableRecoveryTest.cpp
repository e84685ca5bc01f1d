// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/TableRecovery.h"

#include <gtest/gtest.h>

#include "PairFixture.h"
#include "core/backup/TableBackups.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;

// The view is built on the state of PairFixture, so tables written by the fixture's helpers,
// tables opened in the view and backups looked up through the state all belong to the same pair of
// languages.
class TableRecoveryTest : public PairFixture {
 protected:
  // Takes the first expression of each entry in the view's order, enough to tell entries apart and
  // to see a changed order.
  std::vector<std::string> ViewTexts() const {
    std::vector<std::string> texts;
    for (const Entry* entry : view.ViewEntries) texts.push_back(entry->Expression1(0));
    return texts;
  }
  std::vector<Backup> BackupsOf(const std::string& name) {
    return TableBackups(state.Backups, state.Languages, english, german, name);
  }

  EntryView view{state.Languages, state.Workspace, state.Random, state.SavedRefs, state.Writers};
};

// Loading reports the damage, and the rescue then goes through a taken name, a blank name and a
// free one. The bytes read at the start are compared at the end to show that the damaged file was
// not touched.
TEST_F(TableRecoveryTest, ADamagedTableOpensAsANewTableOfWhatCouldBeReadAndStaysAsItIs) {
  const std::string bytes = WriteDamagedTable("words.dat", 40);
  const fs::path words = Folder(english, german) / "words.dat";
  view.SetTablePath(words);
  ASSERT_EQ(view.LoadTable().Messages,
            std::vector<ViewMessage>{ViewMessage::PathError(TextId::ErrorTableDamaged, words)});

  WriteTableHere("taken.dat", {});
  // The typed name gets ".dat" appended and is compared without regard to case, so "TAKEN"
  // collides with "taken.dat".
  EXPECT_EQ(RescueIntoNewTable(view, state.Languages, words, "TAKEN").Messages,
            std::vector<ViewMessage>{
                ViewMessage::PathError(TextId::ErrorTableExists, Folder(english, german) / "TAKEN.dat")});
  EXPECT_FALSE(RescueIntoNewTable(view, state.Languages, words, " ").Ok);

  const ViewOutcome rescued = RescueIntoNewTable(view, state.Languages, words, "words (rescued)");
  EXPECT_TRUE(rescued.Ok);
  EXPECT_TRUE(rescued.Messages.empty());
  EXPECT_EQ(view.TablePath, Folder(english, german) / "words (rescued).dat");
  EXPECT_FALSE(view.MixedView);
  // The damage lies in one or two entries of about its size; those before and after it are all there.
  const std::vector<std::string> texts = ViewTexts();
  // Stopping here on too few entries also keeps front() and back() from being called on an empty
  // vector.
  ASSERT_GE(texts.size(), 38u);
  EXPECT_LT(texts.size(), 40u);
  EXPECT_EQ(texts.front(), "w1");
  EXPECT_EQ(texts.back(), "w40");
  EXPECT_EQ(ReadBytes(words), bytes);
}

// Erasing leaves a backup that is found by the pair and the table's name, in whatever case the
// name is given.
TEST_F(TableRecoveryTest, AnErasedTableComesBackAsItselfOrUnderANewName) {
  WriteTableHere("words.dat", Numbered(1, 3, "w"));
  WriteTableHere("Other.dat", {});
  ASSERT_TRUE(view.EraseTable("words.dat").Ok);
  ASSERT_TRUE(view.OpenTable("Other.dat").Ok);
  EXPECT_EQ(BackedUpTableNames(state.Backups, state.Languages, english, german), std::vector<std::string>{"words.dat"});
  const std::vector<Backup> kept = BackupsOf("WORDS.dat");
  ASSERT_EQ(kept.size(), 1u);

  // No typed name means that the table returns under its own name; a typed one names a new table.
  struct Case {
    std::optional<std::string_view> typed;
    fs::path opened;
  } cases[] = {{std::nullopt, Folder(english, german) / "words.dat"},
               {"old words", Folder(english, german) / "old words.dat"}};
  for (const Case& c : cases) {
    // Both rounds restore from the same backup, so a restore must leave the backup itself in
    // place.
    const ViewOutcome restored = RestoreIntoView(view, state.Backups, state.Languages, kept.front(), c.typed);
    EXPECT_TRUE(restored.Ok) << c.opened;
    EXPECT_EQ(view.TablePath, c.opened);
    EXPECT_EQ(ViewTexts(), (std::vector<std::string>{"w1", "w2", "w3"}));
  }
  // A name that is taken changes nothing, and the view stays closed for it.
  EXPECT_EQ(RestoreIntoView(view, state.Backups, state.Languages, kept.front(), "other").Messages,
            std::vector<ViewMessage>{
                ViewMessage::PathError(TextId::ErrorTableExists, Folder(english, german) / "other.dat")});
}

TEST_F(TableRecoveryTest, RestoringTheOpenTableKeepsWhatTheViewChangedAsABackupFirst) {
  WriteTableHere("words.dat", Numbered(1, 2, "w"));
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  view.ViewEntries[0]->SetLines(EntryField::Expressions1, {"changed"});
  // SetLines changes the entry behind the view's back, so EntryEdited has to follow for the change
  // to count as pending.
  view.EntryEdited(view.ViewEntries[0]);
  ASSERT_TRUE(view.WritePendingChanges().Ok);  // the day's first write keeps the table as it was read
  const std::vector<Backup> daily = BackupsOf("words.dat");
  ASSERT_EQ(daily.size(), 1u);
  // This second change is not written yet when the restore begins. The restore must save it first,
  // or it would be missing from the backup read at the end.
  view.ViewEntries[1]->SetLines(EntryField::Expressions1, {"also changed"});
  view.EntryEdited(view.ViewEntries[1]);

  ASSERT_TRUE(RestoreIntoView(view, state.Backups, state.Languages, daily.front(), std::nullopt).Ok);
  EXPECT_EQ(ViewTexts(), (std::vector<std::string>{"w1", "w2"}));
  // The version that the restore replaced, with both changes of the view, is the newest backup now.
  const std::vector<Backup> after = BackupsOf("words.dat");
  ASSERT_EQ(after.size(), 2u);
  // Backups are listed with the newest first, so the one made by the restore stands before the
  // daily one.
  EXPECT_EQ(after.front().Reason, BackupReason::Restore);
  Entries replaced;
  ASSERT_TRUE(ReadTable(state.Languages, after.front().File, replaced).ok);
  EXPECT_EQ(replaced[0].Expression1(0), "changed");
  EXPECT_EQ(replaced[1].Expression1(0), "also changed");
}

}  // namespace
}  // namespace nalo::test
