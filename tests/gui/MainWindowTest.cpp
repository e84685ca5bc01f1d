// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSet>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <array>
#include <csignal>
#include <deque>

#include "../core/FakeSpeaker.h"
#include "../core/PairFixture.h"
#include "GuiTestUtil.h"
#include "PdfText.h"
#include "ScriptedDialogs.h"
#include "core/ProgramLock.h"
#include "core/backup/TableBackups.h"
#include "core/backup/TableRescue.h"
#include "core/data/EntryListFile.h"
#include "core/data/ExchangeFile.h"
#include "core/data/TableFile.h"
#include "core/io/SafeFile.h"
#include "core/review/ReviewLog.h"
#include "core/settings/IniFile.h"
#include "gui/dialogs/UiText.h"
#include "gui/languages/LanguageEditor.h"
#include "gui/main/EntryListWidget.h"
#include "gui/main/FirstStepsPanel.h"
#include "gui/main/MainDialogs.h"
#include "gui/main/MainWindow.h"
#include "gui/main/OptionsCommands.h"
#include "gui/main/SingleInstance.h"
#include "gui/printing/PrintProgress.h"
#include "gui/search/FindDialog.h"
#include "gui/tables/ImportTableDialog.h"
#include "gui/widgets/LanguageTextFields.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;

// Drives a real MainWindow by triggering its actions, with scripted doubles in place of message
// boxes, dialogs and file choosers. A test queues the answers first, then clicks, then reads what
// the doubles recorded and what is on the disk. The languages, the program state and the temporary
// home folder come from PairFixture.
class MainWindowTest : public PairFixture {
 protected:
  // Starts without a pair, so that a test has to choose one by ILanguage or by switches, as a user
  // would. The scripted pair dialog confirms English and German until a test sets other values; a
  // null Pair1 stands for Cancel.
  MainWindowTest() {
    state.Languages.ClearPair();
    fs::create_directories(home / "lang");
    // The two real interface files go into the temporary home, so expected texts come from the
    // same files that the window reads. Tests rely on there being just these two, for example
    // where the interface language menu is counted.
    for (const char* file : {"en.txt", "de.txt"})
      fs::copy_file(fs::path(NALO_TEST_DATA) / "../../share/lang" / file, home / "lang" / file);
    dialogs.Pair1 = &english;
    dialogs.Pair2 = &german;
  }

  // Builds the new window before the assignment destroys the former one. A test that needs the
  // former window's end to come first, because it writes settings.ini, has to call window.reset()
  // itself before calling this again.
  MainWindow& Window(std::vector<std::string> arguments = {}, bool start = true) {
    window = std::make_unique<MainWindow>(state, messages, dialogs, ProgramArguments(std::move(arguments)),
                                          MainOptions{{}, false, &files});
    // Start() answers false when the program is to end at once, for example after a cancelled pair
    // dialog. The tests of the switches read that from started.
    if (start) started = window->Start();
    return *window;
  }
  // The window on the pair's table words.dat, sorted by language 1 (as a new pair's table opens), with room for
  // ten rows.
  EntryListWidget* ListOfWords() {
    OpenTableOfPair("words.dat");
    EntryListWidget* lv = window->List;
    lv->resize(300, lv->HeaderHeight + 10 * lv->RowHeight());
    return lv;
  }
  // Looks the action up by its object name. The name has to belong to an existing action, since
  // the result of findChild is used unchecked.
  bool Enabled(const char* name) { return window->findChild<QAction*>(name)->isEnabled(); }
  // The command runs to its end inside trigger(), including the lambdas that stand in for dialogs,
  // so expectations can follow the click directly.
  void Click(const char* name) { window->findChild<QAction*>(name)->trigger(); }
  QString Text(TextId id) const { return UiText(state.Interface, id); }
  // A window with the pair (English, German) and the table open.
  void OpenTableOfPair(const std::string& table) {
    // The order matters: ITable is disabled until a pair is chosen. dialogs.Tables is a queue from
    // which each table dialog takes its next answer, and an empty queue acts as a cancelled
    // dialog.
    Window();
    Click("ILanguage");
    dialogs.Tables = {table};
    Click("ITable");
  }
  // Builds the form in which the window reports a problem with a file: the text, a CR LF, then the
  // path in parentheses. Comparing whole messages this way checks that the right path is named.
  QString PathMessage(TextId id, const fs::path& path) const {
    return Text(id) + "\r\n(" + QString::fromStdString(path.string()) + ")";
  }
  // Gives the list room for rows whole rows, with the resize event that a shown list gets from its window.
  void ResizeList(int rows) {
    EntryListWidget* lv = window->List;
    // Read before resize(), since the event carries both sizes. The window is mostly hidden in
    // these tests, and Qt holds back the resize event of a hidden widget until it is shown;
    // without the event sent here the list would not adapt its top row.
    const QSize old = lv->size();
    lv->resize(300, lv->HeaderHeight + rows * lv->RowHeight());
    QResizeEvent resized(lv->size(), old);
    QApplication::sendEvent(lv, &resized);
  }
  // Collects the cells in the order shown, so one comparison checks both contents and sorting. It
  // counts rows, not entries: sorted by language 1, an entry with two expressions appears twice.
  std::vector<QString> Column(int column) {
    std::vector<QString> texts;
    for (int i = 0; i < window->List->RowCount(); ++i) texts.push_back(window->List->CellText(i, column));
    return texts;
  }

  // The window works with references to these doubles. They are declared before it and therefore
  // destroyed after it, which lets the window still use them while it ends.
  ScriptedMessages messages;
  ScriptedDialogs dialogs;
  ScriptedFiles files;
  std::unique_ptr<MainWindow> window;
  bool started = false;
};

TEST_F(MainWindowTest, CommandsFollowThePairAndTheSelectionAndThePopupMirrorsTheItemMenu) {
  // Numbered takes the first identifier, the number of entries and a prefix: here entries 1 to 3
  // with w1 to w3 in the first language. Their full identifiers follow the scheme {id, 7, -id},
  // which the searches by identifier below use.
  WriteTableHere("words.dat", Numbered(1, 3, "w"));
  Window();
  // Whatever works on entries or tables needs a pair. The second group is what a user can do
  // without one, including import, which can bring its own languages.
  for (const char* name : {"IAddEntry", "ITable", "INewTable", "IFindID", "ITestTable", "IDelTable", "IImportFile"})
    EXPECT_FALSE(Enabled(name)) << name;
  for (const char* name : {"ILanguage", "IEditLanguage", "IImport", "IColSize", "IDoc", "IRefDoc", "IAbout"})
    EXPECT_TRUE(Enabled(name)) << name;
  EXPECT_FALSE(window->EntryMenu->menuAction()->isEnabled());
  // The mark of the accelerator is removed before comparing, because the letter that carries it is
  // assigned by the window and is not part of the expected text.
  EXPECT_EQ(window->findChild<QAction*>("IMenuTableAction")->text().remove('&'), Text(TextId::MenuTable));
  EXPECT_EQ(window->findChild<QAction*>("IShowTable")->shortcut(), QKeySequence(Qt::Key_F10));

  Click("ILanguage");
  EXPECT_TRUE(state.Languages.HasPair());
  EXPECT_TRUE(window->EntryMenu->menuAction()->isEnabled());
  for (const char* name : {"IAddEntry", "ITable", "INewTable", "IFindID", "ITestTable", "IShow", "ITest",
                           "ISaveEntryList", "IOpenEntryList", "IExport", "IImportFile", "IExportFile"})
    EXPECT_TRUE(Enabled(name)) << name;
  // Each of these needs more than a pair: a selected entry, a merge that has begun, or a stored
  // list of the last wrong answers.
  EXPECT_FALSE(Enabled("IEditEntry"));
  EXPECT_FALSE(Enabled("IAbortMerge"));
  EXPECT_FALSE(Enabled("ILastWrong"));

  dialogs.Tables = {"words.dat"};
  Click("ITable");
  window->List->SetItemIndex(1);
  for (const char* name : {"IEditEntry", "ISwapLangs", "IDelEntry", "ICutItem", "IMerge", "IMoveEntry"})
    EXPECT_TRUE(Enabled(name)) << name;
  EXPECT_FALSE(Enabled("IOpenEntryFile"));  // a table view: the entry's file is the one shown

  const QList<QAction*> items = window->EntryMenu->actions();
  const QList<QAction*> copies = window->PopupMenu->actions();
  // Has to stop the test, since the loop below uses an index of one menu in the other.
  ASSERT_EQ(items.size(), copies.size());
  for (qsizetype i = 0; i < items.size(); ++i) {
    EXPECT_EQ(copies[i]->text(), items[i]->text());
    EXPECT_EQ(copies[i]->isEnabled(), items[i]->isEnabled()) << items[i]->objectName().toStdString();
    // Qt treats one shortcut on two enabled actions of a window as ambiguous and triggers neither.
    // The popup's copies therefore carry none, and the item menu keeps them.
    EXPECT_TRUE(copies[i]->shortcut().isEmpty());
  }
}

TEST_F(MainWindowTest, OpeningAnotherTableWritesTheEditedOneAndTheStatusNamesTheTable) {
  // Stored as (German, English): swapped for the pair.
  const fs::path words = WriteTableIn(german, english, "words.dat", {MakeEntry(2, {"zwei"}, {"two"})});
  WriteTableHere("other.dat", Numbered(5, 2, "o"));
  Window();
  Click("ILanguage");
  // Two answers for the two clicks on ITable: the first opens words.dat, the second leaves it for
  // other.dat.
  dialogs.Tables = {"words.dat", "other.dat"};
  Click("ITable");
  EXPECT_EQ(window->StatusText(), "words.dat");
  ASSERT_EQ(window->List->RowCount(), 1);
  window->List->SetItemIndex(0);
  // The view shows two | zwei, English first; swapping makes it zwei | two. That is an unwritten
  // change when the next table is opened.
  Click("ISwapLangs");
  EXPECT_EQ(Column(0), std::vector<QString>{"zwei"});
  EXPECT_EQ(window->List->ItemIndex, 0);

  Click("ITable");
  EXPECT_EQ(dialogs.Preselected.back(), "words.dat");
  EXPECT_EQ(window->StatusText(), "other.dat");
  EXPECT_TRUE(messages.Errors.empty());
  // Reading with German first matches the order in which the file was made, so swapped tells
  // whether writing kept that order. The German side now holds "two", the result of the swap in
  // the view.
  SetPair(german, english);
  Entries stored;
  const TableReadResult read = ReadTable(state.Languages, words, stored);
  ASSERT_TRUE(read.ok);
  EXPECT_FALSE(read.swapped);  // still German first
  EXPECT_EQ(stored[0].Expressions1(), TextList{"two"});
}

TEST_F(MainWindowTest, ADamagedTableSaysHowMuchCouldBeReadAndOpensThatAsANewTableBesideIt) {
  const std::string bytes = WriteDamagedTable("words.dat", 30);
  const fs::path words = Folder(english, german) / "words.dat";
  Window();
  Click("ILanguage");
  // The expected number comes from reading the damaged file with the engine itself, so the test
  // does not depend on how many of the 30 entries survive the damage.
  const std::size_t readable = ReadDamagedTable(state.Languages, words).Found.size();
  dialogs.Tables = {"words.dat", "words.dat"};
  // No answer is queued here, and the scripted messages then decline a question.
  Click("ITable");  // the offer declined: nothing is shown, nothing written
  EXPECT_TRUE(messages.Errors.empty());
  ASSERT_EQ(messages.Questions.size(), 1u);
  EXPECT_EQ(messages.Questions[0], Text(TextId::TableDamagedCounted).arg(readable).arg(30) + "\r\n(" +
                                       QString::fromStdString(words.string()) + ")\r\n\r\n" +
                                       Text(TextId::ConfirmRescueTable));
  EXPECT_EQ(window->List->RowCount(), 0);

  // Yes accepts the rescue, and the input is the name of the new table. The name proposed by the
  // program is checked separately below.
  messages.Answers = {kResultYes};
  messages.Inputs = {QString("words (rescued)")};
  Click("ITable");
  EXPECT_EQ(messages.InputProposals, std::vector<QString>{Text(TextId::RescueTableDefaultName).arg("words")});
  EXPECT_TRUE(messages.Errors.empty());
  EXPECT_EQ(window->StatusText(), "words (rescued).dat");
  EXPECT_EQ(window->List->RowCount(), static_cast<int>(readable));
  // The rescue writes a table of its own. The damaged file has to stay byte for byte as it was, so
  // that nothing that might still be recovered is lost.
  EXPECT_EQ(ReadBytes(words), bytes);
}

TEST_F(MainWindowTest, AnErasedTableComesBackFromItsBackupAndOpens) {
  WriteTableHere("words.dat", Numbered(1, 2, "w"));
  Window();
  Click("ILanguage");
  EXPECT_TRUE(Enabled("IRestoreBackup"));
  // One answer for opening the table and one for the dialog in which IDelTable asks which table to
  // erase.
  dialogs.Tables = {"words.dat", "words.dat"};
  Click("ITable");
  messages.Answers = {kResultYes};
  Click("IDelTable");
  ASSERT_FALSE(fs::exists(Folder(english, german) / "words.dat"));

  dialogs.Restore = [this](const std::string&) -> std::optional<BackupChoice> {
    // Evaluated while the restore command runs, so after the erasing. at(0) throws if no backup is
    // found, which fails the test instead of reading past the end.
    return BackupChoice{TableBackups(state.Backups, state.Languages, english, german, "words.dat").at(0), {}};
  };
  Click("IRestoreBackup");
  EXPECT_EQ(dialogs.RestoreOffered, std::vector<std::string>{"words.dat"});
  EXPECT_TRUE(messages.Errors.empty());
  EXPECT_EQ(window->StatusText(), "words.dat");
  EXPECT_EQ(Column(0), (std::vector<QString>{"w1", "w2"}));
}

TEST_F(MainWindowTest, FiveDeletesAreUndoneOneByOneAndTheMenuNamesEachStep) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 6, "w"));
  WriteTableHere("other.dat", {});
  Window();
  Click("ILanguage");
  dialogs.Tables = {"words.dat"};
  Click("ITable");
  EXPECT_FALSE(Enabled("IUndo"));
  EXPECT_EQ(window->findChild<QAction*>("IUndo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(window->findChild<QAction*>("IRedo")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  // Reads the action each time it is called, since its text changes with the step that would be
  // undone.
  const auto undoText = [this] { return window->findChild<QAction*>("IUndo")->text(); };
  for (int i = 0; i < 5; ++i) {
    window->List->SetItemIndex(0);
    // Set again in each round, because each deletion asks once and uses the answer up. Always
    // deleting row 0 removes w1 to w5 in turn and leaves w6.
    messages.Answers = {kResultYes};
    Click("IDelEntry");
  }
  EXPECT_EQ(Column(0), std::vector<QString>{"w6"});
  EXPECT_EQ(undoText(), Text(TextId::MenuUndoStep).arg(Text(TextId::StepDelete).arg("w5")));
  EXPECT_EQ(window->findChild<QAction*>("IUndoPopup")->text(), undoText());

  Click("IUndo");
  EXPECT_EQ(Column(0), (std::vector<QString>{"w5", "w6"}));
  // Undo also selects the entry that it brings back, so the user sees what has changed.
  EXPECT_EQ(window->List->Row(window->List->ItemIndex)->Entry->Expression1(0), "w5");
  EXPECT_EQ(window->findChild<QAction*>("IRedo")->text(),
            Text(TextId::MenuRedoStep).arg(Text(TextId::StepDelete).arg("w5")));
  // With the one above this makes five undone steps, as many as were deleted, after which nothing
  // is left to undo.
  for (int i = 0; i < 4; ++i) Click("IUndo");
  EXPECT_EQ(Column(0), (std::vector<QString>{"w1", "w2", "w3", "w4", "w5", "w6"}));
  EXPECT_FALSE(Enabled("IUndo"));
  // Redoes the oldest deletion, w1, which leaves the five entries w2 to w6 for the move below.
  Click("IRedo");
  EXPECT_EQ(Column(0).size(), 5u);

  // A move undone is in its table again, and no longer in the other one, once the view is written.
  window->List->SetItemIndex(0);
  dialogs.Tables = {"other.dat"};
  Click("IMoveEntry");
  Click("IUndo");
  // The move used up the queued name, so opening the other table needs it again. Opening it also
  // writes the view of words.dat, which is why the file can be read afterwards.
  dialogs.Tables = {"other.dat"};
  Click("ITable");
  EXPECT_EQ(window->List->RowCount(), 0);
  Entries stored;
  ASSERT_TRUE(ReadTable(state.Languages, words, stored).ok);
  EXPECT_EQ(stored.size(), 5u);
  EXPECT_TRUE(messages.Errors.empty());
}

TEST_F(MainWindowTest, AddingNeedsATableViewAndClosingKeepsAViewThatCantBeWritten) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 2, "w"));
  Window();
  Click("ILanguage");
  Click("IAddEntry");  // the empty view of a new pair is no table
  EXPECT_EQ(messages.Informations, std::vector<QString>{Text(TextId::InfoNoTable)});

  dialogs.Tables = {"words.dat"};
  Click("ITable");
  // dialogs.Edit stands for the user's work in the entry dialog closed with OK. A null function
  // stands for Cancel.
  dialogs.Edit = [](Entry& entry) { entry.SetLines(EntryField::Expressions1, {"a-new"}); };
  Click("IAddEntry");
  EXPECT_EQ(window->List->RowCount(), 3);
  EXPECT_EQ(window->View().ViewEntries.size(), 3u);
  dialogs.Edit = nullptr;
  Click("IAddEntry");  // cancelled: nothing stays
  EXPECT_EQ(window->View().ViewEntries.size(), 3u);

  // The folder in the file's place does two things: the table on the disk is no longer what the
  // view read, so closing asks before overwriting, and the write that follows the Yes fails.
  fs::remove(words);
  fs::create_directory(words);                 // can't be replaced by a file
  messages.Answers = {kResultYes, kResultNo};  // overwrite what is there now; then don't leave
  // close() answers false when the window refuses to close. The No to leaving unsaved has to keep
  // both the window and its three entries.
  EXPECT_FALSE(window->close());
  EXPECT_EQ(messages.Errors.back(), PathMessage(TextId::ErrorFileNotWritten, words));
  EXPECT_EQ(messages.Questions, (std::vector<QString>{PathMessage(TextId::ConfirmOverwriteChangedTable, words),
                                                      Text(TextId::ConfirmLeaveUnsaved)}));
  EXPECT_EQ(window->View().ViewEntries.size(), 3u);
  // With the folder gone the same view can be written after all. One question remains, since the
  // file is now missing rather than as it was read.
  fs::remove(words);
  messages.Answers = {kResultYes};  // the table vanished meanwhile: write it anyway
  EXPECT_TRUE(window->close());
  EXPECT_EQ(messages.Questions.back(), PathMessage(TextId::ConfirmOverwriteChangedTable, words));
  Entries stored;
  EXPECT_TRUE(ReadTable(state.Languages, words, stored).ok);
  EXPECT_EQ(stored.size(), 3u);
}

TEST_F(MainWindowTest, ATableThatCantBeWrittenDoesNotKeepTheUserFromLeaving) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 2, "w"));
  Window({"-1English", "-2German", "-fwords"});
  fs::remove(words);
  fs::create_directory(words);
  // The view was not edited, so the folder in the table's place doesn't matter: no write is
  // attempted and no question asked.
  EXPECT_TRUE(window->close());  // nothing changed: nothing to write
  EXPECT_TRUE(messages.Errors.empty());
  EXPECT_TRUE(messages.Questions.empty());

  fs::remove(words);
  WriteTableHere("words.dat", Numbered(1, 2, "w"));
  Window({"-1English", "-2German", "-fwords"});
  // Now the view has a change to write, which leads to both questions: overwrite, then leave
  // although the write failed.
  window->List->SetItemIndex(0);
  Click("ISwapLangs");
  fs::remove(words);
  fs::create_directory(words);
  messages.Answers = {kResultYes, kResultYes};  // overwrite the vanished file; then leave anyway
  EXPECT_TRUE(window->close());
  EXPECT_EQ(messages.Errors, std::vector<QString>{PathMessage(TextId::ErrorFileNotWritten, words)});
  EXPECT_EQ(messages.Questions.back(), Text(TextId::ConfirmLeaveUnsaved));
  // The user's second Yes gives the change up. What stands in the table's place is left alone.
  EXPECT_TRUE(fs::is_directory(words));
}

TEST_F(MainWindowTest, EntriesThatAnotherProgramAddedSurviveTheViewsClose) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 2, "w"));
  Window({"-1English", "-2German", "-fwords"});
  // The view still holds two entries while the file has three. Closing an unedited view must not
  // write it, or the third entry would be lost.
  WriteTableHere("words.dat", Numbered(1, 3, "w"));  // nalo-tool table add while the table is open
  Click("ICloseTable");
  Entries stored;
  ASSERT_TRUE(ReadTable(state.Languages, words, stored).ok);
  EXPECT_EQ(stored.size(), 3u);
  EXPECT_TRUE(messages.Questions.empty());

  dialogs.Tables = {"words.dat"};
  Click("ITable");
  window->List->SetItemIndex(0);
  // The swap makes this view one that has to be written. The table is then changed again on the
  // disk, so the two versions conflict and closing has to ask.
  Click("ISwapLangs");
  WriteTableHere("words.dat", Numbered(1, 4, "w"));
  Click("ICloseTable");  // asked, and No keeps what the other program wrote
  EXPECT_EQ(messages.Questions, std::vector<QString>{PathMessage(TextId::ConfirmOverwriteChangedTable, words)});
  ASSERT_TRUE(ReadTable(state.Languages, words, stored).ok);
  EXPECT_EQ(stored.size(), 4u);
}

TEST_F(MainWindowTest, SpeakInARowsMenuSaysTheCellsLanguageAsTheCellShowsIt) {
  FakeSpeaker speaker;
  state.Voices.SetSpeaker(&speaker);
  english.Locale = "en-GB";
  // Round brackets hold alternatives and square brackets an optional part. The entry has two
  // expressions, so it takes two rows while sorted by language 1.
  WriteTableHere("words.dat", {MakeEntry(1, {"(car|auto)", "[motor] vehicle"}, {"Wagen"})});
  EntryListWidget* lv = ListOfWords();
  ASSERT_EQ(lv->RowCount(), 2);
  const QPoint second = lv->RowRect(1).center();
  // The horizontal position chooses the column and with it the language to speak; the vertical one
  // chooses the row, here the second.
  const QPoint inColumn1(lv->ColWidth1 / 2, second.y());
  EXPECT_TRUE(UseContextMenu(lv, inColumn1, "ISpeakPopup").contains("ISpeakPopup"));
  // Sorted by language 1 each of its expressions has a row; the other columns say the entry's whole side.
  window->SortByColumn(kSortID);
  // Just right of both language columns, in the column of identifiers. After sorting by identifier
  // the entry has one row, so row 0 is the right one.
  const QPoint idColumn(lv->ColWidth1 + lv->ColWidth2 + 5, lv->RowRect(0).center().y());
  EXPECT_TRUE(UseContextMenu(lv, idColumn, "ISpeakPopup").contains("ISpeakPopup"));
  const std::vector<std::string> said = speaker.TakeTexts();
  ASSERT_EQ(said.size(), 2u);
  // Either expression is accepted, since the order of the two rows depends on how brackets sort,
  // which is not the point here. Of the alternatives the first is spoken, and the optional part is
  // left out.
  EXPECT_TRUE(said[0] == "vehicle" || said[0] == "car") << said[0];  // an optional part comes first left out
  EXPECT_EQ(said[1], "car; vehicle");
  // German has no voice: its column offers nothing to say.
  const QPoint inColumn2(lv->ColWidth1 + 5, lv->RowRect(0).center().y());
  EXPECT_FALSE(UseContextMenu(lv, inColumn2).contains("ISpeakPopup"));
  EXPECT_TRUE(window->close());
}

TEST_F(MainWindowTest, EnterAndADoubleClickEditTheSelectedEntry) {
  WriteTableHere("words.dat", Numbered(1, 3, "w"));
  EntryListWidget* lv = ListOfWords();
  int edits = 0;
  // Counts the edits and gives each a text of its own, z1 and then z2, so the column shows which
  // row was edited and how often.
  dialogs.Edit = [&edits](Entry& entry) { entry.SetLines(EntryField::Expressions1, {"z" + std::to_string(++edits)}); };
  QTest::keyClick(lv, Qt::Key_Return);  // no selected row: nothing to edit
  EXPECT_EQ(edits, 0);

  lv->SetItemIndex(0);
  QTest::keyClick(lv, Qt::Key_Return);
  // w1 has become z1 and sorts behind w3, so its row moves from 0 to 2 and the selection has to
  // follow it.
  EXPECT_EQ(Column(0), (std::vector<QString>{"w2", "w3", "z1"}));
  EXPECT_EQ(lv->ItemIndex, 2);  // the edited entry stays selected in its new place
  // Row 0 now holds w2. Its edit gives z2, which again goes to the end of the list.
  QTest::mouseDClick(lv, Qt::LeftButton, {}, lv->RowRect(0).center());
  EXPECT_EQ(Column(0), (std::vector<QString>{"w3", "z1", "z2"}));
  EXPECT_EQ(lv->ItemIndex, 2);
  EXPECT_TRUE(window->close());
  Entries stored;
  EXPECT_TRUE(ReadTable(state.Languages, Folder(english, german) / "words.dat", stored).ok);
  ASSERT_EQ(stored.size(), 3u);
  // Sorting concerns the view only: in the file the edited entry still has the first place, which
  // w1 had.
  EXPECT_EQ(stored[0].Expressions1(), TextList{"z1"});
}

// Beyond Up and Down: the page keys, Home and End (also with Ctrl), the wheel and the scroll bar's thumb.
TEST_F(MainWindowTest, PageKeysHomeEndTheWheelAndTheThumbMoveThroughTheList) {
  WriteTableHere("words.dat", Numbered(1, 50, "w"));
  Window();
  Click("ILanguage");
  dialogs.Tables = {"words.dat"};
  Click("ITable");
  EntryListWidget* lv = window->List;
  QScrollBar* bar = window->ScrollBar;
  // The two extra pixels show a sliver of an eleventh row, which must not count towards the page.
  lv->resize(300, lv->HeaderHeight + 10 * lv->RowHeight() + 2);
  ASSERT_EQ(lv->PageRows(), 10);
  lv->SetItemIndex(0);
  // Each step starts where the last one ended. From row 0, Page Down selects row 10 and scrolls
  // just far enough to show it last, rows 1 to 10, so the top row is 1. Page Up from row 20
  // selects row 10, which lies above the top row 11 and so becomes the top row itself.
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Held;
    int ItemIndex;
    int TopRow;
  } steps[] = {
      {Qt::Key_PageDown, Qt::NoModifier, 10, 1}, {Qt::Key_PageDown, Qt::NoModifier, 20, 11},
      {Qt::Key_PageUp, Qt::NoModifier, 10, 10},  {Qt::Key_End, Qt::NoModifier, 49, 40},
      {Qt::Key_Home, Qt::ControlModifier, 0, 0}, {Qt::Key_End, Qt::ControlModifier, 49, 40},
      {Qt::Key_Home, Qt::NoModifier, 0, 0},
  };
  for (const auto& step : steps) {
    QTest::keyClick(lv, step.Key, step.Held);
    EXPECT_EQ(lv->ItemIndex, step.ItemIndex) << step.Key;
    EXPECT_EQ(lv->TopRow, step.TopRow) << step.Key;
    EXPECT_EQ(bar->value(), step.TopRow) << step.Key;
  }
  EXPECT_TRUE(Enabled("IEditEntry"));  // the commands follow the selection

  // A notch of the wheel scrolls the list and its bar by the desktop's lines; the selection stays.
  QWheelEvent wheel(QPointF(10, 40), lv->mapToGlobal(QPointF(10, 40)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(lv, &wheel);
  EXPECT_EQ(lv->TopRow, QApplication::wheelScrollLines());
  EXPECT_EQ(bar->value(), lv->TopRow);
  EXPECT_EQ(lv->ItemIndex, 0);

  // The list follows the thumb while it is dragged, not only when it is let go.
  bar->setSliderDown(true);
  bar->setSliderPosition(20);
  EXPECT_EQ(lv->TopRow, 20);
  bar->setSliderDown(false);
}

// However the list is scrolled, its last row stops at the bottom: a list whose rows all fit doesn't scroll, and a
// list that grows shows more rows above instead of an empty space below.
TEST_F(MainWindowTest, TheListScrollsNoFurtherThanItsLastRowAtTheBottom) {
  WriteTableHere("six.dat", Numbered(1, 6, "s"));
  WriteTableHere("thirty.dat", Numbered(1, 30, "t"));
  Window();
  Click("ILanguage");
  dialogs.Tables = {"six.dat"};
  Click("ITable");
  EntryListWidget* lv = window->List;
  QScrollBar* bar = window->ScrollBar;
  // The hidden window has not laid out its children, so the bar gets a height by hand; the click
  // at three quarters of it then falls into the trough below the thumb.
  bar->resize(bar->sizeHint().width(), 300);
  const auto clickLowerTrough = [bar] {
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() * 3 / 4));
  };
  // Six rows fit into room for ten, so the greatest top row is 0 and a click in the trough has
  // nowhere to scroll.
  ResizeList(10);
  clickLowerTrough();
  EXPECT_EQ(lv->TopRow, 0);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(bar->maximum(), 0);

  dialogs.Tables = {"thirty.dat"};
  Click("ITable");
  ResizeList(10);
  EXPECT_EQ(bar->maximum(), 20);
  // More clicks than needed: with 30 rows and room for 10 the top row can be 20 at most, and
  // further clicks must not go beyond it.
  for (int i = 0; i < 3; ++i) clickLowerTrough();
  EXPECT_EQ(lv->TopRow, 20);
  EXPECT_EQ(bar->value(), 20);
  lv->SetItemIndex(25);
  // Four steps lead from row 25 to the last row, 29; the other six have to change nothing.
  for (int i = 0; i < 10; ++i) QTest::keyClick(lv, Qt::Key_Down);
  EXPECT_EQ(lv->ItemIndex, 29);
  EXPECT_EQ(lv->TopRow, 20);
  // Setting the top row from code is limited as well. 27 would leave seven empty rows below the
  // last one, so it becomes 20.
  lv->SetTopRow(27);
  EXPECT_EQ(lv->TopRow, 20);

  const struct {
    int Rows;  // room for so many rows
    int TopRow;
  } growing[] = {{15, 15}, {29, 1}, {40, 0}, {10, 0}};
  // The top row starts at 20. Room for 15 rows allows at most 30 - 15 = 15, room for 29 allows 1,
  // and room for 40 allows 0. Going back to 10 rows keeps 0, since a smaller list has no reason to
  // scroll.
  for (const auto& step : growing) {
    ResizeList(step.Rows);
    EXPECT_EQ(lv->TopRow, step.TopRow) << step.Rows;
    EXPECT_EQ(bar->value(), step.TopRow) << step.Rows;
    EXPECT_EQ(bar->maximum(), std::max(30 - step.Rows, 0)) << step.Rows;
  }
}

TEST_F(MainWindowTest, TheTitleNamesWhatIsOpenAndTheStatusLineCountsTheEntries) {
  WriteTableHere("words.dat", Numbered(1, 3, "w"));
  Window();
  EXPECT_EQ(window->windowTitle(), "Nalo");
  EXPECT_EQ(window->EntryCountLabel->text(), "");
  Click("ILanguage");
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("English\u2013German \u2013 Nalo"));
  dialogs.Tables = {"words.dat"};
  Click("ITable");
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("words.dat \u2013 English\u2013German \u2013 Nalo"));
  EXPECT_EQ(window->StatusText(), "words.dat");
  EXPECT_EQ(window->EntryCountLabel->text(), "3 " + Text(TextId::StatusEntries));

  dialogs.Edit = [](Entry& entry) { entry.SetLines(EntryField::Expressions1, {"new"}); };
  Click("IAddEntry");
  EXPECT_EQ(window->EntryCountLabel->text(), "4 " + Text(TextId::StatusEntries));
  // "new" sorts before w1, so row 0 is the entry just added, and entry 2 is still there for the
  // search below.
  window->List->SetItemIndex(0);
  messages.Answers = {kResultYes};
  Click("IDelEntry");
  EXPECT_EQ(window->EntryCountLabel->text(), "3 " + Text(TextId::StatusEntries));

  // The hit is shown in a mixed view, which belongs to no table. The title therefore falls back to
  // the pair, and the count uses the wording for a single entry.
  dialogs.FindID = {2, 7, -2};
  Click("IFindID");
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("English\u2013German \u2013 Nalo"));
  EXPECT_EQ(window->EntryCountLabel->text(), "1 " + Text(TextId::StatusOneEntry));
  Click("ICloseTable");
  EXPECT_EQ(window->EntryCountLabel->text(), "");
}

TEST_F(MainWindowTest, ReviewStartsATestOfWhatIsDueAndTheStatusLineCountsIt) {
  WriteTableHere("words.dat", Numbered(1, 3, "w"));
  const ReviewPair pair = ReviewPair::Of(english, german);
  // Opens the log anew for each answer and closes it at the end of the lambda, so the window reads
  // the log in between without another object holding it open. An ASSERT in here ends the lambda,
  // not the test.
  const auto record = [&](std::int32_t id, UtcTime time) {
    ReviewLog log(home / ReviewLog::kFileName, ReviewLog::Access::Write);
    ReviewAnswer answer;
    answer.Entry = {id, 7, -id};
    answer.Time = time;
    // The log keeps the learner's day beside the moment. It depends on the offset from UTC at that
    // moment, so the offset is asked for this time.
    answer.Day = LearnerDay(time, state.Time->UtcOffset(time));
    ASSERT_TRUE(log.Record(pair, answer));
  };
  // Answers 100 days after the clock's epoch lie long in the past, which makes entries 1 and 2 due
  // today.
  for (const std::int32_t id : {1, 2}) record(id, UtcTime(std::chrono::days(100)));
  ReviewSettings settings;
  // No new entries per day: otherwise entry 3, which has no recorded answer, could join the two
  // that are due and change the counts.
  settings.NewPerDay = 0;
  ASSERT_TRUE(ReviewLog(home / ReviewLog::kFileName, ReviewLog::Access::Write).StoreSettings(settings));
  Window();
  EXPECT_EQ(window->DueCountLabel->text(), "");
  Click("ILanguage");
  EXPECT_EQ(window->DueCountLabel->text(), Text(TextId::StatusDueToday).arg("2"));
  EXPECT_EQ(window->findChild<QAction*>("IReview")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));

  // The test asks the due entries; afterwards the settings keep their own source and the count follows.
  std::vector<std::int32_t> asked;
  // Runs inside Click("IReview") in place of the test dialog. It reads the open source, answers
  // entry 1 as of now, and saves the workspace in the middle of the review, which is the moment
  // when the review's temporary source could end up in the file.
  dialogs.DuringTest = [&] {
    EntrySource& source = state.Workspace.TestProfile.EntrySource;
    EXPECT_EQ(source.Kind, source_kind::kDueForReview);
    EXPECT_TRUE(source.IsOpen());
    source.ForEachEntry([&](const Entry& entry, bool&) { asked.push_back(entry.ID1); });
    record(1, state.Time->Now());
    EXPECT_TRUE(state.Workspace.SaveWorkspace());
  };
  // The user's own choice of entries for a test. The review replaces it for its duration and has
  // to put it back.
  state.Workspace.TestProfile.EntrySource.SetSelectedFiles("words.dat");
  Click("IReview");
  EXPECT_EQ(asked.size(), 2u);
  // Checks the source first in memory, then after reading the workspace back from the disk.
  for (const bool stored : {false, true}) {
    if (stored) {
      ASSERT_TRUE(state.Workspace.LoadWorkspace());
    }
    EXPECT_EQ(state.Workspace.TestProfile.EntrySource.Kind, source_kind::kSelectedFiles) << stored;
    EXPECT_EQ(state.Workspace.TestProfile.EntrySource.SourceText, "words.dat") << stored;
  }
  EXPECT_EQ(window->DueCountLabel->text(), Text(TextId::StatusDueToday).arg("1"));

  // Nothing due: the review says so and starts nothing.
  record(2, state.Time->Now());
  dialogs.DuringTest = [] { ADD_FAILURE() << "a test without entries"; };
  Click("IReview");
  EXPECT_EQ(messages.Informations, (std::vector<QString>{Text(TextId::InfoNothingDue)}));
  EXPECT_EQ(window->DueCountLabel->text(), Text(TextId::StatusDueToday).arg("0"));
}

TEST_F(MainWindowTest, AReviewLogThatCantBeReadLeavesNoCountAndReviewSaysWhy) {
  WriteTableHere("words.dat", Numbered(1, 3, "w"));
  // Opening a database at a path where a folder lies fails even though the path exists.
  fs::create_directories(home / ReviewLog::kFileName);  // a folder where the database should be
  Window();
  Click("ILanguage");
  EXPECT_EQ(window->DueCountLabel->text(), "");
  dialogs.DuringTest = [] { ADD_FAILURE() << "a review without a log"; };
  Click("IReview");
  ASSERT_EQ(messages.Errors.size(), 1u);
  // Checks the beginning only: the reason follows on the next line, and its wording comes from
  // elsewhere.
  EXPECT_TRUE(messages.Errors[0].startsWith(Text(TextId::ErrorReviewUnread) + "\n"));
  EXPECT_TRUE(messages.Informations.empty());
}

// The count follows the interface language, not the desktop's locale.
TEST(InterfaceCountTest, GroupsDigitsAsTheInterfaceLanguageDoes) {
  // The name of the interface file decides the grouping, without regard to case. A file that is
  // neither English nor German, such as custom.txt, groups as English does.
  const struct {
    const char* File;
    std::size_t Count;
    const char* Text;
  } cases[] = {{"en.txt", 100000, "100,000"},
               {"de.txt", 100000, "100.000"},
               {"de.txt", 999, "999"},
               {"DE.TXT", 1234567, "1.234.567"},
               {"custom.txt", 100000, "100,000"}};
  // A default-constructed QLocale is a copy of the current default. It is kept because
  // setDefault() acts on the whole process and would reach later tests. French groups digits with
  // neither comma nor point, so a count that followed the desktop would fail each case above 999.
  const QLocale desktop;
  QLocale::setDefault(QLocale(QLocale::French));
  for (const auto& c : cases) EXPECT_EQ(InterfaceCount(c.File, c.Count), QString(c.Text)) << c.File << " " << c.Count;
  QLocale::setDefault(desktop);
}

// A new user without languages leaves the pair dialog for the language editor, and chooses the pair after it.
TEST_F(MainWindowTest, ThePairDialogComesBackAfterTheLanguageEditorItOpened) {
  Window();
  // Makes the next pair dialog end with the wish to edit languages. It holds for one dialog, so
  // the one that comes back after the editor confirms the pair: two dialogs in all.
  dialogs.ChooseEditLanguages = true;
  dialogs.EditLanguagesAnswer = [] { return true; };
  Click("ILanguage");
  EXPECT_EQ(dialogs.PairDialogs, 2);
  EXPECT_TRUE(state.Languages.HasPair());

  dialogs.ChooseEditLanguages = true;
  // The third pair dialog leads to the editor again, and Cancel there ends the whole command. The
  // count stays at 3.
  dialogs.EditLanguagesAnswer = nullptr;  // cancelled: the pair dialog doesn't come back
  Click("ILanguage");
  EXPECT_EQ(dialogs.PairDialogs, 3);
}

TEST_F(MainWindowTest, FindByIDGivesAMixedViewThatTakesNoNewEntries) {
  WriteTableHere("words.dat", Numbered(1, 2, "w"));
  Window();
  Click("ILanguage");
  dialogs.FindID = {2, 7, -2};
  Click("IFindID");
  ASSERT_EQ(window->List->RowCount(), 1);
  EXPECT_EQ(window->List->CellText(0, 0), "w2");
  window->List->SetItemIndex(0);
  EXPECT_TRUE(window->View().MixedView);
  // A mixed view has no table of its own that a new entry could belong to, so adding is refused
  // just as in the empty view.
  Click("IAddEntry");
  EXPECT_EQ(messages.Informations, std::vector<QString>{Text(TextId::InfoNoTable)});
  EXPECT_EQ(window->View().ViewEntries.size(), 1u);

  // No entry has this identifier. A search without a hit keeps the view that was open.
  dialogs.FindID = {9, 9, 9};
  Click("IFindID");
  EXPECT_EQ(messages.Informations.back(), Text(TextId::InfoNoEntryWithId));
  EXPECT_EQ(window->List->RowCount(), 1);
}

TEST_F(MainWindowTest, FindLeavesTheHitsOfSeveralTablesToEditAndWritesTheEditedViewFirst) {
  const fs::path verbs = WriteTableHere("verbs.dat", {MakeEntry(3, {"walk"}), MakeEntry(4, {"run"})});
  const fs::path nouns = WriteTableHere("nouns.dat", {MakeEntry(1, {"sidewalk"}), MakeEntry(2, {"house"})});
  OpenTableOfPair("verbs.dat");
  // Row 0 is "run", entry 4. It gets a text that contains the word searched for below, so it can
  // be found only if the edit reached the file first.
  window->List->SetItemIndex(0);  // sorted by language 1: run, walk
  dialogs.Edit = [](Entry& entry) { entry.SetLines(EntryField::Expressions1, {"to walk away"}); };
  Click("IEditEntry");
  ScriptedFiles files;
  // Runs the real search dialog on the target that the command passes in and leaves the hits
  // there. It captures locals by reference, so it may be called only while this test's body runs.
  dialogs.Find = [&](SearchTarget& target) {
    FindDialog form(state, target, messages, files, window.get());
    form.FindCombo->setEditText("walk");
    form.FindButton->click();
  };
  EXPECT_EQ(window->findChild<QAction*>("IFind")->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_F)}));
  Click("IFind");
  // The edited entry was written before the search and is found as edited; the hits are sorted by identifier.
  EXPECT_EQ(Column(0), (std::vector<QString>{"sidewalk", "walk", "to walk away"}));
  EXPECT_TRUE(window->View().MixedView);
  EXPECT_TRUE(messages.Errors.empty());

  // Row 0 of the hits is "sidewalk" from nouns.dat. Closing the mixed view has to write the edit
  // into that file and keep the two entries of verbs.dat.
  window->List->SetItemIndex(0);
  dialogs.Edit = [](Entry& entry) { entry.SetLines(EntryField::Expressions1, {"pavement"}); };
  Click("IEditEntry");
  EXPECT_TRUE(window->close());
  Entries stored;
  ASSERT_TRUE(ReadTable(state.Languages, nouns, stored).ok);
  EXPECT_EQ(stored[0].Expressions1(), TextList{"pavement"});
  ASSERT_TRUE(ReadTable(state.Languages, verbs, stored).ok);
  EXPECT_EQ(stored.size(), 2u);
}

// Waits, with the event loop running, until done answers true or seconds have passed.
template <typename Done>
bool WaitFor(const Done& done, int seconds = 5) {
  // Fifty waits of 20 ms make a second, so the default of 5 gives up after 250 rounds. The time
  // that done itself takes comes on top. qWait() runs the event loop, without which timers and
  // sockets of the program would never act.
  for (int i = 0; i < seconds * 50 && !done(); ++i) QTest::qWait(20);
  return done();
}

TEST_F(MainWindowTest, EditsReachTheirFilesASecondAfterTheLastChangeInATableAndInAMixedView) {
  const fs::path verbs = WriteTableHere("verbs.dat", {MakeEntry(3, {"walk"}), MakeEntry(4, {"run"})});
  const fs::path nouns = WriteTableHere("nouns.dat", {MakeEntry(1, {"sidewalk"}), MakeEntry(2, {"house"})});
  OpenTableOfPair("verbs.dat");
  // Reads the file anew at each call. A file that can't be read or has too few entries gives an
  // empty list, so that WaitFor goes on asking instead of failing. The lines are copied because
  // the entries end with the lambda.
  const auto firstExpression = [this](const fs::path& path, std::size_t i) {
    Entries stored;
    if (!ReadTable(state.Languages, path, stored).ok || stored.size() <= i) return TextList{};
    const auto lines = stored[i].Expressions1();
    return TextList(lines.begin(), lines.end());
  };
  // Row 1 is "walk", which is the first entry in the file, hence the index 0 in the checks below.
  window->List->SetItemIndex(1);  // sorted by language 1: run, walk
  dialogs.Edit = [](Entry& entry) { entry.SetLines(EntryField::Expressions1, {"stroll"}); };
  Click("IEditEntry");
  // Not at once: a series of edits is written once.
  EXPECT_EQ(firstExpression(verbs, 0), TextList{"walk"});
  EXPECT_TRUE(WaitFor([&] { return firstExpression(verbs, 0) == TextList{"stroll"}; }));
  // Undo and redo are changes as any other.
  Click("IUndo");
  EXPECT_TRUE(WaitFor([&] { return firstExpression(verbs, 0) == TextList{"walk"}; }));
  Click("IRedo");
  EXPECT_TRUE(WaitFor([&] { return firstExpression(verbs, 0) == TextList{"stroll"}; }));

  // A mixed view of both tables: each edited entry goes into its own file.
  ScriptedFiles found;
  dialogs.Find = [&](SearchTarget& target) {
    FindDialog form(state, target, messages, found, window.get());
    // "s" occurs in sidewalk, house and stroll but not in run, so the view mixes two entries of
    // nouns.dat with one of verbs.dat.
    form.FindCombo->setEditText("s");
    form.FindButton->click();
  };
  Click("IFind");
  ASSERT_EQ(Column(0), (std::vector<QString>{"sidewalk", "house", "stroll"}));
  // The hits are sorted by identifier, so the edit of row 0 doesn't move row 2. Both edits happen
  // within the delay and wait for the same write.
  for (int row : {0, 2}) {
    window->List->SetItemIndex(row);
    dialogs.Edit = [row](Entry& entry) { entry.SetLines(EntryField::Expressions1, {row ? "amble" : "pavement"}); };
    Click("IEditEntry");
  }
  EXPECT_TRUE(WaitFor([&] { return firstExpression(nouns, 0) == TextList{"pavement"}; }));
  // Checked without waiting again: once the edit of nouns.dat is on the disk, the one of verbs.dat
  // has to be there too.
  EXPECT_EQ(firstExpression(verbs, 0), TextList{"amble"});
  EXPECT_EQ(firstExpression(nouns, 1), TextList{"house"});
  EXPECT_TRUE(messages.Errors.empty());
}

// Runs the editing child on this program folder until it has made its change.
class EditingChildTest : public MainWindowTest {
 protected:
  EditingChildTest() {
    // The child can't see the languages in this process's memory, so they have to lie in the
    // folder as files before it starts.
    for (Language* lang : {&english, &german, &french}) EXPECT_TRUE(state.Languages.WriteLanguageFile(*lang));
    words = WriteTableHere("words.dat", {MakeEntry(1, {"one"}, {"eins"})});
  }
  // Ends a child that is still running when an assertion has left the test early. This body runs
  // before the members and the base class are destroyed, so the child is gone before the fixture
  // that holds its folder.
  ~EditingChildTest() override {
    if (child.state() != QProcess::NotRunning) {
      child.kill();
      child.waitForFinished();
    }
  }
  // Returns after the child has printed "ready", which it does once its change is made. The wait
  // is long, since starting a program with a window can take a while on a busy machine; the
  // child's error output goes into the message if it never comes.
  void Start(const char* mode) {
    child.start(NALO_EDITING_CHILD, {QString::fromStdString(home.Path().string()), mode});
    ASSERT_TRUE(child.waitForReadyRead(20000)) << child.readAllStandardError().toStdString();
    ASSERT_EQ(child.readLine().trimmed(), "ready");
  }
  // Takes the first expression of each stored entry. An unreadable table gives a text that no
  // entry has, so a failure shows the difference between a broken file and a table without
  // entries.
  TextList Expressions() {
    Entries stored;
    TextList expressions;
    if (!ReadTable(state.Languages, words, stored).ok) return {"(not read)"};
    for (const Entry& entry : stored) expressions.emplace_back(*entry.Expressions1().begin());
    return expressions;
  }

  fs::path words;
  QProcess child;
};

TEST_F(EditingChildTest, AnEditIsInTheFileTwoSecondsLaterWhenTheProgramIsKilled) {
  Start("edit");
  // Twice the delay of one second after which edits are written, counted from the child's "ready".
  QTest::qWait(2000);
  ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
  // SIGKILL can't be caught, so none of the child's code runs at its end. What the file holds was
  // written while it was still running.
  ASSERT_TRUE(child.waitForFinished(5000));
  EXPECT_EQ(Expressions(), TextList{"edited"});
}

TEST_F(EditingChildTest, TerminationAndHangupWriteANewEntryAtOnceAndEndTheProgram) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    // The round before has added an entry to the table, so each signal starts again from a single
    // one.
    words = WriteTableHere("words.dat", {MakeEntry(1, {"one"}, {"eins"})});
    Start("add");
    ::kill(static_cast<pid_t>(child.processId()), signal);
    ASSERT_TRUE(child.waitForFinished(5000));
    // A process that dies of an unhandled signal is reported as CrashExit. NormalExit with code 0
    // shows that the child caught the signal and left in the ordinary way, and the signal comes
    // too soon after "ready" to rely on the delayed write.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_EQ(Expressions(), (TextList{"one", "added"}));
  }
}

TEST_F(MainWindowTest, HelpCommandsOpenTheirPages) {
  fs::create_directories(home / "doc_en");
  // Empty pages are enough, since the scripted messages record the addresses instead of opening
  // them.
  WriteBytes(home / "doc_en/index.htm", "");
  WriteBytes(home / "doc_en/refindex.htm", "");
  Window();
  EXPECT_EQ(state.Interface.DocFolder, "doc_en");
  EXPECT_EQ(window->findChild<QAction*>("IRefDoc")->shortcut(), QKeySequence(Qt::Key_F1));
  Click("IRefDoc");
  Click("IDoc");
  ASSERT_EQ(messages.Opened.size(), 2u);
  EXPECT_TRUE(messages.Opened[0].toLocalFile().endsWith("doc_en/refindex.htm"));
  EXPECT_TRUE(messages.Opened[1].toLocalFile().endsWith("doc_en/index.htm"));
}

TEST_F(MainWindowTest, NewRenameAndEraseWithTheirRefusals) {
  Window();
  Click("ILanguage");
  const fs::path folder = Folder(english, german);
  // The colon is replaced by an underscore, as in other names made safe for a file.
  messages.Inputs = {QString("a:b")};
  Click("INewTable");
  EXPECT_TRUE(fs::exists(folder / "a_b.dat"));
  EXPECT_EQ(window->StatusText(), "a_b.dat");
  EXPECT_EQ(messages.InputCaptions.back(), Text(TextId::NewTableTitle));

  // Names are compared without regard to case, so A_B collides with a_b.dat even on a file system
  // that would keep both.
  messages.Inputs = {QString("A_B")};
  Click("INewTable");
  EXPECT_EQ(messages.Errors.back(), PathMessage(TextId::ErrorTableExists, folder / "A_B.dat"));

  // The typed name's extension becomes ".dat", as nalo-tool names a new table.
  messages.Inputs = {QString("my.words")};
  Click("INewTable");
  EXPECT_TRUE(fs::exists(folder / "my.dat"));

  WriteTableHere("old.dat", Numbered(1, 1, "o"));
  dialogs.Tables = {"old.dat"};
  // Renaming follows the same rule as creating: a_B differs from the existing a_b.dat by case
  // alone and is refused, and old.dat keeps its name.
  messages.Inputs = {QString("a_B")};
  Click("IRename");
  ASSERT_GE(messages.Errors.size(), 2u);
  EXPECT_EQ(messages.Errors.back(), Text(TextId::ErrorTableNameTaken) + "\r\n(a_B.dat)");
  EXPECT_TRUE(fs::exists(folder / "old.dat"));

  // A name in any script: what Windows-1252 can't hold is held as UTF-8.
  dialogs.Tables = {"old.dat"};
  messages.Inputs = {QString::fromUtf8("\u0416")};
  Click("IRename");
  EXPECT_TRUE(fs::exists(folder / "\u0416.dat"));
  EXPECT_FALSE(fs::exists(folder / "old.dat"));

  // The two bytes are the UTF-8 form of U+0416, so the table dialog hands the name over just as it
  // is stored, and a table so named can be renamed again.
  dialogs.Tables = {"\xD0\x96.dat"};
  messages.Inputs = {QString("new")};
  Click("IRename");
  EXPECT_TRUE(fs::exists(folder / "new.dat"));
  EXPECT_FALSE(fs::exists(folder / "\u0416.dat"));

  dialogs.Tables = {"new.dat", "new.dat"};
  // No for the first click and Yes for the second, so the same question is seen to keep the table
  // once and to erase it once.
  messages.Answers = {kResultNo, kResultYes};
  Click("IDelTable");
  EXPECT_TRUE(fs::exists(folder / "new.dat"));
  EXPECT_EQ(messages.Questions.back(), Text(TextId::ConfirmEraseTableBefore) + "new.dat" +
                                           Text(TextId::ConfirmEraseTableAfter) + "\r\n" +
                                           Text(TextId::ConfirmEraseTableSecondLine));
  Click("IDelTable");
  EXPECT_FALSE(fs::exists(folder / "new.dat"));

  // This table doesn't exist. The erasing is confirmed and then fails, which has to be reported
  // with the table's name.
  dialogs.Tables = {"gone.dat"};
  messages.Answers = {kResultYes};
  Click("IDelTable");
  EXPECT_EQ(messages.Errors.back(),
            Text(TextId::ErrorTableNotErasedBefore) + "gone.dat" + Text(TextId::ErrorTableNotErasedAfter));
}

TEST_F(MainWindowTest, HeaderClicksSortAndKeysMoveTheSelectionIntoSight) {
  // Entries e10 to e38, 29 in number, and one with two expressions: 30 entries, but 31 rows while
  // sorted by language 1.
  Entries entries = Numbered(10, 29, "e");
  entries.push_back(MakeEntry(1, {"b", "a"}, {"c"}));
  WriteTableHere("words.dat", entries);
  Window();
  Click("ILanguage");
  dialogs.Tables = {"words.dat"};
  Click("ITable");
  EntryListWidget* lv = window->List;
  // A new pair's table opens sorted by language 1: one row per expression.
  ASSERT_EQ(lv->RowCount(), 31);
  EXPECT_EQ(lv->CellText(0, 0), "a");
  EXPECT_EQ(lv->CellText(1, 0), "b");
  EXPECT_EQ(lv->CellText(0, 1), "c");
  window->SortByColumn(kSortID);
  EXPECT_EQ(lv->RowCount(), 30);  // one row per entry
  // The entry with "c" comes first, before those with "x". Its cell shows the expressions joined
  // in their stored order, "b; a", not sorted.
  window->SortByColumn(kSortLanguage2);
  EXPECT_EQ(lv->CellText(0, 0), "b; a");

  // The mouse: a press in the header sorts, a second press on the same column turns the order, a press below
  // the last row clears the selection.
  lv->resize(600, lv->HeaderHeight + 40 * lv->RowHeight());
  // The list was sorted by language 2, so this press changes the column, and a new column starts
  // ascending.
  QTest::mouseClick(lv, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(lv->SortColumn(), kSortLanguage1);
  EXPECT_FALSE(window->View().Rows.Descending());
  QTest::mouseClick(lv, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(window->View().Rows.Descending());
  EXPECT_EQ(lv->CellText(0, 0), "e38");
  EXPECT_EQ(lv->CellText(30, 0), "a");
  QTest::mouseClick(lv, Qt::LeftButton, {}, QPoint(lv->ColWidth1 + 5, 5));
  EXPECT_EQ(lv->SortColumn(), kSortLanguage2);
  EXPECT_FALSE(window->View().Rows.Descending());
  // One row height below the header, plus two pixels, lies inside row 1.
  QTest::mouseClick(lv, Qt::LeftButton, {}, QPoint(5, lv->HeaderHeight + lv->RowHeight() + 2));
  EXPECT_EQ(lv->ItemIndex, 1);
  QTest::mouseClick(lv, Qt::LeftButton, {}, QPoint(5, lv->height() - 5));
  EXPECT_EQ(lv->ItemIndex, -1);
  EXPECT_FALSE(Enabled("IEditEntry"));

  // Room for ten rows: Down on the last visible row brings the next one to the top.
  ResizeList(10);
  lv->SetItemIndex(-1);
  // From no selection the first Down selects row 0, so ten of them end on row 9, the last one in
  // sight, without scrolling.
  for (int i = 0; i < 10; ++i) QTest::keyClick(lv, Qt::Key_Down);
  EXPECT_EQ(lv->ItemIndex, 9);
  EXPECT_EQ(lv->TopRow, 0);
  // Unlike Page Down, which brings its row to the bottom, this makes row 10 the top row, so a
  // whole new page comes into sight.
  QTest::keyClick(lv, Qt::Key_Down);
  EXPECT_EQ(lv->ItemIndex, 10);
  EXPECT_EQ(lv->TopRow, 10);
  EXPECT_EQ(window->ScrollBar->value(), 10);
  QTest::keyClick(lv, Qt::Key_Up);
  EXPECT_EQ(lv->ItemIndex, 9);
  EXPECT_EQ(lv->TopRow, 9);

  EXPECT_TRUE(window->ScrollBar->isEnabled());
  EXPECT_EQ(window->ScrollBar->maximum(), 20);  // 30 rows sorted by the second language, 10 in sight
}

TEST_F(MainWindowTest, ColumnsResizeByTheirBordersStretchWithTheListAndShowCutOffTextsInATooltip) {
  // Eighty letters are far wider than the column, while "short" fits. The tooltip checks below
  // need one of each.
  WriteTableHere("words.dat", {MakeEntry(1, {std::string(80, 'w')}, {"short"})});
  Window();
  Click("ILanguage");
  dialogs.Tables = {"words.dat"};
  Click("ITable");
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EntryListWidget* lv = window->List;
  lv->repaint();
  const int sorted = lv->SortColumn();
  const int width2 = lv->ColWidth2;
  // A drag of the border after language 1 resizes it and sorts nothing.
  const int border = lv->ColWidth1;
  // One pixel beside the border still takes hold of it. The new width is the pointer's position,
  // border - 60, not the distance moved, which would be 61.
  QTest::mousePress(lv, Qt::LeftButton, {}, QPoint(border + 1, 5));
  // A move has no button that caused it, hence NoButton, while the left button in its state marks
  // it as part of a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(border - 60, 5), lv->mapToGlobal(QPointF(border - 60, 5)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(lv, &move);
  QTest::mouseRelease(lv, Qt::LeftButton, {}, QPoint(border - 60, 5));
  EXPECT_EQ(lv->ColWidth1, border - 60);
  EXPECT_EQ(lv->ColWidth2, width2);
  EXPECT_EQ(lv->SortColumn(), sorted);
  EXPECT_FALSE(window->View().Rows.Descending());
  EXPECT_EQ(state.Workspace.ColumnWidth1, border - 60);  // the pair's widths, written with its workspace

  // Twice as wide: both language columns twice as wide.
  const int width1 = lv->ColWidth1;
  const QSize old = lv->size();
  // The window is shown, so the list gets its resize event at once and stretches both columns by
  // the same factor, here 2.
  lv->resize(old.width() * 2, old.height());
  EXPECT_EQ(lv->ColWidth1, width1 * 2);
  EXPECT_EQ(lv->ColWidth2, width2 * 2);
  EXPECT_EQ(state.Workspace.ColumnWidth2, width2 * 2);

  // A screen reader names the list and reads its selected row.
  EXPECT_EQ(lv->accessibleName(), Text(TextId::AccessibleEntryList));
  lv->SetItemIndex(0);
  EXPECT_EQ(lv->accessibleDescription(), QString(80, 'w') + " | short | " + lv->CellText(0, 2));

  // Only a text that its cell cuts off has a tooltip.
  const int y = lv->RowRect(0).center().y();
  EXPECT_EQ(lv->CutOffText(QPoint(lv->ColWidth1 + 5, y)), QString());
  // Sent by hand in place of resting the mouse over the cell, which saves the delay before a
  // tooltip appears.
  QHelpEvent help(QEvent::ToolTip, QPoint(5, y), lv->mapToGlobal(QPoint(5, y)));
  QApplication::sendEvent(lv, &help);
  EXPECT_EQ(QToolTip::text(), QString(80, 'w'));
}

TEST_F(MainWindowTest, TheEmptyListShowsTheFirstStepsWithAButtonForEach) {
  Window();
  FirstStepsPanel* steps = window->FirstSteps;
  ASSERT_FALSE(steps->isHidden());  // no pair yet
  EXPECT_EQ(steps->StepLabels[0]->text(), Text(TextId::FirstStepLanguages));
  EXPECT_EQ(steps->StepButtons[1]->text(), Text(TextId::MenuChoosePair).remove('&'));
  // Choosing a pair needs languages, and the fixture brings three. Creating a table, the third
  // step, needs a pair as well and stays disabled.
  EXPECT_TRUE(steps->StepButtons[1]->isEnabled());  // three languages
  EXPECT_FALSE(steps->StepButtons[2]->isEnabled());
  int editors = 0;
  // Counts the calls and answers OK through the comma operator.
  dialogs.EditLanguagesAnswer = [&editors] { return ++editors, true; };
  steps->StepButtons[0]->click();
  EXPECT_EQ(editors, 1);

  steps->StepButtons[1]->click();
  ASSERT_TRUE(state.Languages.HasPair());
  EXPECT_FALSE(steps->isHidden());  // a pair without tables
  EXPECT_TRUE(steps->StepButtons[2]->isEnabled());
  messages.Inputs = {QString("words")};
  // Creates and opens the table. The panel goes away with the first table and stays away after
  // closing, since the user now has something to open.
  steps->StepButtons[2]->click();
  EXPECT_EQ(window->View().TablePath.filename(), "words.dat");
  EXPECT_TRUE(steps->isHidden());
  Click("ICloseTable");
  EXPECT_TRUE(steps->isHidden());  // the pair has a table to open now
}

TEST_F(MainWindowTest, ATableOpensInTheOrderLastShownForItsPair) {
  WriteTableHere("words.dat", {MakeEntry(1, {"b"}, {"y"}), MakeEntry(2, {"a"}, {"z"})});
  WriteTableIn(english, french, "words.dat", {MakeEntry(1, {"b"}), MakeEntry(2, {"a"})});
  Window();
  Click("ILanguage");
  dialogs.Tables = {"words.dat"};
  Click("ITable");
  // The first call sorts by language 2 ascending; the second, on the same column, turns the order
  // to descending.
  window->SortByColumn(kSortLanguage2);
  window->SortByColumn(kSortLanguage2);
  ASSERT_EQ(Column(1), (std::vector<QString>{"z", "y"}));
  // Written with the settings, read by the next start.
  ASSERT_TRUE(window->close());
  // close() has already written the settings. That matters, because Window() builds the new window
  // before it destroys the former one.
  Window();
  Click("ILanguage");
  dialogs.Tables = {"words.dat", "words.dat"};
  Click("ITable");
  // The rows alone would not tell: sorted by language 1 ascending, a comes before b and the second
  // column also reads z, y. The column has to be checked too.
  EXPECT_EQ(window->List->SortColumn(), kSortLanguage2);
  EXPECT_EQ(Column(1), (std::vector<QString>{"z", "y"}));
  // Another pair has its own order: language 1 while it had none.
  dialogs.Pair2 = &french;
  Click("ILanguage");
  Click("ITable");
  EXPECT_EQ(window->List->SortColumn(), kSortLanguage1);
  EXPECT_EQ(Column(0), (std::vector<QString>{"a", "b"}));
}

// Whatever reorders or removes rows, the selection stays on its entry (on the deleted one's successor) and in
// sight.
TEST_F(MainWindowTest, TheSelectedEntryStaysSelectedAndInSightAfterASortASwapAndADeletion) {
  // Fixes the order that the sorting uses, with digits before letters, so the row numbers below
  // can be counted.
  english.Alphabet = german.Alphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
  Entries entries = Numbered(10, 40, "e");  // second language: x
  entries.push_back(MakeEntry(1, {"a"}, {"z"}));
  entries.push_back(MakeEntry(2, {"b"}, {}));  // no row while sorted by the second language
  WriteTableHere("words.dat", entries);
  Window();
  Click("ILanguage");
  dialogs.Tables = {"words.dat"};
  Click("ITable");
  EntryListWidget* lv = window->List;
  lv->resize(300, lv->HeaderHeight + 10 * lv->RowHeight());
  // 0 stands for no selection, which is unambiguous because the entries here have positive first
  // identifiers.
  const auto selectedID = [lv] { return lv->ItemIndex < 0 ? 0 : lv->Row(lv->ItemIndex)->Entry->ID1; };
  const auto inSight = [this, lv] {
    return lv->IsRowVisible(lv->ItemIndex) && window->ScrollBar->value() == lv->TopRow;
  };
  window->SortByColumn(kSortID);
  lv->SetItemIndex(0);  // the entry a | z

  window->SortByColumn(kSortLanguage2);
  // Entry 2 has no text in the second language and so no row. The 40 entries with x take rows 0 to
  // 39, and z follows on row 40.
  EXPECT_EQ(lv->ItemIndex, 40);
  EXPECT_EQ(selectedID(), 1);
  EXPECT_TRUE(inSight());

  Click("ISwapLangs");  // z | a: now the first row
  EXPECT_EQ(lv->ItemIndex, 0);
  EXPECT_EQ(selectedID(), 1);
  EXPECT_TRUE(inSight());

  window->SortByColumn(kSortID);
  lv->SetItemIndex(1);
  // Row 1 by identifier is entry 2, which has no row in this order. The selection is cleared
  // rather than moved to some other entry.
  window->SortByColumn(kSortLanguage2);
  EXPECT_EQ(lv->ItemIndex, -1);

  window->SortByColumn(kSortID);
  lv->SetTopRow(20);
  // By identifier, rows 0 and 1 are the entries 1 and 2, and row 2 is entry 10, so row 27 is entry
  // 35. With the top row 20 it is in sight.
  lv->SetItemIndex(27);
  ASSERT_EQ(selectedID(), 35);
  messages.Answers = {kResultYes};
  Click("IDelEntry");
  EXPECT_EQ(lv->RowCount(), 41);
  // Entry 36 moves up into the deleted row and becomes the selection. The top row stays at 20, so
  // the list does not jump under the user's eyes.
  EXPECT_EQ(selectedID(), 36);
  EXPECT_EQ(lv->TopRow, 20);
  EXPECT_TRUE(inSight());

  // A closed table leaves a disabled bar without a thumb.
  Click("ICloseTable");
  EXPECT_FALSE(window->ScrollBar->isEnabled());
  EXPECT_EQ(window->ScrollBar->maximum(), 0);
  EXPECT_EQ(window->ScrollBar->value(), 0);
}

TEST(EntryListHeader, ALongLanguageNameLeavesTheSortIndicatorFree) {
  Language shortName;
  shortName.Name = "E";
  Language longName;
  longName.Name = std::string(100, 'W');
  QWidget window;
  auto* list = new EntryListWidget(&window);
  list->resize(600, 100);
  // Draws one part of the header with the given language in both columns. Comparing pictures shows
  // what the user would see, without knowing how the caption is placed.
  const auto header = [list](const Language* lang, const QRect& part) {
    list->SetLanguages(lang, lang);
    return list->grab(part).toImage();
  };
  const QRect indicator(3, 3, 16, list->HeaderHeight - 6);
  const QRect captionRoom(30, 2, list->ColWidth1 - 40, list->HeaderHeight - 4);
  // The place of the sort indicator looks the same for a name of one letter and one of a hundred,
  // so the long caption doesn't reach into it.
  EXPECT_EQ(header(&longName, indicator), header(&shortName, indicator));
  // Guards the check above: it would also hold if no caption were drawn at all. Here the two names
  // have to look different.
  EXPECT_NE(header(&longName, captionRoom), header(&shortName, captionRoom));
}

TEST_F(MainWindowTest, TheInterfaceLanguageMenuSwitchesTheTexts) {
  Window();
  const QList<QAction*> items = window->InterfaceLanguageMenu->actions();
  ASSERT_EQ(items.size(), 2);  // Deutsch, English
  EXPECT_TRUE(items[1]->isChecked());
  items[0]->trigger();
  EXPECT_EQ(state.Interface.InterfaceFile, "de.txt");
  EXPECT_EQ(window->TableMenu->title().remove('&'), "Tabelle");
  EXPECT_TRUE(window->InterfaceLanguageMenu->actions()[0]->isChecked());
  // Switching the language must neither lose nor double the popup's copies of the entry commands.
  EXPECT_EQ(window->PopupMenu->actions().size(), window->EntryMenu->actions().size());
}

// Qt's own menus (the menu bar's extension menu holds the same items) take no part in the accelerator pass.
TEST_F(MainWindowTest, EveryMenuKeepsItsAcceleratorAfterASwitchOnAShownWindow) {
  Window();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  for (const std::string file : {"de.txt", "en.txt"}) {
    window->Options().SwitchInterfaceLanguage(file);
    // A set keeps each letter once. If it ends up as large as the menu bar, no two menus share an
    // accelerator; lower case is used since Alt with a letter doesn't distinguish case.
    QSet<QChar> letters;
    for (QAction* action : window->menuBar()->actions()) {
      const QString text = action->text();
      const qsizetype mark = text.indexOf('&');
      ASSERT_TRUE(mark >= 0 && mark + 1 < text.size()) << file << ": " << text.toStdString();
      letters.insert(text[mark + 1].toLower());
    }
    EXPECT_EQ(letters.size(), window->menuBar()->actions().size()) << file;
  }
}

TEST_F(MainWindowTest, QtsOwnMenusSpeakTheInterfaceLanguage) {
  QPlainTextEdit edit;
  // Asks for a fresh menu each time, because a menu keeps the texts that it was made with. The
  // caller owns it, hence the unique_ptr. Its first item is Undo.
  const auto undoItem = [&edit] {
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    return menu->actions().front()->text();
  };
  // The text before any window exists is what Qt uses without a translation. The later checks
  // compare with it.
  const QString english = undoItem();
  WriteBytes(home / "settings.ini", "[I]\nML=de.txt\n");
  Window();
  EXPECT_TRUE(undoItem().startsWith(QString::fromUtf8("&R\u00FCckg\u00E4ngig"))) << undoItem().toStdString();
  window->Options().SwitchInterfaceLanguage("en.txt");
  EXPECT_EQ(undoItem(), english);
  window->Options().SwitchInterfaceLanguage("de.txt");
  // Translations are installed for the whole application. The window has to take its own away when
  // it ends, or they would outlive it.
  window.reset();
  EXPECT_EQ(undoItem(), english);
}

TEST_F(MainWindowTest, StatusMessagesEndTenSecondsAfterTheFirst) {
  Window();
  // Sets the path alone; no such file is needed. The status line falls back to its file name when
  // the messages end.
  window->View().SetTablePath("/x/words.dat");
  window->ShowStatusMessage("one");
  window->ShowStatusMessage("two");
  EXPECT_EQ(window->StatusText(), "two");
  EXPECT_TRUE(window->StatusTimer->isActive());
  EXPECT_EQ(window->StatusTimer->interval(), 10000);
  // Called directly in place of the ten seconds' wait. It brings the table's name back and stops
  // the timer.
  window->RestoreStatusText();
  EXPECT_EQ(window->StatusText(), "words.dat");
  EXPECT_FALSE(window->StatusTimer->isActive());
}

TEST_F(MainWindowTest, SettingsRoundTripKeepsTheNormalPlaceWhenMaximized) {
  // In section F, H is the width and V the height. L2 is missing from section T, so the second
  // column gets its default of 200. The file also names the German interface.
  WriteBytes(home / "settings.ini", "[P]\nL=12\n[F]\nH=500\nV=300\nX=20\nY=30\nS=0\n[T]\nL1=150\n[I]\nML=de.txt\n");
  Window();
  // A settings file exists, so this is not a first run and no interface language is asked for.
  EXPECT_EQ(dialogs.FirstRuns, 0);
  EXPECT_EQ(window->width(), 500);
  EXPECT_EQ(window->height(), 300);
  EXPECT_EQ(window->List->ColWidth1, 150);
  EXPECT_EQ(window->List->ColWidth2, 200);
  EXPECT_EQ(state.Interface.InterfaceFile, "de.txt");
  EXPECT_EQ(window->findChild<QAction*>("IMenuTableAction")->text().remove('&'), "Tabelle");

  window->setWindowState(Qt::WindowMaximized);
  window->List->ColWidth2 = 90;
  ASSERT_TRUE(window->WriteSettings());
  IniFile ini;
  ASSERT_TRUE(ini.Load(home / "settings.ini"));
  EXPECT_EQ(ini.ReadInteger("F", "S", -1), 1);
  // The size and place written are those of the normal window, with the state kept separately in
  // S. Otherwise a later return from maximized would have no size to go back to.
  EXPECT_EQ(ini.ReadInteger("F", "H", -1), 500);
  EXPECT_EQ(ini.ReadInteger("F", "X", -1), 20);
  EXPECT_EQ(ini.ReadInteger("T", "L2", -1), 90);
  EXPECT_EQ(ini.ReadInteger("P", "L", -1), 12);
  // The default "?" would come back if the key were missing, so this shows that the key is written
  // with an empty value.
  EXPECT_EQ(ini.ReadString("I", "DD", "?"), "");

  window.reset();
  Window();
  EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
  window->setWindowState(Qt::WindowNoState);
  window->resize(410, 320);
  ASSERT_TRUE(window->WriteSettings());
  ASSERT_TRUE(ini.Load(home / "settings.ini"));
  EXPECT_EQ(ini.ReadInteger("F", "S", -1), 0);
  EXPECT_EQ(ini.ReadInteger("F", "H", -1), 410);
  // Checks the raw text as well as the values, and so fixes the order of the keys and that there
  // are no blanks around the equals sign.
  EXPECT_NE(ini.Text().find("[F]\nH=410\nV=320\nX="), std::string::npos) << ini.Text();
}

// A settings file far beyond any settings is neither read nor rewritten at the end; the start says so once.
TEST_F(MainWindowTest, ASettingsFileTooLargeToBeSettingsIsSaidAndLeftAlone) {
  // Begins as a valid file that asks for German, then goes over the limit by as much as its first
  // lines. The English interface afterwards shows that not even the beginning was used.
  const std::string huge = "[I]\nML=de.txt\n" + std::string(kIniFileLimit, ';');
  WriteBytes(home / "settings.ini", huge);
  Window();
  EXPECT_EQ(state.Interface.InterfaceFile, "en.txt");
  EXPECT_EQ(messages.Errors, std::vector<QString>{PathMessage(TextId::ErrorSettingsTooLarge, home / "settings.ini")});
  // Leaving the file alone counts as success, so the end of the program reports no second error.
  EXPECT_TRUE(window->WriteSettings());
  window.reset();
  EXPECT_EQ(messages.Errors.size(), 1u);
  EXPECT_EQ(ReadBytes(home / "settings.ini"), huge);
}

TEST_F(MainWindowTest, TheFirstRunAsksForTheInterfaceLanguageAndAMissingOneFallsBack) {
  // The answer of the dialog for the first run. It appears because the home folder has no
  // settings.ini yet.
  dialogs.FirstFile = "de.txt";
  Window();
  EXPECT_EQ(dialogs.FirstRuns, 1);
  EXPECT_EQ(state.Interface.InterfaceFile, "de.txt");
  window.reset();  // writes settings.ini
  // Has to come after the reset above, which would otherwise overwrite it. The interface file it
  // names doesn't exist, so English is used, and no first run is assumed, since there is a
  // settings file.
  WriteBytes(home / "settings.ini", "[I]\nML=xx.txt\n");
  Window();
  EXPECT_EQ(dialogs.FirstRuns, 1);
  EXPECT_EQ(state.Interface.InterfaceFile, "en.txt");
  window.reset();
  WriteBytes(home / "settings.ini", "[I]\nML=DE.TXT\n");  // found without regard to case
  Window();
  EXPECT_EQ(state.Interface.InterfaceFile, "de.txt");
}

TEST_F(MainWindowTest, TestCommandsCloseTheViewForTheTestAndBringItBack) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 3, "w"));
  Window();
  Click("ILanguage");
  dialogs.Tables = {"words.dat"};
  Click("ITable");
  EXPECT_FALSE(Enabled("ILastWrong"));
  // The settings dialog goes on to the test; false stands for Abort.
  dialogs.Proceed = true;
  dialogs.DuringTest = [this] {
    // The test runs on the closed view, from the references of its entries, and leaves wrong answers.
    EXPECT_TRUE(window->View().ViewEntries.empty());
    EXPECT_EQ(state.SavedRefs.size(), 3u);
    EXPECT_TRUE(state.Workspace.TestProfile.EntrySource.IsOpen());
    // Leaves the first of the three references as the one wrong answer. Written to the pair's file
    // of last wrong answers, it enables ILastWrong once the test is over.
    RefList wrong(state.SavedRefs.begin(), state.SavedRefs.begin() + 1);
    EXPECT_TRUE(WriteRefList(wrong, LastWrongPath(state.Languages, english, german)));
  };
  Click("ITestTable");
  ASSERT_EQ(dialogs.TestViews.size(), 1u);
  EXPECT_TRUE(dialogs.TestViews[0].FromView);
  EXPECT_FALSE(dialogs.TestViews[0].WasMixed);
  EXPECT_EQ(dialogs.TestViews[0].TablePath, words);
  EXPECT_EQ(dialogs.WorkingKinds[0], source_kind::kCurrentEntries);
  EXPECT_TRUE(Enabled("ILastWrong"));
  // After the test the table is open again with its rows, although the view was empty while the
  // test ran.
  EXPECT_EQ(window->View().TablePath, words);
  EXPECT_EQ(window->List->RowCount(), 3);

  // From the profile: all tables; Abort in the settings runs no test and still brings the view back.
  dialogs.Proceed = false;
  dialogs.DuringTest = [] { ADD_FAILURE() << "no test after Abort"; };
  Click("ITest");
  ASSERT_EQ(dialogs.TestViews.size(), 2u);
  EXPECT_FALSE(dialogs.TestViews[1].FromView);
  EXPECT_EQ(dialogs.WorkingKinds[1], source_kind::kAllFiles);
  EXPECT_EQ(window->List->RowCount(), 3);

  // A mixed view comes back from its references.
  dialogs.FindID = {2, 7, -2};
  // This view has a single entry and no table, so it can't be reopened by a path. It is rebuilt
  // from the one reference saved for the test.
  Click("IFindID");
  Click("ITestTable");
  EXPECT_TRUE(dialogs.TestViews[2].WasMixed);
  EXPECT_EQ(state.SavedRefs.size(), 1u);
  EXPECT_TRUE(window->View().MixedView);
  EXPECT_EQ(window->List->RowCount(), 1);

  // The wrong answers of the test become the view.
  dialogs.Tables = {"words.dat"};
  Click("ITable");
  Click("ILastWrong");
  EXPECT_EQ(Column(0), std::vector<QString>{"w1"});
  EXPECT_TRUE(window->View().MixedView);
  EXPECT_TRUE(window->StatusText().isEmpty());
}

TEST_F(MainWindowTest, SwitchesChooseThePairAndTheTable) {
  // The table lies in the swapped folder, under another case.
  const fs::path words = WriteTableIn(german, english, "Words.dat", Numbered(1, 2, "w"));
  // Several forms of tolerance in one call: a language name in another case, a table name with
  // another extension and case, and a switch with a slash instead of a hyphen.
  Window({"-1English", "-2german", "-fwords.txt", "/t"});
  EXPECT_TRUE(started);
  EXPECT_EQ(state.Languages.Language1, &english);
  EXPECT_EQ(state.Languages.Language2, &german);
  EXPECT_EQ(window->View().TablePath, words);
  EXPECT_EQ(window->List->RowCount(), 2);
  EXPECT_EQ(window->StatusText(), "Words.dat");
  EXPECT_TRUE(Enabled("ITable"));
  // Switch t ran Table / Test on the table.
  ASSERT_EQ(dialogs.TestViews.size(), 1u);
  EXPECT_EQ(dialogs.TestViews[0].TablePath, words);
}

TEST_F(MainWindowTest, SwitchCasesThatOpenNothingOrEndTheProgram) {
  // The arguments, whether there is a pair afterwards, and what Start() has to answer. A table
  // that isn't found still starts the program with its pair, while a cancelled dialog that a
  // switch asked for ends it.
  struct Case {
    std::vector<std::string> Arguments;
    bool Pair;
    bool Starts;
  } cases[] = {
      {{"-fWords"}, false, true},                 // f alone does nothing
      {{"-1English", "-2Klingon"}, false, true},  // an unknown language: no pair, no message
      {{"-1English", "-2German", "-fnone"}, true, true},
      {{"/L"}, true, true},         // the pair dialog, confirmed
      {{"-l", "-f"}, true, false},  // the table dialog cancelled
      {{"x/l"}, false, true},       // the switch x
  };
  for (const Case& c : cases) {
    // The program state is shared by the rounds, so a pair chosen in one would otherwise be found
    // in the next.
    state.Languages.ClearPair();
    Window(c.Arguments);
    EXPECT_EQ(state.Languages.HasPair(), c.Pair) << c.Arguments[0];
    EXPECT_EQ(started, c.Starts) << c.Arguments[0];
    EXPECT_TRUE(window->View().TablePath.empty());
    EXPECT_TRUE(messages.Errors.empty());
    window.reset();
  }
  dialogs.Pair1 = nullptr;  // the pair dialog cancelled
  state.Languages.ClearPair();
  Window({"-l"});
  EXPECT_FALSE(started);

  // One language twice is no pair, and the user is told so as in the pair dialog.
  state.Languages.ClearPair();
  Window({"-1English", "-2english", "-fwords"});
  EXPECT_TRUE(started);
  EXPECT_FALSE(state.Languages.HasPair());
  EXPECT_EQ(messages.Errors, std::vector<QString>{Text(TextId::InfoSameLanguageTwice)});
  // The pair is refused before anything is created for it, so no folder for a language paired with
  // itself appears.
  EXPECT_FALSE(fs::exists(home / "data/English/English"));
}

// The show commands go around their dialogs as the test commands do; what is their own is the show.
TEST_F(MainWindowTest, ShowCommandsRunTheShowOnItsOpenSourceAfterProceed) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 3, "w"));
  dialogs.Tables = {"words.dat"};
  Window();
  Click("ILanguage");
  Click("ITable");
  int shows = 0;
  // Runs during the show in place of its window. The view has to be closed and the show's source
  // open at that moment.
  dialogs.DuringShow = [&] {
    ++shows;
    EXPECT_TRUE(window->View().ViewEntries.empty());
    EXPECT_TRUE(state.Workspace.ShowProfile.EntrySource.IsOpen());
  };
  Click("IShowTable");
  EXPECT_EQ(shows, 1);
  ASSERT_EQ(dialogs.ShowViews.size(), 1u);
  EXPECT_TRUE(dialogs.ShowViews[0].FromView);
  EXPECT_EQ(dialogs.ShowViews[0].TablePath, words);
  EXPECT_EQ(window->View().TablePath, words);

  // Without a function the scripted settings dialog acts as aborted, so the view is offered a
  // second time but the counter stays at 1.
  dialogs.DuringShow = nullptr;
  Click("IShow");
  ASSERT_EQ(dialogs.ShowViews.size(), 2u);
  EXPECT_FALSE(dialogs.ShowViews[1].FromView);
  EXPECT_EQ(shows, 1) << "no show after Abort";
}

TEST_F(MainWindowTest, SwitchSStartsAShowOfTheNamedTableBeforeTheWindowAppears) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 3, "w"));
  Window({"-1English", "-2German", "-fwords", "-s"});
  EXPECT_TRUE(started);
  EXPECT_FALSE(window->isVisible());
  ASSERT_EQ(dialogs.ShowViews.size(), 1u);
  EXPECT_EQ(dialogs.ShowViews[0].TablePath, words);
  window.reset();
  // Both switches in one start. The show list keeps its one item from the window before, and a
  // test is run instead.
  Window({"-1English", "-2German", "-s", "-t"});
  EXPECT_EQ(dialogs.ShowViews.size(), 1u) << "t wins over s";
  EXPECT_EQ(dialogs.TestViews.size(), 1u);
}

TEST_F(MainWindowTest, ImportFromFileOpensTheNewTableAndExportToFileTakesTheEntriesShown) {
  WriteTableHere("words.dat", Numbered(1, 1, "w"));
  Window();
  Click("ILanguage");
  // The pair alone enables the command; without an open table it explains itself and exports
  // nothing.
  Click("IExportFile");
  EXPECT_EQ(messages.Informations, std::vector<QString>{Text(TextId::InfoNoTable)});
  EXPECT_TRUE(dialogs.Exported.empty());

  dialogs.Tables = {"words.dat"};
  Click("ITable");
  Click("IImportFile");  // cancelled: the view stays
  EXPECT_EQ(window->StatusText(), "words.dat");
  // Stands for a successful import dialog: it creates the table and returns its name, which the
  // window then opens. Without a function the dialog counts as cancelled.
  dialogs.DuringImport = [this] {
    WriteTableHere("lesson.dat", Numbered(5, 2, "l"));
    return std::optional<std::string>("lesson.dat");
  };
  Click("IImportFile");
  EXPECT_EQ(window->StatusText(), "lesson.dat");
  EXPECT_EQ(Column(0), (std::vector<QString>{"l5", "l6"}));

  Click("IExportFile");
  ASSERT_EQ(dialogs.Exported.size(), 1u);
  EXPECT_TRUE(SameStoredEntries(dialogs.Exported[0], Numbered(5, 2, "l")));
  // The proposed file takes the table's name with the extension .csv and starts in the user's home
  // folder, not in the program's.
  EXPECT_EQ(dialogs.ExportStarts[0], QDir::homePath().toStdString() / fs::path("lesson.csv"));
}

TEST_F(MainWindowTest, PrintNeedsEntriesAndAFailureLeavesItsReasonOnScreen) {
  WriteTableHere("words.dat", Numbered(1, 3, "w"));
  Window();
  EXPECT_FALSE(Enabled("IPrintTable"));
  EXPECT_TRUE(Enabled("IPrintSettings"));
  EXPECT_TRUE(Enabled("IPrinterSetup"));
  Click("IPrintSettings");
  Click("IPrinterSetup");
  EXPECT_EQ(dialogs.PrintSettingsRuns, 1);
  EXPECT_EQ(dialogs.PrinterSetups, 1);

  Click("ILanguage");
  EXPECT_TRUE(Enabled("IPrintTable"));
  EXPECT_EQ(window->findChild<QAction*>("IPrintTable")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  dialogs.PrintTo = home / "words.pdf";
  // Without a table the command only informs. That no PDF file exists afterwards shows that
  // printing had not begun.
  Click("IPrintTable");
  EXPECT_EQ(messages.Informations, std::vector<QString>{Text(TextId::InfoNoTable)});
  EXPECT_FALSE(fs::exists(dialogs.PrintTo));

  dialogs.Tables = {"words.dat"};
  Click("ITable");
  Click("IPrintTable");
  // The job, and with it the document, is named after the table; the progress window is gone.
  EXPECT_EQ(PdfInfo(dialogs.PrintTo, "Title"), "Nalo (words.dat) page(s) 1ff");
  EXPECT_EQ(window->findChild<PrintProgress*>(), nullptr);
  // Once printing went to a PDF file, the next print offers the table's name in that file's folder.
  dialogs.Tables = {"other.dat"};
  WriteTableHere("other.dat", Numbered(1, 1, "o"));
  Click("ITable");
  dialogs.PrintTo.clear();
  Click("IPrintTable");
  EXPECT_EQ(dialogs.OfferedPdfFiles.back(), QString::fromStdString((home / "other.pdf").string()));
  dialogs.Tables = {"words.dat"};
  Click("ITable");

  // The folder "none" doesn't exist, so the file can't be made. Unlike after a success, the
  // progress window stays open and shows the reason until the user closes it.
  dialogs.PrintTo = home / "none" / "words.pdf";
  Click("IPrintTable");
  auto* progress = window->findChild<PrintProgress*>();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(progress->StateLabel->text(), PathMessage(TextId::ErrorFileNotWritten, dialogs.PrintTo));
  EXPECT_EQ(progress->windowTitle(), Text(TextId::PrintStateFailedTitle) + " (Nalo)");
  progress->close();
  // Closing leaves the window to be deleted later, which Qt does from the event loop. None runs
  // here, so the pending deletion is carried out explicitly before looking again.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window->findChild<PrintProgress*>(), nullptr);
}

TEST_F(MainWindowTest, ASavedEntryListOpensAsTheSameEntriesSortedByIdentifier) {
  WriteTableHere("words.dat", {MakeEntry(3, {"c"}), MakeEntry(1, {"b"}), MakeEntry(2, {"a"})});
  WriteTableHere("other.dat", Numbered(7, 1, "o"));
  Window();
  Click("ILanguage");
  dialogs.Tables = {"words.dat", "other.dat"};
  Click("ITable");
  window->SortByColumn(kSortLanguage1);
  const fs::path list = home / "lesson.lst";
  // One answer per command: the place to save, the same file to open, and then a file that doesn't
  // exist.
  files.Answers = {list, list, home / "missing.lst"};
  Click("ISaveEntryList");
  EXPECT_EQ(files.Starts.back(), Folder(english, german) / "words.lst");  // the table's name is offered
  EXPECT_EQ(files.Filters.back(), Text(TextId::EntryListFileType) + " (*.lst)");

  Click("ITable");
  Click("IOpenEntryList");
  EXPECT_EQ(files.Starts.back(), Folder(english, german));
  // Identifiers 1, 2 and 3 give b, a, c. That is neither the order in the table, c, b, a, nor the
  // one by language 1 in which the list was saved, so the sorting is seen to happen on opening.
  EXPECT_EQ(Column(0), (std::vector<QString>{"b", "a", "c"}));
  EXPECT_TRUE(window->View().MixedView);
  EXPECT_EQ(window->List->ItemIndex, -1);
  EXPECT_TRUE(messages.Errors.empty());

  Click("IOpenEntryList");
  EXPECT_EQ(messages.Errors, std::vector{PathMessage(TextId::ErrorEntryListNotRead, home / "missing.lst")});
  // Opening closes the view before the list is read, so a failure leaves an empty view.
  EXPECT_EQ(window->List->RowCount(), 0);
}

TEST_F(MainWindowTest, AnExportedTableImportsIntoAFreshProgramFolderUnderNewLanguageNamesOnce) {
  // Two settings that differ from the defaults, one for each language, to show that languages
  // travel with their settings and not just their names.
  english.Alphabet = "zyx";
  german.FontSize = 14;
  WriteTableHere("words.dat", Numbered(1, 3, "w"));
  Window();
  Click("ILanguage");
  dialogs.Tables = {"words.dat"};
  Click("ITable");
  // With the first filter the chosen name gets the extension of exchange files; a file that this gives another
  // name is replaced only after asking. With another filter the name stays.
  const fs::path file = home / "lesson.nalox";
  // For the three exports: lesson.txt becomes lesson.nalox; lesson becomes the same name, which
  // now exists and leads to the question; copy.txt keeps its name because the second filter is
  // selected by then.
  files.Answers = {home / "lesson.txt", home / "lesson", home / "copy.txt"};
  Click("IExport");
  EXPECT_EQ(files.Filters.back(), "Exchange files (*.nalox);;All files (*)");
  EXPECT_EQ(files.Starts.back(), QDir::homePath().toStdString() / fs::path("words.nalox"));
  EXPECT_EQ(messages.Informations, std::vector{Text(TextId::InfoExported) + "\r\n" + Text(TextId::InfoExportedFile) +
                                               "\r\n(" + QString::fromStdString(file.string()) + ")"});
  Click("IExport");
  EXPECT_EQ(files.Starts.back(), home / "words.nalox");  // in the folder last chosen
  EXPECT_EQ(messages.Questions, std::vector{PathMessage(TextId::ConfirmReplaceExportFile, file)});
  EXPECT_EQ(messages.Informations.size(), 1u);  // No: nothing written
  files.SelectedFilter = 1;
  Click("IExport");
  EXPECT_TRUE(fs::exists(home / "copy.txt"));
  EXPECT_FALSE(fs::exists(home / "lesson.txt"));

  // A second program with its own folder, state and doubles, which knows none of the languages.
  // The window is declared last and is therefore destroyed before what it refers to.
  test::TempFolder otherHome;
  fs::create_directories(otherHome / "lang");
  fs::copy_file(home / "lang/en.txt", otherHome / "lang/en.txt");
  ClockSeededRandom otherRandom(5);
  ProgramState other(otherHome.Path(), otherRandom);
  ScriptedMessages otherMessages;
  ScriptedDialogs otherDialogs;
  ScriptedFiles otherFiles;
  MainWindow otherWindow(other, otherMessages, otherDialogs, ProgramArguments({}), MainOptions{{}, false, &otherFiles});
  ASSERT_TRUE(otherWindow.Start());
  // The files for the four imports below: the exported one twice, the copy under a foreign
  // extension, and an interface file that is no exchange file.
  otherFiles.Answers = {file, file, home / "copy.txt", otherHome / "lang/en.txt"};
  // What the user enters in the import dialog: the two language names and the table's name.
  // Neither language exists here, so both are created, and with them the pair.
  otherDialogs.ImportNames = {{"Englisch", "Deutsch", "lesson"}};
  otherWindow.findChild<QAction*>("IImport")->trigger();
  EXPECT_TRUE(otherMessages.Errors.empty());
  const LanguageRegistry& reg = other.Languages;
  ASSERT_TRUE(reg.HasPair());
  EXPECT_EQ(reg.Language1->Alphabet, "zyx");
  EXPECT_EQ(reg.Language2->FontSize, 14);
  EXPECT_TRUE(fs::exists(otherHome / "langs/Englisch.dat") && fs::exists(otherHome / "langs/Deutsch.dat"));
  const fs::path table = otherHome / "data/Englisch/Deutsch/lesson.dat";
  EXPECT_EQ(otherWindow.View().TablePath, table);
  EXPECT_EQ(otherWindow.StatusText(), "lesson.dat");
  ASSERT_EQ(otherWindow.List->RowCount(), 3);
  EXPECT_EQ(otherWindow.List->CellText(2, 0), "w3");

  // The same file under the same name: the table is refused with its path and the dialog stays for other names.
  otherDialogs.ImportNames = {{"Englisch", "Deutsch", "LESSON"}};
  otherWindow.findChild<QAction*>("IImport")->trigger();
  EXPECT_EQ(otherMessages.Errors,
            std::vector{PathMessage(TextId::ErrorTableExists, table.parent_path() / "LESSON.dat")});
  EXPECT_EQ(otherWindow.List->RowCount(), 0);
  EXPECT_EQ(reg.Count(), 2u);
  // A table imports from the file written with another filter too; a file that is no exchange file is refused.
  otherDialogs.ImportNames = {{"Englisch", "Deutsch", "copy"}};
  otherWindow.findChild<QAction*>("IImport")->trigger();
  EXPECT_EQ(otherWindow.List->RowCount(), 3);
  otherWindow.findChild<QAction*>("IImport")->trigger();
  EXPECT_EQ(otherMessages.Errors.back(), PathMessage(TextId::ErrorNotAnExchangeFile, otherHome / "lang/en.txt"));
  // The file is refused before the open view is closed, so its three rows remain.
  EXPECT_EQ(otherWindow.List->RowCount(), 3);
}

TEST_F(MainWindowTest, TheImportDialogShowsTheFilesNamesAndStaysOpenUntilTheNamesCanBeUsed) {
  fs::create_directories(home / "doc_en");
  for (const char* page : {"index.htm", "dimptable.htm"}) WriteBytes(home / "doc_en" / page, "");
  const fs::path file = home / "lesson 2.nalox";
  // Writing an exchange file needs a pair. It is cleared again so that the window starts without
  // one, as in the other tests.
  SetPair(english, german);
  ASSERT_TRUE(WriteExchange(state.Languages, file, Numbered(1, 2, "w")));
  state.Languages.ClearPair();
  Window();
  Click("ILanguage");
  files.Answers = {file};
  dialogs.Import = [this](const ExchangeImport& import, const ImportRun& run) {
    // Has to be set up before the dialog opens, because RunImportTable blocks until the dialog
    // closes. The lambda runs from the dialog's own event loop and acts as the user.
    WhenModal([this](QWidget* dialog) {
      auto* form = qobject_cast<ImportTableDialog*>(dialog);
      ASSERT_NE(form, nullptr);
      EXPECT_EQ(form->windowTitle(), Text(TextId::ImportTableTitle));
      EXPECT_EQ(form->Found1Label->text(), "English");
      EXPECT_EQ(form->Found2Label->text(), "German");
      EXPECT_EQ(form->Language1Combo->currentText(), "English");
      EXPECT_EQ(form->Language2Combo->count(), 3);
      EXPECT_EQ(form->TableNameEdit->text(), "lesson 2.dat");

      // The same language as the first but for the case, so OK is refused and the dialog stays
      // open. The corrected table name is shown in the field all the same.
      form->Language2Combo->setEditText("ENGLISH");
      form->TableNameEdit->setText("lesson?2");
      form->OkButton->click();
      EXPECT_EQ(messages.Informations, std::vector{Text(TextId::InfoSameLanguageTwice)});
      EXPECT_EQ(form->TableNameEdit->text(), "lesson_2");  // made safe where the user sees it
      EXPECT_TRUE(form->isVisible());

      // A language that doesn't exist yet has to be confirmed. No answer is queued, which counts
      // as No, and the dialog waits for another attempt.
      form->Language2Combo->setEditText("Spanish");
      form->OkButton->click();  // No to the new language: nothing happens
      EXPECT_EQ(messages.Questions.size(), 1u);
      EXPECT_TRUE(form->isVisible());
      QTest::keyClick(form->TableNameEdit, Qt::Key_F1);
      // Now the question for the new language gets a Yes, and Return acts as the OK button, which
      // ends the dialog and lets the import run.
      messages.Answers = {kResultYes};
      QTest::keyClick(form->TableNameEdit, Qt::Key_Return);
    });
    RunImportTable(state, import, run, window.get(), &messages);
  };
  Click("IImport");
  ASSERT_EQ(messages.Opened.size(), 1u);
  EXPECT_TRUE(messages.Opened[0].toLocalFile().endsWith("doc_en/dimptable.htm"));
  EXPECT_EQ(state.Languages.Language2->Name, "Spanish");
  EXPECT_EQ(window->View().TablePath, home / "data/English/Spanish/lesson_2.dat");
  EXPECT_EQ(window->List->RowCount(), 2);
}

// ---- Entry transfer ----

class TransferCommandsTest : public MainWindowTest {
 protected:
  // The window with the pair (English, German) and the table open.
  void OpenTable(const std::string& name) {
    // Creates the window and chooses the pair only where that hasn't been done, so a test can
    // change tables, or the pair, without losing the window's state.
    if (!window) Window();
    if (!state.Languages.HasPair()) Click("ILanguage");
    dialogs.Tables = {name};
    Click("ITable");
  }
  Entries Stored(const fs::path& path) {
    Entries list;
    EXPECT_TRUE(ReadTable(state.Languages, path, list).ok) << path;
    return list;
  }
  // The first row whose first column shows text.
  int RowOf(const QString& text) {
    // Gives -1 when no row matches. Passed on to SetItemIndex that means no selection, so a wrong
    // text shows up as a missing selection rather than as another row.
    const std::vector<QString> column = Column(0);
    const auto found = std::find(column.begin(), column.end(), text);
    return found == column.end() ? -1 : static_cast<int>(found - column.begin());
  }
  // Needs a selected row. The reference goes to the view's own entry, so its address can be
  // compared with the entry marked for a merge.
  const Entry& SelectedEntry() { return *window->List->Row(window->List->ItemIndex)->Entry; }
  static QClipboard& Clipboard() { return *QGuiApplication::clipboard(); }
};

TEST_F(TransferCommandsTest, CopyThenPasteGivesANewIdentifierAndTheItemLandsOnTheSidesOfEachPair) {
  WriteTableHere("words.dat", {MakeEntry(1, {"house"}, {"Haus"})});
  // The same pair the other way round, with a table of its own.
  WriteTableIn(german, english, "andere.dat", {});
  OpenTable("words.dat");
  window->List->SetItemIndex(0);
  Click("ICopyItem");
  // The item names its languages in lower case and gives the number of lines before each group:
  // one for house, one for Haus, none for the last two. The identifier {1, 7, -1} is written in
  // hexadecimal, -1 as FFFFFFFF in two's complement.
  EXPECT_EQ(
      Clipboard().text(),
      "NALOWTABLE\r\n1\r\nenglish\r\ngerman\r\n00000001-00000007-FFFFFFFF\r\n1\r\nhouse\r\n1\r\nHaus\r\n0\r\n0\r\n");
  Click("IPasteItem");
  EXPECT_TRUE(messages.Errors.empty());
  ASSERT_EQ(Column(0), (std::vector<QString>{"house", "house"}));
  EXPECT_NE(Column(2)[0], Column(2)[1]);
  // The order of two equal texts is not fixed, so the expected identifier is whichever of the two
  // is not the original's: the pasted entry is the selected one.
  EXPECT_EQ(window->List->CellText(window->List->ItemIndex, 2),
            Column(2)[0] == "00000001-00000007-FFFFFFFF" ? Column(2)[1] : Column(2)[0]);

  // The pair is now German first. The item carries the names of its languages, so Haus goes to the
  // first side although it was second when copied.
  dialogs.Pair1 = &german;
  dialogs.Pair2 = &english;
  Click("ILanguage");
  OpenTable("andere.dat");
  Click("IPasteItem");
  EXPECT_EQ(Column(0), std::vector<QString>{"Haus"});
  EXPECT_EQ(Column(1), std::vector<QString>{"house"});
}

// Japanese and Arabic, both Unicode: the list shows their scripts, each in its direction, and an entry goes to
// the clipboard and back as the UTF-8 that every other program reads.
TEST_F(TransferCommandsTest, AnEntryOfAnyScriptIsListedInItsDirectionAndTravelsAsUtf8) {
  // Both languages have to be Unicode before the table is written, since neither text fits into a
  // single-byte code page for Western languages.
  for (Language* lang : {&english, &german}) lang->ConvertToUnicode();
  english.Locale = "ja";
  german.Locale = "ar";
  const char* dog = "\xE7\x8A\xAC";               // 犬
  const char* kalb = "\xD9\x83\xD9\x84\xD8\xA8";  // كلب
  WriteTableHere("words.dat", {MakeEntry(1, {dog}, {kalb})});
  OpenTable("words.dat");
  EntryListWidget* lv = window->List;
  EXPECT_EQ(lv->CellText(0, 0), QString::fromUtf8(dog));
  EXPECT_EQ(lv->CellText(0, 1), QString::fromUtf8(kalb));
  // The direction follows from the locale set above, ja or ar.
  EXPECT_EQ(lv->ColumnDirection(0), Qt::LeftToRight);
  EXPECT_EQ(lv->ColumnDirection(1), Qt::RightToLeft);

  lv->SetItemIndex(0);
  Click("ICopyItem");
  EXPECT_EQ(Clipboard().text(),
            QString::fromUtf8("NALOWTABLE\r\n1\r\nenglish\r\ngerman\r\n00000001-00000007-FFFFFFFF\r\n1\r\n") +
                QString::fromUtf8(dog) + "\r\n1\r\n" + QString::fromUtf8(kalb) + "\r\n0\r\n0\r\n");
  Click("IPasteItem");
  EXPECT_TRUE(messages.Errors.empty());
  EXPECT_EQ(Column(0), (std::vector<QString>{QString::fromUtf8(dog), QString::fromUtf8(dog)}));
  EXPECT_EQ(Column(1), (std::vector<QString>{QString::fromUtf8(kalb), QString::fromUtf8(kalb)}));
}

TEST_F(TransferCommandsTest, TheDesktopsKeysActInTheListButLeaveOtherWindowsAlone) {
  WriteTableHere("words.dat", {MakeEntry(1, {"house"}, {"Haus"}), MakeEntry(2, {"tree"}, {"Baum"})});
  OpenTable("words.dat");
  for (const auto& [name, key] :
       {std::pair{"ICutItem", Qt::Key_X}, {"ICopyItem", Qt::Key_C}, {"IPasteItem", Qt::Key_V}})
    EXPECT_EQ(window->findChild<QAction*>(name)->shortcut(), QKeySequence(Qt::CTRL | key)) << name;
  window->show();
  window->activateWindow();
  // Qt delivers shortcuts to the active window, so the key presses below would be lost before the
  // window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->List->setFocus();
  window->List->SetItemIndex(0);
  QTest::keyClick(window->List, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Column(0), std::vector<QString>{"tree"});
  QTest::keyClick(window->List, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window->List->RowCount(), 2);
  EXPECT_GE(RowOf("house"), 0);

  // Delete deletes the selected entry after the question, as F6 does.
  window->List->SetItemIndex(RowOf("tree"));
  messages.Answers = {kResultYes};
  QTest::keyClick(window->List, Qt::Key_Delete);
  EXPECT_EQ(messages.Questions.back(), Text(TextId::ConfirmDeleteEntry));
  EXPECT_EQ(Column(0), std::vector<QString>{"house"});

  // Another window of the same program, with the focus in a button. Its Ctrl+V must not paste into
  // the list behind it.
  QWidget other;
  auto* button = new QPushButton("x", &other);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  button->setFocus();
  QTest::keyClick(button, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window->List->RowCount(), 1);
}

TEST_F(TransferCommandsTest, ARefusedItemAddsNothingAndSaysWhy) {
  WriteTableHere("words.dat", Numbered(1, 1, "w"));
  OpenTable("words.dat");
  const struct {
    QString text;
    QString message;
  } cases[] = {
      {"house", Text(TextId::ErrorNotAnItem)},
      {QString::fromUtf8("NALOWTABLE\r\n1\r\nenglish\r\ngerman\r\n\r\n1\r\n\u0416uk\r\n1\r\nx\r\n0\r\n0\r\n"),
       Text(TextId::ErrorItemCharacter) + QString::fromUtf8("\r\n(U+0416 \u0416)")},
  };
  for (const auto& c : cases) {
    messages.Errors.clear();
    Clipboard().setText(c.text);
    Click("IPasteItem");
    EXPECT_EQ(messages.Errors, std::vector<QString>{c.message});
    EXPECT_EQ(window->List->RowCount(), 1);
  }
}

TEST_F(TransferCommandsTest, ItemFilesTravelThroughTheFileDialogsAndFailuresNameThePath) {
  WriteTableHere("words.dat", {MakeEntry(1, {"house"}, {"Haus"})});
  OpenTable("words.dat");
  window->List->SetItemIndex(0);
  const fs::path item = home / "house.txt";
  // The export writes the file and the import reads the same one back, which gives a second entry
  // with the same text.
  files.Answers = {item, item};
  Click("IExportItem");
  Click("IImportItem");
  EXPECT_EQ(Column(0), (std::vector<QString>{"house", "house"}));
  EXPECT_EQ(files.Filters,
            (std::vector<QString>{Text(TextId::ItemFileType) + " (*.txt)", Text(TextId::ItemFileType) + " (*.txt)"}));
  EXPECT_EQ(files.Starts.back(), home.Path());  // where the export went

  // A folder can be neither written nor read as a file, so one path makes both directions fail.
  const fs::path folder = home / "folder.txt";
  fs::create_directory(folder);
  files.Answers = {folder, folder};
  Click("IExportItem");
  Click("IImportItem");
  EXPECT_EQ(messages.Errors, (std::vector<QString>{PathMessage(TextId::ErrorFileNotWritten, folder),
                                                   PathMessage(TextId::ErrorItemFileNotRead, folder)}));
  EXPECT_EQ(window->List->RowCount(), 2);
}

TEST_F(TransferCommandsTest, AMixedViewMovesOutOfTheFileAtOnceAndOpensAnEntrysTable) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 3, "w"));
  const fs::path other = WriteTableHere("other.dat", {});
  OpenTable("words.dat");
  dialogs.FindID = {2, 7, -2};
  Click("IFindID");
  window->List->SetItemIndex(0);
  EXPECT_TRUE(Enabled("IOpenEntryFile"));
  dialogs.Tables = {"words.dat"};
  // The entry already lives in words.dat, so moving it there is refused. The dialog preselects
  // another table, since the entry's own would be no useful proposal.
  Click("IMoveEntry");
  EXPECT_EQ(messages.Errors, std::vector<QString>{Text(TextId::RefusedSameTable)});
  EXPECT_EQ(dialogs.Preselected.back(), "other.dat");  // not the entry's own table

  // A target that can't be written: the entry stays where it is, and so does the selection.
  fs::permissions(other, fs::perms::owner_read | fs::perms::group_read);
  dialogs.Tables = {"other.dat"};
  Click("IMoveEntry");
  EXPECT_EQ(messages.Errors.back(), PathMessage(TextId::ErrorFileNotWritten, other));
  EXPECT_EQ(window->List->ItemIndex, 0);
  EXPECT_EQ(Stored(words).size(), 3u);

  fs::permissions(other, fs::perms::owner_read | fs::perms::owner_write);
  dialogs.Tables = {"other.dat"};
  Click("IMoveEntry");
  EXPECT_EQ(window->List->RowCount(), 0);
  // Both files are read while the window is still open: a move out of a mixed view is written at
  // once. The moved entry keeps its identifier, with -2 as FFFFFFFE.
  const Entries left = Stored(words);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[1].Expressions1(), TextList{"w3"});
  const Entries moved = Stored(other);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].EntryIDText(), "00000002-00000007-FFFFFFFE");

  dialogs.FindID = {3, 7, -3};
  Click("IFindID");
  window->List->SetItemIndex(0);
  Click("IOpenEntryFile");
  EXPECT_FALSE(window->View().MixedView);
  EXPECT_EQ(Column(0), (std::vector<QString>{"w1", "w3"}));
  EXPECT_EQ(window->StatusText(), "words.dat");
}

// In every sort order, also one in which the waiting entry has no row, the entry chosen second receives the
// lines of the first, which goes.
TEST_F(TransferCommandsTest, MergeAIntoBInEverySortOrder) {
  for (const int column : {kSortLanguage1, kSortLanguage2, kSortID}) {
    // Written again for each sort order, because each round ends with one entry less. Entry 1 has
    // no text in the second language and so loses its row while the list is sorted by it.
    const fs::path words = WriteTableHere(
        "words.dat", {MakeEntry(1, {"a", "b"}, {}), MakeEntry(2, {"b", "c"}, {"y"}), MakeEntry(3, {"z"}, {"z2"})});
    OpenTable("words.dat");
    messages.Questions.clear();
    window->SortByColumn(kSortLanguage1);
    window->List->SetItemIndex(RowOf("a"));
    Click("IMerge");
    EXPECT_EQ(window->List->MarkedEntry, &SelectedEntry());  // its rows are drawn marked
    EXPECT_EQ(window->StatusText(), Text(TextId::StatusMergeBegun));
    EXPECT_TRUE(Enabled("IAbortMerge"));
    EXPECT_FALSE(Enabled("IMerge"));
    // Sorting rebuilds the rows and restores the selection. That must not count as the user
    // choosing the second entry, or the question would come up by itself.
    window->SortByColumn(column);  // the program's own rebuild asks nothing
    EXPECT_TRUE(messages.Questions.empty()) << column;
    EXPECT_TRUE(Enabled("IAbortMerge")) << column;

    messages.Answers = {kResultYes};
    // Selecting the second entry is what asks the question. By language 2 it is row 0, since y
    // comes before z2 and entry 1 has no row. By language 1 its row "c" is used, because "b"
    // belongs to both entries.
    window->List->SetItemIndex(column == kSortLanguage2 ? 0 : RowOf(column == kSortID ? "b; c" : "c"));
    // The question names both entries.
    EXPECT_EQ(messages.Questions,
              std::vector<QString>{Text(TextId::ConfirmMerge) + "\r\n\r\n" + Text(TextId::MergeMarkedEntry) +
                                   " a; b\r\n" + Text(TextId::MergeSelectedEntry) + " b; c \u2013 y"})
        << column;
    EXPECT_EQ(window->List->MarkedEntry, nullptr);
    ASSERT_EQ(window->View().ViewEntries.size(), 2u) << column;
    // The receiving entry keeps its own lines in front and gets what it lacks: b is in both and is
    // not repeated, a is added at the end.
    EXPECT_EQ(SelectedEntry().Expressions1(), (TextList{"b", "c", "a"})) << column;
    EXPECT_EQ(window->List->ItemIndex, window->View().Rows.RowOfEntry(&SelectedEntry()));
    EXPECT_FALSE(Enabled("IAbortMerge"));
    Click("ICloseTable");
    const Entries stored = Stored(words);
    ASSERT_EQ(stored.size(), 2u) << column;
    EXPECT_EQ(stored[0].Expressions1(), (TextList{"b", "c", "a"})) << column;
    EXPECT_EQ(stored[1].Expressions1(), TextList{"z"}) << column;
  }
}

TEST_F(TransferCommandsTest, DownAfterMergeAsksAtOnceAndClosingTheViewEndsMergeMode) {
  WriteTableHere("words.dat", Numbered(1, 3, "w"));
  OpenTable("words.dat");
  EntryListWidget* lv = window->List;
  lv->SetItemIndex(0);
  Click("IMerge");
  // Moving the selection by key counts as choosing the second entry, just as a click does. No
  // answer is queued, so the question is declined.
  QTest::keyClick(lv, Qt::Key_Down);
  ASSERT_EQ(messages.Questions.size(), 1u);
  EXPECT_TRUE(messages.Questions[0].startsWith(Text(TextId::ConfirmMerge)));
  EXPECT_EQ(lv->RowCount(), 3);  // No: nothing merged, and merge mode is over
  EXPECT_TRUE(Enabled("IMerge"));
  EXPECT_EQ(window->StatusText(), "words.dat");
  // Merge mode ended with the declined question, so the next move of the selection asks nothing
  // and the count stays at 1.
  QTest::keyClick(lv, Qt::Key_Down);
  EXPECT_EQ(messages.Questions.size(), 1u);

  Click("IMerge");
  Click("IAbortMerge");
  EXPECT_EQ(window->StatusText(), Text(TextId::StatusMergeAborted));
  EXPECT_EQ(window->View().MergeSource, nullptr);
  Click("IMerge");
  Click("ICloseTable");
  EXPECT_EQ(window->View().MergeSource, nullptr);
  EXPECT_FALSE(Enabled("IAbortMerge"));
}

TEST(SingleInstance, ASecondStartAsksTheFirstToComeForwardAndEnds) {
  TempFolder folder;
  const QString socket = QString::fromStdString((folder / "socket").string());
  // What a crashed instance leaves: its lock file and its socket.
  WriteBytes(folder / "nalo.lock", "999999\nnalo\n" + QSysInfo::machineHostName().toStdString() + "\n");
  WriteBytes(folder / "socket", "");
  SingleInstance first(folder.Path(), socket);
  int activations = 0;
  ASSERT_TRUE(first.Acquire());
  first.OnActivate = [&activations](const ProgramArguments&) { ++activations; };

  SingleInstance second(folder.Path(), socket);
  EXPECT_FALSE(second.Acquire());
  // The request arrives through the socket, which needs the event loop. The loop waits up to half
  // a second but ends as soon as the request is there.
  for (int i = 0; i < 50 && activations == 0; ++i) QTest::qWait(10);
  EXPECT_EQ(activations, 1);

  // Nothing but the one request is taken.
  QLocalSocket other;
  other.connectToServer(socket);
  ASSERT_TRUE(other.waitForConnected(1000));
  other.write("quit\n");
  other.waitForBytesWritten(1000);
  // Nothing signals that a request was ignored, so the test leaves time in which a wrongly
  // accepted one would have counted.
  QTest::qWait(100);
  EXPECT_EQ(activations, 1);
}

TEST_F(MainWindowTest, ALaterStartHandsItsSwitchesToTheRunningProgramWhichActsOnThemAsItsOwnStartWould) {
  const fs::path verbs = WriteTableHere("verbs.dat", Numbered(1, 2, "v"));
  const fs::path words = WriteTableHere("words.dat", Numbered(5, 1, "w"));
  const QString socket = QString::fromStdString((home / "socket").string());
  // Made directly instead of by Window(), which passes no socket. This window has to listen for
  // later starts.
  window =
      std::make_unique<MainWindow>(state, messages, dialogs, ProgramArguments({"-1English", "-2German", "-fwords"}),
                                   MainOptions{socket, true, &files});
  ASSERT_TRUE(window->Start());
  window->List->SetItemIndex(0);
  // Leaves an unwritten change in words.dat. The later start switches to another table, which must
  // write it first.
  dialogs.Edit = [](Entry& entry) { entry.SetLines(EntryField::Expressions1, {"edited"}); };
  Click("IEditEntry");

  // Plays the second program on the same folder and socket. Acquire() fails, as the first holds
  // the lock, and hands over the switches on the way.
  SingleInstance later(home.Path(), socket);
  EXPECT_FALSE(later.Acquire(ProgramArguments({"-1English", "-2German", "-fverbs", "/t"})));
  EXPECT_TRUE(WaitFor([&] { return window->View().TablePath == verbs; }));
  EXPECT_EQ(Column(0), (std::vector<QString>{"v1", "v2"}));
  ASSERT_EQ(dialogs.TestViews.size(), 1u);
  EXPECT_EQ(dialogs.TestViews[0].TablePath, verbs);
  Entries stored;
  ASSERT_TRUE(ReadTable(state.Languages, words, stored).ok);
  EXPECT_EQ(stored[0].Expressions1(), TextList{"edited"});

  // A cancelled pair dialog leaves the running program as it was, where its own start would have ended.
  dialogs.Pair1 = nullptr;
  EXPECT_FALSE(SingleInstance(home.Path(), socket).Acquire(ProgramArguments({"/l"})));
  // The first window chose its pair by switches, so this is the first pair dialog of the test. It
  // is cancelled, and the open table has to stay.
  EXPECT_TRUE(WaitFor([&] { return dialogs.PairDialogs == 1; }));
  QTest::qWait(50);
  EXPECT_EQ(window->View().TablePath, verbs);
  EXPECT_TRUE(messages.Errors.empty());
}

TEST(SingleInstance, TheSocketLiesInAFolderOnlyItsUserMayEnter) {
  TempFolder folder;
  const fs::path runtime = folder / "runtime";
  const fs::path program = folder / "program";
  fs::create_directories(runtime);
  fs::create_directories(program);
  // The variable belongs to the whole process and is restored at the end. A null array means that
  // it was not set, as opposed to set but empty.
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  // Keeps only the bits for reading, writing and entering, so that others, such as set-group-ID
  // inherited from a parent folder, don't disturb the comparison.
  const auto mode = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };

  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
  fs::permissions(runtime, fs::perms::owner_all);
  EXPECT_EQ(fs::path(SingleInstance::DefaultSocketPath(program).toStdString()).parent_path(), runtime);
  // A runtime folder that others may enter is not used; neither is the shared temporary folder.
  fs::permissions(runtime, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_EQ(SingleInstance::PrivateFolder(program), program / "run");
  EXPECT_EQ(mode(program / "run"), fs::perms::owner_all);
  qunsetenv("XDG_RUNTIME_DIR");
  // The folder exists from the call above but is now open to everyone. Asking for the path again
  // has to close it, not merely find it.
  fs::permissions(program / "run", fs::perms::all);
  const QString path = SingleInstance::DefaultSocketPath(program);
  EXPECT_EQ(fs::path(path.toStdString()).parent_path(), program / "run");
  EXPECT_EQ(mode(program / "run"), fs::perms::owner_all);
  // One name per program folder, however the folder is written.
  EXPECT_EQ(fs::path(path.toStdString()).filename(),
            fs::path(SingleInstance::DefaultSocketPath(program / "." / "").toStdString()).filename());

  if (saved.isNull())
    qunsetenv("XDG_RUNTIME_DIR");
  else
    qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(SingleInstance, IdleAndSurplusConnectionsAreClosed) {
  TempFolder folder;
  const QString socket = QString::fromStdString((folder / "socket").string());
  SingleInstance first(folder.Path(), socket);
  // Short enough for a test, yet longer than the wait below, so the connections within the limit
  // are still open when they are counted first.
  first.IdleTimeout = std::chrono::milliseconds(300);
  ASSERT_TRUE(first.Acquire());
  std::vector<std::unique_ptr<QLocalSocket>> clients;
  // Twice as many as allowed. A client can connect before the server has looked at it, so
  // connecting succeeds for the surplus too, and they are closed after that.
  for (int i = 0; i < 2 * SingleInstance::kMaxConnections; ++i) {
    clients.push_back(std::make_unique<QLocalSocket>());
    clients.back()->connectToServer(socket);
    ASSERT_TRUE(clients.back()->waitForConnected(1000));
  }
  const auto connected = [&clients] {
    return std::count_if(clients.begin(), clients.end(),
                         [](const auto& client) { return client->state() == QLocalSocket::ConnectedState; });
  };
  QTest::qWait(100);
  EXPECT_EQ(connected(), SingleInstance::kMaxConnections);
  // Waits up to two seconds for the idle timeout of 300 ms. The clients send nothing, so each of
  // the remaining ones has to be closed.
  for (int i = 0; i < 200 && connected() > 0; ++i) QTest::qWait(10);
  EXPECT_EQ(connected(), 0);
}

// The language editor's command, with the real editor acting in place of the dialog.
class EditLanguagesCommandTest : public MainWindowTest {
 protected:
  // The editor's commands read, write and erase language files, so the three languages of the
  // fixture need files to start from.
  EditLanguagesCommandTest() {
    for (Language* lang : {&english, &german, &french}) EXPECT_TRUE(state.Languages.WriteLanguageFile(*lang));
  }

  // Opens the editor when the command asks for it, lets act work in it, and closes it with OK or Cancel.
  void UseEditor(std::function<void(LanguageEditor&)> act, bool ok) {
    dialogs.EditLanguagesAnswer = [this, act = std::move(act), ok] {
      LanguageEditor form(state, messages);
      form.show();
      form.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
      act(form);
      return ok;
    };
  }
  static void Select(LanguageEditor& form, const char* name) {
    form.LanguageCombo->setCurrentIndex(form.LanguageCombo->findText(QString::fromLatin1(name)));
  }
  // Moves the focus into the alphabet field and out again, which is how the editor takes a value
  // over and marks the selected language as changed. Without an alphabet the text stays, and the
  // language is marked all the same.
  static void LeaveAlphabet(LanguageEditor& form, const char* alphabet = nullptr) {
    form.AlphabetEdit->setFocus(Qt::TabFocusReason);
    if (alphabet) form.AlphabetEdit->setText(QString::fromLatin1(alphabet));
    form.LanguageCombo->setFocus(Qt::TabFocusReason);
  }
  void NewLanguage(LanguageEditor& form, const char* name) {
    // The name and the confirmation have to be queued before the click, since the editor asks for
    // both while the click is being handled.
    messages.Inputs = {QString::fromLatin1(name)};
    messages.Answers = {kResultYes};
    form.NewLanguageButton->click();
  }
  Language ReadLanguageFile(const char* file) {
    Language lang;
    EXPECT_TRUE(ReadFileWith(home / "langs" / file, [&lang](ByteReader& in) { return lang.ReadLanguage(in); })) << file;
    return lang;
  }
  // Expects the name in lower case and gives null if there is none. The pointer goes into the
  // registry, so it is looked up again after the languages have been read anew.
  Language* Find(const char* lowerName) {
    const int i = state.Languages.FindLanguage(lowerName);
    return i < 0 ? nullptr : &state.Languages.At(static_cast<std::size_t>(i));
  }
};

TEST_F(EditLanguagesCommandTest, OkWritesTheNewAndTheLeftLanguagesAndGoesOnAfterAFailure) {
  WriteTableHere("words.dat", Numbered(1, 2, "w"));
  // Only a language that the editor marks reaches its file; these in-memory values tell which did.
  english.Alphabet = "unmarked";
  french.Alphabet = "left";
  // A folder with something in it takes the place of the language's file, and a file can't replace
  // it. So saving German fails, while the languages after it can still be written.
  fs::remove(home / "langs/German.dat");
  test::WriteBytes(home / "langs/German.dat/blocks", "x");
  Window();
  Click("ILanguage");
  dialogs.Tables = {"words.dat"};
  Click("ITable");
  ASSERT_EQ(window->View().ViewEntries.size(), 2u);
  UseEditor(
      [this](LanguageEditor& form) {
        Select(form, "German");
        LeaveAlphabet(form);
        Select(form, "French");
        LeaveAlphabet(form);
        NewLanguage(form, "Dutch");
        LeaveAlphabet(form, "nl");
      },
      true);
  Click("IEditLanguage");
  // Marked, but English and German are as they were: the view of their pair stays.
  EXPECT_EQ(window->View().ViewEntries.size(), 2u);
  EXPECT_EQ(messages.Errors,
            std::vector<QString>{PathMessage(TextId::ErrorLanguageNotSaved, home / "langs/German.dat")});
  EXPECT_EQ(ReadLanguageFile("French.dat").Alphabet, "left");
  EXPECT_EQ(ReadLanguageFile("Dutch.dat").Alphabet, "nl");
  // English was changed in memory but never visited in the editor, so its file still has the
  // default alphabet.
  EXPECT_EQ(ReadLanguageFile("English.dat").Alphabet, std::string(kDefaultAlphabet));
  // The mark goes away with a successful write and stays after a failed one, so the change isn't
  // taken for saved.
  EXPECT_FALSE(french.Changed);
  EXPECT_TRUE(german.Changed);
  // The pair stays and its commands with it.
  EXPECT_EQ(state.Languages.Language1, &english);
  EXPECT_TRUE(Enabled("ITable"));
}

TEST_F(EditLanguagesCommandTest, CancelInBothDialogsLeavesTheViewThePairAndTheTitleAsTheyWere) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 2, "w"));
  std::vector<std::string> before;
  for (const char* file : {"English.dat", "German.dat", "French.dat"})
    before.push_back(ReadBytes(home / "langs" / file));
  Window();
  Click("ILanguage");
  dialogs.Tables = {"words.dat"};
  Click("ITable");
  window->List->SetItemIndex(0);
  dialogs.Edit = [](Entry& entry) { entry.SetLines(EntryField::Expressions1, {"edited"}); };
  Click("IEditEntry");
  const QString title = window->windowTitle();
  // What a cancelled dialog must leave alone: the title, the table, the edited but still open
  // view, the pair and its commands. It is used after three dialogs.
  const auto viewAsBefore = [&] {
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(window->View().TablePath, words);
    EXPECT_EQ(Column(0), (std::vector<QString>{"edited", "w2"}));
    EXPECT_EQ(state.Languages.Language1->Name, "English");
    EXPECT_EQ(state.Languages.Language2->Name, "German");
    EXPECT_TRUE(Enabled("IAddEntry"));
  };

  dialogs.Pair1 = nullptr;  // Cancel
  Click("ILanguage");
  viewAsBefore();
  dialogs.Pair1 = &english;  // OK on the same pair
  Click("ILanguage");
  viewAsBefore();

  UseEditor(
      [this](LanguageEditor& form) {
        // Changes each of the three languages and adds a fourth, so that Cancel has something to
        // take back for each.
        for (const char* name : {"English", "German", "French"}) {
          Select(form, name);
          LeaveAlphabet(form, "changed");
        }
        NewLanguage(form, "Dutch");
      },
      false);
  Click("IEditLanguage");
  viewAsBefore();
  std::vector<std::string> after;
  for (const char* file : {"English.dat", "German.dat", "French.dat"})
    after.push_back(ReadBytes(home / "langs" / file));
  EXPECT_EQ(after, before);
  EXPECT_FALSE(fs::exists(home / "langs/Dutch.dat"));
  // The languages were read again, and the pair found among them.
  ASSERT_EQ(state.Languages.Count(), 3u);
  EXPECT_EQ(Find("dutch"), nullptr);
  // Looked up by name rather than taken from the fixture, because Cancel reads the languages again
  // and the pair has to point to the new ones.
  EXPECT_EQ(state.Languages.Language2, Find("german"));
  EXPECT_EQ(Find("german")->Alphabet, std::string(kDefaultAlphabet));
  // The edit was written before the editor opened.
  Entries stored;
  ASSERT_TRUE(ReadTable(state.Languages, words, stored).ok);
  EXPECT_EQ(stored[0].Expressions1(), TextList{"edited"});

  // OK with a language of the pair changed closes the view; the pair stays.
  UseEditor([](LanguageEditor& form) { LeaveAlphabet(form, "changed"); }, true);
  Click("IEditLanguage");
  EXPECT_TRUE(window->View().ViewEntries.empty());
  EXPECT_EQ(state.Languages.Language1, Find("english"));
  EXPECT_TRUE(Enabled("ITable"));
  // OK on another pair closes the view too.
  dialogs.Tables = {"words.dat"};
  Click("ITable");
  ASSERT_EQ(window->View().ViewEntries.size(), 2u);
  dialogs.Pair1 = Find("french");
  dialogs.Pair2 = Find("german");
  Click("ILanguage");
  EXPECT_TRUE(window->View().ViewEntries.empty());
  EXPECT_EQ(state.Languages.Language1, Find("french"));
}

TEST_F(EditLanguagesCommandTest, AnErasedPairLanguageStaysErasedWithItsTablesWhenCancelled) {
  const fs::path table = WriteTableHere("words.dat", Numbered(1, 2, "w"));
  Window();
  Click("ILanguage");
  // An open view of the pair closes without writing its table back.
  dialogs.Tables = {"words.dat"};
  Click("ITable");
  UseEditor(
      [this](LanguageEditor& form) {
        Select(form, "German");
        messages.Answers = {kResultYes};
        form.EraseLanguageButton->click();
        // Checked while the editor is still open: erasing takes effect at once, and the pair must
        // not keep a pointer to a language that is gone.
        EXPECT_EQ(state.Languages.Language1, &english);
        EXPECT_EQ(state.Languages.Language2, nullptr);
      },
      false);
  Click("IEditLanguage");
  EXPECT_TRUE(window->View().ViewEntries.empty());
  // Erasing isn't taken back by Cancel. The view was open on this table, so writing it on closing
  // would bring the erased file back.
  EXPECT_FALSE(fs::exists(table));
  EXPECT_FALSE(fs::exists(home / "data/German"));
  EXPECT_FALSE(fs::exists(home / "langs/German.dat"));
  EXPECT_EQ(Find("german"), nullptr);
  EXPECT_EQ(state.Languages.Count(), 2u);
  EXPECT_FALSE(state.Languages.HasPair());
  EXPECT_FALSE(Enabled("ITable"));
}

// nalo-tool reads the lock that the program takes with QLockFile, without Qt.
TEST(SingleInstance, TheEngineSeesTheLockOfARunningProgramAndNotAStaleOne) {
  TempFolder folder;
  // A name with the process number, so that test programs running side by side don't meet on one
  // socket.
  const QString name = QStringLiteral("nalo-lock-test-%1").arg(QCoreApplication::applicationPid());
  WriteBytes(folder / kProgramLockFile, "999999\nnalo\n" + QSysInfo::machineHostName().toStdString() + "\n");
  EXPECT_FALSE(ProgramHoldsFolder(folder.Path()));
  {
    // The inner block ends the instance, and its destructor releases the lock before the last
    // check.
    SingleInstance running(folder.Path(), name);
    ASSERT_TRUE(running.Acquire());
    EXPECT_TRUE(ProgramHoldsFolder(folder.Path()));
  }
  EXPECT_FALSE(ProgramHoldsFolder(folder.Path()));
}

}  // namespace
}  // namespace nalo::test
