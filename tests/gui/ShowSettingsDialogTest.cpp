// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "SelectionFixture.h"
#include "core/data/EntrySource.h"
#include "core/data/ShowProfile.h"
#include "core/interface/MessageDialogLayout.h"
#include "core/view/EntryView.h"
#include "gui/dialogs/UiText.h"
#include "gui/training/EntrySourceControls.h"
#include "gui/training/ShowSettingsDialog.h"
#include "gui/widgets/RadioGroup.h"

namespace nalo {
namespace {

namespace sk = source_kind;
using test::MakeEntry;

// Tests the settings dialog of the show, from loading a profile into its fields to storing them
// again. The fixture writes verbs.dat with 3 entries and nouns.dat with 2, and gives the
// workspace's ShowProfile values that the tests look for in the widgets. Proceed copies the fields
// to the profile and writes the configuration, while Escape leaves both as they were. Most tests
// use a dialog from Form(); the last goes through RunShowSettings, which runs the dialog modally,
// so its clicks are arranged beforehand.
class ShowSettingsDialogTest : public test::SelectionFixture {
 protected:
  // state belongs to the base fixture, so it is ready when working is built from it.
  ShowSettingsDialogTest() : working(state.Sources()) {
    WriteTableHere("verbs.dat", {MakeEntry(1, {"go"}, {"gehen"}), MakeEntry(2, {"see"}, {"sehen"}),
                                 MakeEntry(3, {"eat"}, {"essen"})});
    WriteTableHere("nouns.dat", {MakeEntry(4, {"house"}, {"Haus"}), MakeEntry(5, {"tree"}, {"Baum"})});
    ShowProfile& profile = Profile();
    profile.EntrySource.SetSelectedFiles("verbs.dat");
    profile.AllEntries = false;
    // A count below the table's 3 entries lets the tests tell the stored count from the maximum.
    profile.EntryCount = 2;
    profile.FirstLanguage = 1;
    profile.OneExpression2 = true;
    profile.NextOnKey = true;
    profile.ExpressionTime = 800;
    profile.PauseTime = 300;
    profile.EndlessLoop = false;
  }
  ShowProfile& Profile() { return state.Workspace.ShowProfile; }
  QString Text(TextId id) const { return UiText(state.Interface, id); }
  std::unique_ptr<ShowSettingsDialog> Form() {
    auto form = std::make_unique<ShowSettingsDialog>(state, working, messages, files);
    // Building the dialog doesn't take a profile; the fields show it only after this call.
    form->LoadShowSettings(Profile());
    return form;
  }

  EntrySource working;
  test::ScriptedFiles files;
};

TEST_F(ShowSettingsDialogTest, TheProfileIsShownAndTheBoxesEnableTheirFields) {
  const auto form = Form();
  EXPECT_EQ(form->windowTitle(), Text(TextId::ShowSettingsTitle));
  EXPECT_EQ(form->findChild<QLabel*>("LEntrySource")->text(), "verbs.dat");
  QSpinBox* count = form->findChild<QSpinBox*>("EQNum");
  QCheckBox* all = form->findChild<QCheckBox*>("CAllEntries");
  EXPECT_EQ(count->value(), 2);
  // The maximum is the number of entries in the source, here the 3 of verbs.dat.
  EXPECT_EQ(count->maximum(), 3);
  EXPECT_TRUE(count->isEnabled());
  // Ticking the box raises the count from 2 to all 3 entries and locks the field together with its
  // label.
  all->click();
  EXPECT_EQ(count->value(), 3);
  EXPECT_FALSE(count->isEnabled());
  EXPECT_FALSE(form->findChild<QLabel*>("LQNum")->isEnabled());

  RadioGroup* first = form->findChild<RadioGroup*>("RGLang");
  ASSERT_EQ(first->Items.size(), 3u);
  // Qt marks a button's shortcut letter with & inside its text, so the mark is removed before
  // comparing.
  EXPECT_EQ(first->Items[0]->text().remove('&'), "English");
  EXPECT_EQ(first->Items[2]->text().remove('&'), Text(TextId::ShowSettingsRandomFirst));
  // The index is the profile's FirstLanguage: 0 and 1 are the languages of the pair, 2 is a random
  // choice.
  EXPECT_EQ(first->ItemIndex(), 1);
  EXPECT_EQ(form->OneExpression2Box->text().remove('&'), "German" + Text(TextId::ShowSettingsOneExpression));
  EXPECT_TRUE(form->OneExpression2Box->isChecked());
  EXPECT_FALSE(form->LoopBox->isChecked());

  // Advancing by key press makes the times useless.
  const std::vector<QWidget*> timeFields = {form->TimeLabel, form->TimeEdit, form->PauseLabel, form->PauseEdit};
  for (QWidget* field : timeFields) EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
  // The profile has NextOnKey on, so this click turns it off. The times come back with their
  // values, as disabling a field doesn't clear it.
  form->NextOnKeyBox->click();
  for (QWidget* field : timeFields) EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
  EXPECT_EQ(form->TimeEdit->value(), 800);
  EXPECT_EQ(form->TimeEdit->singleStep(), 50);
  EXPECT_EQ(form->PauseEdit->minimum(), 50);
}

TEST_F(ShowSettingsDialogTest, ProceedStoresTheProfileAndWritesTheConfiguration) {
  const auto form = Form();
  form->Source->CountEdit->setValue(3);
  form->FirstLanguageGroup->Items[0]->click();
  form->OneExpression1Box->click();
  // A click flips a box, so the result depends on the fixture's profile: this one and NextOnKeyBox
  // go from on to off, LoopBox from off to on.
  form->OneExpression2Box->click();
  form->NextOnKeyBox->click();
  form->TimeEdit->setValue(1500);
  form->PauseEdit->setValue(250);
  form->LoopBox->click();
  form->ProceedButton->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // Proceed also opens the profile's source, so its entries can be counted right away.
  EXPECT_TRUE(Profile().EntrySource.IsOpen());
  EXPECT_EQ(Profile().EntrySource.TotalEntries(), 3);

  // What was written reads back.
  Profile().ExpressionTime = 0;
  // ExpressionTime was just set to 0 in memory, so the 1500 expected below can only come from the
  // stored configuration.
  ASSERT_TRUE(state.Workspace.LoadWorkspace());
  const ShowProfile& stored = Profile();
  EXPECT_EQ(stored.EntrySource.SourceText, "verbs.dat");
  EXPECT_FALSE(stored.AllEntries);
  EXPECT_EQ(stored.EntryCount, 3);
  EXPECT_EQ(stored.FirstLanguage, 0);
  EXPECT_TRUE(stored.OneExpression1);
  EXPECT_FALSE(stored.OneExpression2);
  EXPECT_FALSE(stored.NextOnKey);
  EXPECT_EQ(stored.ExpressionTime, 1500);
  EXPECT_EQ(stored.PauseTime, 250);
  EXPECT_TRUE(stored.EndlessLoop);
}

TEST_F(ShowSettingsDialogTest, EscapeDiscardsTheChangesWithoutAsking) {
  // Saving first gives the reload at the end something to read. Had Escape stored the 2000, that
  // reload would bring it back.
  ASSERT_TRUE(state.Workspace.SaveWorkspace());
  const auto form = Form();
  form->TimeEdit->setValue(2000);
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_TRUE(messages.Questions.empty());
  EXPECT_EQ(form->result(), kResultAbort);
  EXPECT_EQ(Profile().ExpressionTime, 800);
  EXPECT_TRUE(state.Workspace.LoadWorkspace());
  EXPECT_EQ(Profile().ExpressionTime, 800);
}

TEST_F(ShowSettingsDialogTest, TheTableMenuShowsTheEntriesOfTheView) {
  // A mixed view without saved references stands for nothing: all tables instead.
  const ViewSource mixed{true, true, {}};
  // The handler must be set before RunShowSettings, which returns only once the dialog is closed.
  test::WhenModal([this](QWidget* dialog) {
    EXPECT_EQ(dialog->findChild<QLabel*>("LEntrySource")->text(), Text(TextId::SourceDescriptionAllTables));
    // All tables together have 3 + 2 entries.
    EXPECT_EQ(dialog->findChild<QSpinBox*>("EQNum")->maximum(), 5);
    dialog->findChild<QPushButton*>("BtnProceed")->click();
  });
  EXPECT_TRUE(RunShowSettings(state, working, mixed, nullptr, &messages, &files));
  // Proceed puts the source that the view led to into the profile, in place of verbs.dat.
  EXPECT_EQ(Profile().EntrySource.Kind, sk::kAllFiles);
  EXPECT_TRUE(Profile().EntrySource.IsOpen());

  const ViewSource table{true, false, Folder(english, german) / "nouns.dat"};
  test::WhenModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("BtnAbort")->click(); });
  messages.Answers = {kResultNo};
  EXPECT_FALSE(RunShowSettings(state, working, table, nullptr, &messages, &files));
  // The view's table was put into working for the dialog, and aborting doesn't take that back.
  EXPECT_EQ(working.SourceText, "nouns.dat");
}

}  // namespace
}  // namespace nalo
