// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "core/data/EntryListFile.h"
#include "core/data/EntrySource.h"
#include "core/data/PairFolders.h"

#include "SelectionFixture.h"
#include "gui/dialogs/UiText.h"
#include "gui/tables/TableListDialog.h"
#include "gui/training/EntrySourceDialog.h"

namespace nalo {
namespace {

namespace sk = source_kind;
using test::WhenModal;

// Exercises the dialog that chooses where entries come from, both directly and through EditSource.
// The direct tests build the form, click or preset a choice and let StoreInto write kind and text
// into an EntrySource. The EditSource tests register a WhenModal callback first, because the call
// does not return until the dialog closes; the callback plays the user, and the source is examined
// afterwards. Two small tables exist for every test, while the other kinds of source appear only
// after EverySourceExists.
class EntrySourceDialogTest : public test::SelectionFixture {
 protected:
  EntrySourceDialogTest() {
    WriteTableHere("verbs.dat", {test::MakeEntry(1, {"go"}, {"gehen"})});
    WriteTableHere("nouns.dat", {test::MakeEntry(2, {"house"}, {"Haus"})});
  }

  // The pair's named file lists, current entries, last wrong answers and leaflet all exist.
  void EverySourceExists() {
    // Each item is a list name, an equals sign and its tables; the combo box shows just the name,
    // so the first item appears as "lesson".
    state.Workspace.FileLists = {"lesson=verbs.dat", "other=nouns.dat"};
    RefList refs;
    RefFromEntry(test::MakeEntry(1, {"go"}), refs);
    state.SavedRefs = refs;
    const LanguageRegistry& reg = state.Languages;
    // The folders have to exist before the two lists below are written for the same language pair.
    EXPECT_TRUE(EnsurePairFolders(reg, english, german));
    ASSERT_TRUE(WriteRefList(refs, LastWrongPath(reg, english, german)));
    ASSERT_TRUE(WriteRefList(refs, LeafletPath(reg, english, german)));
  }

  std::unique_ptr<EntrySource> Source(std::uint8_t kind, std::string text = {}) {
    auto source = std::make_unique<EntrySource>(state.Sources());
    source->Kind = kind;
    source->SourceText = std::move(text);
    return source;
  }

  test::ScriptedFiles files;
};

TEST_F(EntrySourceDialogTest, ChoicesThatStandForNothingAreDisabled) {
  EntrySourceDialog form(state, messages, files);
  EXPECT_EQ(form.windowTitle(), UiText(state.Interface, TextId::SourceDialogTitle));
  EXPECT_TRUE(form.AllFilesChoice->isChecked());
  EXPECT_FALSE(form.CurrentEntriesChoice->isEnabled());
  EXPECT_FALSE(form.LastWrongChoice->isEnabled());
  EXPECT_FALSE(form.LeafletChoice->isEnabled());
  EXPECT_FALSE(form.ListFilesChoice->isEnabled());
  EXPECT_FALSE(form.FileListCombo->isEnabled());
  // Only the choice that a button belongs to enables it.
  EXPECT_FALSE(form.SelectFilesButton->isEnabled());
  EXPECT_FALSE(form.BrowseEntryListButton->isEnabled());
  // Clicking one choice after the other shows that the buttons follow the checked choice in both
  // directions: the first button goes off again as the second comes on.
  form.CertainFilesChoice->click();
  EXPECT_TRUE(form.SelectFilesButton->isEnabled());
  form.EntryListChoice->click();
  EXPECT_FALSE(form.SelectFilesButton->isEnabled());
  EXPECT_TRUE(form.BrowseEntryListButton->isEnabled());

  EverySourceExists();
  // A second dialog is built now that the sources exist, so its choices reflect them from the
  // start.
  EntrySourceDialog full(state, messages, files);
  for (QRadioButton* choice : full.Choices) EXPECT_TRUE(choice->isEnabled()) << choice->objectName().toStdString();
  EXPECT_EQ(full.FileListCombo->currentText(), "lesson");
  // Having named lists is not enough: the combo box stays disabled until its own choice is
  // clicked.
  EXPECT_FALSE(full.FileListCombo->isEnabled());
  full.ListFilesChoice->click();
  EXPECT_TRUE(full.FileListCombo->isEnabled());
}

TEST_F(EntrySourceDialogTest, PresetThenOkKeepsEveryKindOfSource) {
  EverySourceExists();
  const std::string listPath = (home / "mine.lst").string();
  ASSERT_TRUE(WriteRefList(state.SavedRefs, home / "mine.lst"));
  // Each case gives a kind, its text and the object name of the radio button that Preset must
  // check. The text has to come back unchanged, with the separator and order of the table names
  // kept.
  const struct {
    std::uint8_t kind;
    std::string text;
    const char* checked;
  } cases[] = {{sk::kAllFiles, "", "CAllFiles"},
               {sk::kSelectedFiles, "nouns.dat;verbs.dat", "CCertainFiles"},
               {sk::kFilesInList, "other", "CListFiles"},
               {sk::kCurrentEntries, "", "CCurrentEntries"},
               {sk::kEntryList, listPath, "CEntryList"},
               {sk::kLastWrong, "", "CLastWrong"},
               {sk::kLeaflet, "", "CLeaflet"},
               {sk::kDueForReview, "", "CDueForReview"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.checked);
    EntrySourceDialog form(state, messages, files);
    form.Preset(*Source(c.kind, c.text));
    EXPECT_TRUE(form.findChild<QRadioButton*>(c.checked)->isChecked());
    // A fresh source of another kind receives the result, so for every case but the first both
    // kind and text must really be written by StoreInto.
    const auto stored = Source(sk::kAllFiles);
    form.StoreInto(*stored);
    EXPECT_EQ(stored->Kind, c.kind);
    EXPECT_EQ(stored->SourceText, c.text);
  }
}

TEST_F(EntrySourceDialogTest, ChoicesThatNameNothingBecomeAllTables) {
  EntrySourceDialog form(state, messages, files);
  // Starting from the leaflet kind makes the fallback to all tables visible as a change.
  const auto stored = Source(sk::kLeaflet);
  form.CertainFilesChoice->click();  // no table chosen
  form.StoreInto(*stored);
  EXPECT_EQ(stored->Kind, sk::kAllFiles);

  // Files in list with no named list to choose from.
  form.ListFilesChoice->setEnabled(true);
  // A click has no effect on a disabled button, which is why the choice was enabled by hand first.
  form.ListFilesChoice->click();
  // The first StoreInto already left all tables here, so the kind is set back to prove that the
  // second call changes it too.
  stored->Kind = sk::kLeaflet;
  form.StoreInto(*stored);
  EXPECT_EQ(stored->Kind, sk::kAllFiles);
}

TEST_F(EntrySourceDialogTest, SelectedTablesComeFromTheFileListDialogWhichMayAddNamedLists) {
  const auto source = Source(sk::kSelectedFiles, "verbs.dat");
  WhenModal([](QWidget* dialog) {
    auto* sourceForm = qobject_cast<EntrySourceDialog*>(dialog);
    ASSERT_NE(sourceForm, nullptr);
    EXPECT_EQ(sourceForm->SelectedFilesLabel->text(), "verbs.dat");
    EXPECT_FALSE(sourceForm->ListFilesChoice->isEnabled());
    // The inner callback must be in place before the button is clicked, since that click opens the
    // nested table dialog and returns only after it closes.
    WhenModal([](QWidget* inner) {
      auto* list = qobject_cast<TableListDialog*>(inner);
      ASSERT_NE(list, nullptr);
      list->SelectAllAction->trigger();
      // With all tables selected, typing a name and clicking Add makes a new named list, which the
      // outer dialog must pick up when the inner one is accepted.
      list->FileListCombo->setEditText("both");
      list->AddButton->click();
      list->OkButton->click();
    });
    sourceForm->SelectFilesButton->click();
    // The new named list can be chosen at once.
    EXPECT_TRUE(sourceForm->ListFilesChoice->isEnabled());
    EXPECT_EQ(sourceForm->FileListCombo->currentText(), "both");
    // The tool tip joins the chosen tables with a semicolon and a blank.
    EXPECT_EQ(sourceForm->SelectedFilesLabel->toolTip(), "nouns.dat; verbs.dat");
    // Return pressed on this button accepts the dialog, as the true result of EditSource below
    // confirms.
    QTest::keyClick(sourceForm->SelectFilesButton, Qt::Key_Return);
  });
  ASSERT_TRUE(EditSource(state, *source, nullptr, &messages, &files));
  EXPECT_EQ(source->Kind, sk::kSelectedFiles);
  // The source began with verbs.dat alone; the inner selection added nouns.dat, making two.
  EXPECT_EQ(SplitTableNames(source->SourceText).size(), 2u);
  EXPECT_TRUE(state.Workspace.FileListValue("both"));
}

TEST_F(EntrySourceDialogTest, BrowsingChoosesAnEntryListFile) {
  const std::filesystem::path list = home / "lists" / "verbs.lst";
  std::filesystem::create_directories(list.parent_path());
  ASSERT_TRUE(WriteRefList({}, list));
  const std::filesystem::path unstorable = home / "lists" / "\xFF.lst";  // no UTF-8
  // One scripted answer per click: a usable path, a path whose name can't be stored as text, and
  // no path at all. Neither of the last two may replace the first.
  files.Answers = {list, unstorable, std::nullopt};
  const auto source = Source(sk::kAllFiles);
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<EntrySourceDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    form->EntryListChoice->click();
    // The clicks use up the three answers in order while the same dialog stays open.
    for (int i = 0; i < 3; ++i) form->BrowseEntryListButton->click();
    form->OkButton->click();
  });
  ASSERT_TRUE(EditSource(state, *source, nullptr, &messages, &files));
  EXPECT_EQ(source->Kind, sk::kEntryList);
  EXPECT_EQ(source->SourceText, list.string());
  // The first dialog starts in the pair's folder, the next ones at the file chosen.
  ASSERT_EQ(files.Starts.size(), 3u);
  EXPECT_EQ(files.Starts[0], PairFolder(state.Languages, english, german));
  // The second file dialog starts at the list chosen by the first.
  EXPECT_EQ(files.Starts[1], list);
  EXPECT_TRUE(files.Filters[0].endsWith("(*.lst)"));
  // The unstorable path alone is reported; the answer without a path adds no message.
  ASSERT_EQ(messages.Errors.size(), 1u);
  EXPECT_EQ(messages.Errors[0], UiText(state.Interface, TextId::ErrorEntryListPathNotStorable) + "\r\n(" +
                                    QString::fromStdString(unstorable.string()) + ")");
}

TEST_F(EntrySourceDialogTest, EscapeCancelsAndKeepsTheSource) {
  const auto source = Source(sk::kSelectedFiles, "verbs.dat");
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<EntrySourceDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    // The form's choice is changed before Escape, so the test would notice if cancelling still
    // wrote the form into the source.
    form->AllFilesChoice->click();
    QTest::keyClick(form->AllFilesChoice, Qt::Key_Escape);
  });
  EXPECT_FALSE(EditSource(state, *source, nullptr, &messages, &files));
  EXPECT_EQ(source->Kind, sk::kSelectedFiles);
  EXPECT_EQ(source->SourceText, "verbs.dat");
}

}  // namespace
}  // namespace nalo
