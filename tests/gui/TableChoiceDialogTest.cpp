// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <algorithm>

#include "core/data/PairFolders.h"
#include "core/data/TableNames.h"

#include "SelectionFixture.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/tables/TableChoiceDialog.h"
#include "gui/tables/TableListDialog.h"
#include "gui/widgets/IconListWidget.h"

namespace nalo {
namespace {

using test::WhenModal;

// Checks how tables are chosen, both in the dialog that picks one and in the dialog that checks
// several. Some tests build a dialog and inspect its widgets; others run SelectTableFile() or
// SelectTableFiles() modally, with a WhenModal() handler set up first to operate the dialog,
// because the call returns only once it closes. The fixture fills both folders of the English and
// German pair, and tests refer to the resulting rows by number. A selection is one string of names
// separated by semicolons, and named lists of such selections are kept in the shared workspace.
class TableChoiceDialogTest : public test::SelectionFixture {
 protected:
  TableChoiceDialogTest() {
    // The sorted rows come out as 0 Nouns.dat, 1 and 2 verbs.dat, 3 x;y.dat. Another table for
    // this pair would shift the row numbers used below.
    Table(english, german, "verbs.dat");
    Table(english, german, "x;y.dat");
    Table(german, english, "Nouns.dat");
    Table(german, english, "verbs.dat");  // in both folders: listed twice
    Table(english, french, "other.dat");  // another pair
  }

  // Takes a copy and sorts it by bytes, capitals first, so that expected names can be compared
  // without depending on the order of the rows.
  static std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  }
  // Reads the checked rows back through the dialog's own answer string, so the escaping of names
  // is tested along with the check marks.
  static std::vector<std::string> Checked(const TableListDialog& form) {
    return SplitTableNames(form.CheckedSelection());
  }
  // Changes only the text of the combo box. That does not count as choosing a list, so the check
  // marks stay as they are.
  void Type(TableListDialog& form, const QString& name) { form.FileListCombo->setEditText(name); }
  QString Message(TextId id, const QString& name) { return UiText(state.Interface, id) + "\r\n(" + name + ")"; }
};

// Both dialogs offer the engine's one sorted listing, which nalo-tool table list prints too.
TEST_F(TableChoiceDialogTest, BothDialogsListTheTablesAsTheEngineSortsThem) {
  Table(english, german, "alpha.dat");
  Table(german, english, "Beta.dat");
  QStringList sorted;
  for (const std::string& name : SortedTableNames(state.Languages, english, german)) sorted << FromAnsi(name);
  // Beta.dat stands between alpha.dat and Nouns.dat, where a plain byte comparison would put both
  // capitals first.
  EXPECT_EQ(sorted, (QStringList{"alpha.dat", "Beta.dat", "Nouns.dat", "verbs.dat", "verbs.dat", "x;y.dat"}));
  TableChoiceDialog choice(state, messages);
  EXPECT_EQ(Texts(choice.TableList), sorted);
  TableListDialog list(state, messages);
  EXPECT_EQ(Texts(list.TableList), sorted);
}

TEST_F(TableChoiceDialogTest, TableFileListsBothFoldersSortedAndSelectsWithoutRegardToCase) {
  TableChoiceDialog form(state, messages);
  EXPECT_EQ(Texts(form.TableList), (QStringList{"Nouns.dat", "verbs.dat", "verbs.dat", "x;y.dat"}));
  EXPECT_EQ(form.windowTitle(), UiText(state.Interface, TextId::TableChoiceTitle));

  form.SelectName("X;Y.DAT");
  EXPECT_EQ(form.SelectedName(), "x;y.dat");
  EXPECT_TRUE(form.OkButton->isEnabled());

  // A name that isn't listed clears the earlier selection instead of leaving x;y.dat chosen, and
  // OK is locked until a row is picked.
  form.SelectName("missing.dat");
  EXPECT_TRUE(form.TableList->selectedItems().isEmpty());
  EXPECT_FALSE(form.OkButton->isEnabled());
  form.TableList->setCurrentRow(0);
  EXPECT_TRUE(form.OkButton->isEnabled());
}

TEST_F(TableChoiceDialogTest, SelectTableFileAnswersTheChosenName) {
  std::string name = "verbs.dat";
  // The handler has to be set up before SelectTableFile(), which blocks until the dialog closes.
  // An ASSERT inside it leaves only the handler, not the test.
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<TableChoiceDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SelectedName(), "verbs.dat");
    QListWidgetItem* nouns = form->TableList->item(0);
    // visualItemRect() gives viewport coordinates, so the mouse events go to the viewport and not
    // to the list itself.
    const QPoint at = form->TableList->visualItemRect(nouns).center();
    QTest::mouseClick(form->TableList->viewport(), Qt::LeftButton, {}, at);
    // The double click on the selected row accepts the dialog, with no need for OK.
    QTest::mouseDClick(form->TableList->viewport(), Qt::LeftButton, {}, at);
  });
  EXPECT_TRUE(SelectTableFile(state, name, nullptr, &messages));
  EXPECT_EQ(name, "Nouns.dat");

  // No row matches this name, so the dialog opens with nothing selected.
  name = "none.dat";
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<TableChoiceDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    QTest::keyClick(form->TableList, Qt::Key_Return);  // OK is disabled: Enter does nothing
    EXPECT_TRUE(form->isVisible());
    // A valid row is chosen before Escape, so the unchanged name below shows that cancelling
    // discards a real choice.
    form->TableList->setCurrentRow(1);
    QTest::keyClick(form->TableList, Qt::Key_Escape);
  });
  EXPECT_FALSE(SelectTableFile(state, name, nullptr, &messages));
  EXPECT_EQ(name, "none.dat");
}

TEST_F(TableChoiceDialogTest, OpensOverTheMainWindowWhereDownSelectsTheFirstName) {
  QWidget window;
  window.setGeometry(200, 150, 600, 400);
  window.show();
  std::string name;
  WhenModal([&window](QWidget* dialog) {
    auto* form = qobject_cast<TableChoiceDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    const QPoint offset = form->geometry().center() - window.geometry().center();
    // Centres of whole-pixel rectangles are rounded, so an even size next to an odd one may put
    // them one pixel apart.
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
    // The empty name selects nothing at first, so Down goes to the first row and not to the
    // second.
    QTest::keyClick(form->TableList, Qt::Key_Down);
    EXPECT_TRUE(form->OkButton->isEnabled());
    QTest::keyClick(form->TableList, Qt::Key_Return);
  });
  EXPECT_TRUE(SelectTableFile(state, name, &window, &messages));
  EXPECT_EQ(name, "Nouns.dat");
}

TEST_F(TableChoiceDialogTest, WithoutAWindowItOpensInTheMiddleOfTheScreenAndNextToOneItStaysOnIt) {
  QWidget corner;
  // The owner sits in the corner of the screen. A larger dialog centred over it would reach past
  // the top left edge and has to be moved back inside.
  corner.setGeometry(0, 0, 200, 100);
  corner.show();
  for (QWidget* owner : {static_cast<QWidget*>(nullptr), &corner}) {
    std::string name;
    WhenModal([owner](QWidget* dialog) {
      const QRect area = dialog->screen()->availableGeometry();
      if (owner) {
        EXPECT_TRUE(area.contains(dialog->geometry())) << "inside the screen, as near the owner as it fits";
        // Only the frame stands between the dialog and the corner.
        EXPECT_LE((dialog->geometry().topLeft() - area.topLeft()).manhattanLength(), 8);
      } else {
        // Without an owner the dialog is centred on the whole screen, while the case above
        // measures against the area left free by panels.
        const QPoint offset = dialog->geometry().center() - dialog->screen()->geometry().center();
        EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
      }
      // Rejecting ends the modal loop, which is why both rounds expect false.
      static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_FALSE(SelectTableFile(state, name, owner, &messages));
  }
}

TEST_F(TableChoiceDialogTest, FileListChecksTheSelectionAndAnswersItInListOrder) {
  TableListDialog form(state, messages);
  // Both folders, sorted without regard to case as the table dialog lists them.
  EXPECT_EQ(Texts(form.TableList), (QStringList{"Nouns.dat", "verbs.dat", "verbs.dat", "x;y.dat"}));
  // A new dialog starts with its four rows checked, before any selection has been handed to it.
  EXPECT_EQ(Checked(form).size(), 4u);

  // VERBS.DAT matches both verbs.dat rows, the escaped semicolon keeps x;Y.dat one name, and
  // gone.dat matches nothing: three rows stay checked.
  form.CheckSelection("VERBS.DAT;x\\;Y.dat;gone.dat");
  EXPECT_EQ(Sorted(Checked(form)), (std::vector<std::string>{"verbs.dat", "verbs.dat", "x;y.dat"}));
  // The name with ";" is written escaped, so the answer splits into the same names.
  EXPECT_NE(form.CheckedSelection().find("x\\;y.dat"), std::string::npos);
}

TEST_F(TableChoiceDialogTest, SelectTableFilesAnswersOnOkOnly) {
  std::string selection = "nouns.dat";
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<TableListDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    // nouns.dat is already checked from the selection handed in, so checking x;y.dat makes two
    // files.
    for (int i = 0; i < form->TableList->count(); ++i)
      if (form->TableList->item(i)->text() == "x;y.dat") form->TableList->item(i)->setCheckState(Qt::Checked);
    form->OkButton->click();
  });
  EXPECT_TRUE(SelectTableFiles(state, selection, nullptr, &messages));
  EXPECT_EQ(Sorted(SplitTableNames(selection)), (std::vector<std::string>{"Nouns.dat", "x;y.dat"}));

  const std::string before = selection;
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<TableListDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    // Everything is checked and then dropped with Escape, so a selection written back too early
    // would show up as a change.
    form->SelectAllAction->trigger();
    QTest::keyClick(form->TableList, Qt::Key_Escape);
  });
  EXPECT_FALSE(SelectTableFiles(state, selection, nullptr, &messages));
  EXPECT_EQ(selection, before);
}

TEST_F(TableChoiceDialogTest, PopupItemsAndOkNeedACheckedFile) {
  TableListDialog form(state, messages);
  form.SelectNoneAction->trigger();
  EXPECT_TRUE(Checked(form).empty());
  EXPECT_FALSE(form.OkButton->isEnabled());
  form.TableList->item(2)->setCheckState(Qt::Checked);  // a click on a check box
  EXPECT_TRUE(form.OkButton->isEnabled());

  form.InvertSelectionAction->trigger();
  // One of four rows was checked, so inverting leaves the other three checked and row 2 unchecked.
  EXPECT_EQ(Checked(form).size(), 3u);
  EXPECT_EQ(form.TableList->item(2)->checkState(), Qt::Unchecked);
  form.SelectAllAction->trigger();
  EXPECT_EQ(Checked(form).size(), 4u);

  // Each item on its own with probability 1/2, from the program's generator.
  ClockSeededRandom replay(12345);
  // The expected states come from a second generator with the same seed: one draw per row, from
  // top to bottom, where 1 means checked. The comparison holds only if the program's generator has
  // made no other draw before, so an additional draw in the dialog would break it.
  std::vector<Qt::CheckState> expected;
  for (int i = 0; i < form.TableList->count(); ++i)
    expected.push_back(replay.Random(2) == 1 ? Qt::Checked : Qt::Unchecked);
  form.RandomSelectAction->trigger();
  for (int i = 0; i < form.TableList->count(); ++i) EXPECT_EQ(form.TableList->item(i)->checkState(), expected[i]) << i;
  // The draw might leave each row unchecked, so OK is compared with the outcome and not with a
  // fixed value.
  EXPECT_EQ(form.OkButton->isEnabled(), !Checked(form).empty());
}

TEST_F(TableChoiceDialogTest, NamedFileLists) {
  // A list is stored as its name, an equals sign and the selection string. These two are
  // deliberately out of order to show that the combo box sorts them.
  state.Workspace.FileLists = {"verbs=verbs.dat", "lesson=nouns.dat;gone.dat;x\\;y.dat"};
  TableListDialog form(state, messages);
  ASSERT_EQ(form.FileListCombo->count(), 2);
  EXPECT_EQ(form.FileListCombo->itemText(0), "lesson");  // sorted

  // Choosing a list checks its files; names that aren't listed are ignored.
  form.FileListCombo->setCurrentIndex(0);
  // Setting the index from code doesn't emit activated(), which Qt keeps for a choice by the user,
  // so the test emits it.
  emit form.FileListCombo->activated(0);
  EXPECT_EQ(Sorted(Checked(form)), (std::vector<std::string>{"Nouns.dat", "x;y.dat"}));

  // Verbs replaces the files of verbs and adds no second list.
  Type(form, "Verbs");
  // Verbs is matched to verbs without regard to case. The list keeps its place and its spelling
  // and gets the files checked now, which came from lesson.
  form.AddButton->click();
  EXPECT_EQ(state.Workspace.FileLists[0].substr(0, 6), "verbs=");
  EXPECT_EQ(Sorted(SplitTableNames(*state.Workspace.FileListValue("verbs"))),
            (std::vector<std::string>{"Nouns.dat", "x;y.dat"}));
  EXPECT_EQ(form.FileListCombo->count(), 2);

  // A new list, also with no file checked.
  form.SelectNoneAction->trigger();
  Type(form, "empty");
  form.AddButton->click();
  // A stored list without files is still found, unlike a name that has no list, as lesson below
  // after its deletion.
  EXPECT_EQ(state.Workspace.FileListValue("EMPTY"), std::optional<std::string>(""));
  EXPECT_EQ(form.FileListCombo->itemText(0), "empty");

  // Four unusable names: one with a blank, an empty one, one with the equals sign that ends the
  // name in a stored list, and one with a no-break space. Each must report an error and store
  // nothing.
  for (const QString& bad : QStringList{"my list", "", "a=b", QString::fromUtf8("a\u00A0b")}) {
    Type(form, bad);
    form.AddButton->click();
    EXPECT_EQ(messages.Errors.back(), Message(TextId::ErrorFileListNameUnusable, bad));
  }
  EXPECT_EQ(state.Workspace.FileLists.size(), 3u);

  Type(form, "nothing");
  form.DeleteButton->click();
  EXPECT_EQ(messages.Errors.back(), Message(TextId::ErrorFileListMissing, "nothing"));
  Type(form, "LESSON");
  form.DeleteButton->click();
  EXPECT_FALSE(state.Workspace.FileListValue("lesson"));
  EXPECT_EQ(form.FileListCombo->findText("lesson"), -1);
  EXPECT_EQ(form.FileListCombo->count(), 2);
  // Four unusable names and one missing list make five errors; deleting LESSON added none.
  EXPECT_EQ(messages.Errors.size(), 5u);

  // A name in any script; an "à" in it is no blank.
  Type(form, QString::fromUtf8("\u0416\u00E0"));
  // In UTF-8 the letter à is C3 A0, and A0 alone is the no-break space in Western code pages. A
  // check for blanks byte by byte would refuse this name.
  form.AddButton->click();
  EXPECT_EQ(messages.Errors.size(), 5u);
  // The bytes spell the name with a small ж, while the capital Ж was typed, so ignoring case has
  // to work beyond Latin letters.
  EXPECT_TRUE(state.Workspace.FileListValue("\xD0\xB6\xC3\xA0"));  // found without regard to case
}

TEST_F(TableChoiceDialogTest, CancelKeepsAListAddedMeanwhile) {
  std::string selection = "verbs.dat";
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<TableListDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    form->FileListCombo->setEditText("mine");
    // Add writes the list to the workspace at once, so Cancel only drops the check marks of this
    // dialog.
    form->AddButton->click();
    form->CancelButton->click();
  });
  EXPECT_FALSE(SelectTableFiles(state, selection, nullptr, &messages));
  EXPECT_EQ(selection, "verbs.dat");
  // verbs.dat is listed from both folders and both rows are checked, so the stored list holds the
  // name twice.
  EXPECT_EQ(state.Workspace.FileListValue("mine"), std::optional<std::string>("verbs.dat;verbs.dat"));
}

}  // namespace
}  // namespace nalo
