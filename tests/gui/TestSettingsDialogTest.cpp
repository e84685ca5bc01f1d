// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "../core/PairFixture.h"
#include "GuiTestUtil.h"
#include "core/data/EntrySource.h"
#include "core/data/PairFolders.h"
#include "core/interface/MessageDialogLayout.h"
#include "core/training/TrainingSettings.h"
#include "core/view/EntryView.h"
#include "gui/dialogs/UiText.h"
#include "gui/training/EntrySourceControls.h"
#include "gui/training/EntrySourceDialog.h"
#include "gui/training/TestSettingsDialog.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;
namespace sk = source_kind;

// Checks how the test settings dialog loads a profile, links its controls to each other, and
// stores or drops the changes. LoadTestSettings() copies the profile into the widgets, Proceed
// writes them back and saves, and Escape aborts. The dialog works on the fixture's own entry
// source, separate from the one in the profile, until Proceed hands it over. The last test runs
// the whole command, with the entry source dialog opened from inside it.
class TestSettingsDialogTest : public PairFixture {
 protected:
  // verbs.dat has three entries and nouns.dat five, so the largest possible count is 3, 5 or, for
  // both tables, 8. The tests tell by this maximum which source is in use.
  TestSettingsDialogTest() : working(state.Sources()) {
    WriteTableHere("verbs.dat", Numbered(1, 3, "v"));
    WriteTableHere("nouns.dat", Numbered(10, 5, "n"));
  }
  TestProfile& Profile() { return state.Workspace.TestProfile; }

  ScriptedMessages messages;
  ScriptedFiles files;
  EntrySource working;
};

TEST_F(TestSettingsDialogTest, AStoredCountAboveTheEntriesOfTheSourceBecomesAllEntries) {
  Profile().EntrySource.SetSelectedFiles("verbs.dat");
  Profile().AllEntries = false;
  // The source has only three entries, so the stored 50 can't be shown: the field stops at 3 and
  // the dialog presents it as all entries.
  Profile().QuestionCount = 50;
  TestSettingsDialog form(state, messages, files, working);
  form.LoadTestSettings(Profile());
  EXPECT_EQ(form.Source->SourceLabel->text(), "verbs.dat");
  EXPECT_EQ(form.Source->CountEdit->maximum(), 3);
  EXPECT_EQ(form.Source->CountEdit->value(), 3);
  EXPECT_TRUE(form.Source->AllEntriesCheck->isChecked());
  EXPECT_FALSE(form.Source->CountEdit->isEnabled());
  // Proceeding keeps the stored count for a larger source.
  form.ProceedButton->click();
  // The dialog displayed 3 and all entries, but the user touched neither, so Proceed must not
  // store what was only displayed.
  EXPECT_FALSE(Profile().AllEntries);
  EXPECT_EQ(Profile().QuestionCount, 50);

  // A count within the entries stays; all entries checked shows the most.
  Profile().QuestionCount = 2;
  form.LoadTestSettings(Profile());
  EXPECT_FALSE(form.Source->AllEntriesCheck->isChecked());
  EXPECT_TRUE(form.Source->CountEdit->isEnabled());
  EXPECT_EQ(form.Source->CountEdit->value(), 2);
  form.Source->AllEntriesCheck->click();
  EXPECT_EQ(form.Source->CountEdit->value(), 3);
  // The ampersand marks the keyboard shortcut in a button's text and is not part of the language's
  // name.
  EXPECT_EQ(form.LanguageChoices[0]->text().remove('&'), "English");
  EXPECT_TRUE(form.LanguageChoices[2]->isChecked());
}

TEST_F(TestSettingsDialogTest, TypedAnswersCanOnlyBeTurnedOffWhileAnotherModeIsOn) {
  TestSettingsDialog form(state, messages, files, working);
  form.LoadTestSettings(Profile());
  // Typing is the only mode turned on here. A test needs at least one, so the box is locked until
  // another mode joins it.
  EXPECT_TRUE(form.TypedCheck->isChecked());
  EXPECT_FALSE(form.TypedCheck->isEnabled());
  EXPECT_FALSE(form.AnswerCountEdit->isEnabled());

  form.ConfirmCheck->click();
  EXPECT_TRUE(form.TypedCheck->isEnabled());
  EXPECT_TRUE(form.TypedCheck->isChecked());  // unlocked, not changed
  EXPECT_TRUE(form.AnswerCountEdit->isEnabled());
  EXPECT_TRUE(form.AnswersFromAllFilesCheck->isEnabled());
  form.TypedCheck->click();
  EXPECT_FALSE(form.TypedCheck->isChecked());

  form.ChoiceCheck->click();
  // Choice was turned on before Confirm goes off, so one other mode remains and typing stays
  // unlocked.
  form.ConfirmCheck->click();
  EXPECT_TRUE(form.TypedCheck->isEnabled());
  form.ChoiceCheck->click();  // the last mode off: typed answers come back, locked
  EXPECT_TRUE(form.TypedCheck->isChecked());
  EXPECT_FALSE(form.TypedCheck->isEnabled());
  EXPECT_FALSE(form.AlternativeCountEdit->isEnabled());
}

TEST_F(TestSettingsDialogTest, ProceedStoresTheSettingsAndSavesTheWorkspace) {
  TestSettingsDialog form(state, messages, files, working);
  form.LoadTestSettings(Profile());
  // All entries is checked at first, and this click unchecks it, which frees the count field for
  // the 4 below.
  form.Source->AllEntriesCheck->click();
  form.Source->CountEdit->setValue(4);
  // The index of the language button is the value stored in AskFor, here 1.
  form.LanguageChoices[1]->click();
  form.ChoiceCheck->click();
  form.AlternativeCountEdit->setValue(7);
  form.AlternativesFromAllFilesCheck->click();
  // This click works only because multiple choice is already on; before that the box is locked.
  form.TypedCheck->click();
  EXPECT_TRUE(form.RepeatWrongCheck->isChecked());  // on by default
  form.RepeatWrongCheck->click();
  form.ProceedButton->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Whether wrong answers are repeated is kept in the pair's training settings file and not in the
  // profile, so it is read back from there.
  EXPECT_FALSE(LoadTrainingSettings(TrainingSettingsPath(state.Languages, english, german)).RepeatWrong);

  TestProfile& profile = Profile();
  EXPECT_FALSE(profile.AllEntries);
  EXPECT_EQ(profile.QuestionCount, 4);
  EXPECT_EQ(profile.AskFor, 1);
  EXPECT_FALSE(profile.TypeAnswers);
  EXPECT_TRUE(profile.MultipleChoice);
  EXPECT_EQ(profile.AlternativeCount, 7);
  EXPECT_FALSE(profile.AlternativesFromAllFiles);
  // Proceed leaves the source open, ready for the test that follows.
  EXPECT_TRUE(profile.EntrySource.IsOpen());
  EXPECT_TRUE(fs::exists(CfgPath(state.Languages, english, german)));
}

TEST_F(TestSettingsDialogTest, AbortDiscardsTheChangesWithoutAskingButKeepsNewFileLists) {
  Profile().QuestionCount = 1;
  Profile().AllEntries = false;
  // Puts the count of 1 on disk, so that the reload at the end can show that the 6 typed below was
  // never saved.
  ASSERT_TRUE(state.Workspace.SaveWorkspace());
  TestSettingsDialog form(state, messages, files, working);
  form.LoadTestSettings(Profile());
  form.Source->CountEdit->setValue(6);
  // A file list named in the entry-source dialog meanwhile.
  state.Workspace.FileLists.push_back("Verbs=verbs.dat");
  QTest::keyClick(form.Source->CountEdit, Qt::Key_Escape);
  EXPECT_EQ(form.result(), kResultAbort);
  EXPECT_TRUE(messages.Questions.empty());
  EXPECT_EQ(Profile().QuestionCount, 1);
  // Emptied in memory first, so the list found after loading can only have come from the file
  // written on abort.
  state.Workspace.FileLists.clear();
  ASSERT_TRUE(state.Workspace.LoadWorkspace());
  EXPECT_EQ(state.Workspace.FileLists, TextList{"Verbs=verbs.dat"});
  EXPECT_EQ(Profile().QuestionCount, 1);
}

TEST_F(TestSettingsDialogTest, TheTableCommandStartsFromTheViewsTableAndTheSourceCanChange) {
  ViewSource view{true, false, Folder(english, german) / "nouns.dat"};
  // RunTestSettings() blocks until its dialog closes, so the handler is set up beforehand. The
  // inner handler is set up before the click on the source button for the same reason.
  WhenModal([this](QWidget* dialog) {
    auto* form = qobject_cast<TestSettingsDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Source->SourceLabel->text(), "nouns.dat");
    EXPECT_EQ(form->Source->CountEdit->maximum(), 5);
    WhenModal([](QWidget* inner) {
      auto* sources = qobject_cast<EntrySourceDialog*>(inner);
      ASSERT_NE(sources, nullptr);
      // The table taken from the view arrives as a selection of certain files; switching to all
      // files then changes the kind of source.
      EXPECT_TRUE(sources->CertainFilesChoice->isChecked());
      sources->AllFilesChoice->click();
      sources->OkButton->click();
    });
    form->Source->ChangeSourceButton->click();
    EXPECT_EQ(form->Source->SourceLabel->text(), UiText(state.Interface, TextId::SourceDescriptionAllTables));
    // Both tables together have 3 + 5 = 8 entries, so the limit follows the new source while the
    // dialog stays open.
    EXPECT_EQ(form->Source->CountEdit->maximum(), 8);
    form->ProceedButton->click();
  });
  ASSERT_TRUE(RunTestSettings(state, working, view, nullptr, &messages, &files));
  EXPECT_EQ(Profile().EntrySource.Kind, sk::kAllFiles);
}

}  // namespace
}  // namespace nalo::test
