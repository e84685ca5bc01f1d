// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "SelectionFixture.h"
#include "core/backup/TableBackups.h"
#include "gui/dialogs/UiText.h"
#include "gui/tables/RestoreBackupDialog.h"

namespace nalo {
namespace {

namespace fs = std::filesystem;

// Drives the dialog that restores tables from backups through its widgets and checks what it
// lists, previews and returns. The fixture sets up three cases: words.dat with one backup made by
// an overwrite, gone.dat that is left only as a backup after being erased, and plain.dat without
// backups. The tests open the dialog by table name, click its buttons and read Choice(), while the
// scripted messages supply the answers and record the questions.
class RestoreBackupDialogTest : public test::SelectionFixture {
 protected:
  RestoreBackupDialogTest() {
    german.FontName = "Noto Serif";
    german.FontSize = 15;
    // A day's first replacement keeps the table as it was; erasing keeps the whole file.
    const fs::path words = WriteTableHere("words.dat", test::Numbered(1, 3, "w"));
    // Replacing three entries with one makes the backup, so the backup holds w1 to w3 while the
    // file itself keeps only w1. The counts of 3 in the first test therefore come from the backup.
    EXPECT_TRUE(WriteTable(state.Languages, words, test::Numbered(1, 1, "w"), false));
    const fs::path gone = WriteTableHere("gone.dat", test::Numbered(1, 1, "g"));
    EXPECT_TRUE(state.Languages.EraseFile(gone));
    WriteTableHere("plain.dat", {});
  }
  QString Text(TextId id) const { return UiText(state.Interface, id); }
};

TEST_F(RestoreBackupDialogTest, ListsTheBackedUpTablesWithDatesAndCountsAndPreviewsInTheLanguagesFonts) {
  // The capitals differ from the file's name, yet words.dat ends up selected: the preselection
  // ignores case.
  RestoreBackupDialog form(state, messages, "WORDS.dat");
  ASSERT_EQ(form.TableCombo->count(), 2);  // plain.dat has no backups
  EXPECT_EQ(form.TableCombo->itemText(0), "gone.dat");
  EXPECT_EQ(form.TableCombo->currentText(), "words.dat");
  ASSERT_EQ(form.BackupList->count(), 1);
  const QString row = form.BackupList->item(0)->text();
  EXPECT_TRUE(row.contains(Text(TextId::BackupReasonDaily))) << row.toStdString();
  EXPECT_TRUE(row.endsWith("3 " + Text(TextId::StatusEntries))) << row.toStdString();
  ASSERT_EQ(form.Preview->topLevelItemCount(), 3);
  EXPECT_EQ(form.Preview->topLevelItem(2)->text(0), "w3");
  EXPECT_EQ(form.Preview->topLevelItem(0)->font(1).family(), "Noto Serif");
  EXPECT_EQ(form.Preview->topLevelItem(0)->font(1).pointSize(), 15);
  EXPECT_EQ(form.Preview->headerItem()->text(1), "German");

  // Choosing another table must refill both the backup list and the preview, without a click on a
  // backup.
  form.TableCombo->setCurrentIndex(0);
  ASSERT_EQ(form.BackupList->count(), 1);
  EXPECT_TRUE(form.BackupList->item(0)->text().contains(Text(TextId::BackupReasonErase)));
  EXPECT_EQ(form.Preview->topLevelItem(0)->text(0), "g1");
}

TEST_F(RestoreBackupDialogTest, RestoringOverATableAsksFirstAndANewNameIsTyped) {
  {
    // An erased table is brought back without a question.
    RestoreBackupDialog form(state, messages, "gone.dat");
    form.RestoreButton->click();
    ASSERT_TRUE(form.Choice());
    EXPECT_EQ(form.Choice()->Copy.Original.filename(), "gone.dat");
    EXPECT_FALSE(form.Choice()->NewName);
    EXPECT_TRUE(messages.Questions.empty());
  }
  RestoreBackupDialog form(state, messages, "words.dat");
  messages.Answers = {kResultNo};
  form.RestoreButton->click();
  // The messages are shared with the block above, so an exact match with one question also relies
  // on that block having asked none.
  EXPECT_EQ(messages.Questions, std::vector<QString>{Text(TextId::ConfirmRestoreBackup)});
  EXPECT_FALSE(form.Choice());
  messages.Inputs = {QString("old words")};
  form.RestoreAsButton->click();
  ASSERT_TRUE(form.Choice());
  // The name is passed on as typed, without .dat, while Copy.Original still tells which table the
  // backup came from.
  EXPECT_EQ(form.Choice()->NewName, std::optional<std::string>("old words"));
  EXPECT_EQ(form.Choice()->Copy.Original.filename(), "words.dat");
}

TEST_F(RestoreBackupDialogTest, APairWithoutBackupsSaysSoInsteadOfAnEmptyDialog) {
  // The backups belong to English and German, so this pair has none.
  SetPair(english, french);
  EXPECT_FALSE(ChooseBackup(state, "words.dat", nullptr, &messages));
  EXPECT_EQ(messages.Informations, std::vector<QString>{Text(TextId::InfoNoBackups)});
}

}  // namespace
}  // namespace nalo
