// SPDX-License-Identifier: GPL-3.0-or-later
// Every control that takes the focus has a name that a screen reader can say: its own caption, a label that
// names it as its buddy, or an accessible name.

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <functional>
#include <memory>

#include "SelectionFixture.h"
#include "core/data/EntrySource.h"
#include "gui/entries/CharacterMap.h"
#include "gui/entries/ColumnWidthsDialog.h"
#include "gui/entries/EntryEditor.h"
#include "gui/entries/FindByIdDialog.h"
#include "gui/languages/LanguageEditor.h"
#include "gui/languages/LanguagePairDialog.h"
#include "gui/main/AboutDialog.h"
#include "gui/main/EntryListAccessible.h"
#include "gui/main/FirstRunDialog.h"
#include "gui/main/MainDialogs.h"
#include "gui/main/MainWindow.h"
#include "gui/printing/PrintSettingsDialog.h"
#include "gui/review/ReviewSettingsDialog.h"
#include "gui/search/FindDialog.h"
#include "gui/search/SearchTarget.h"
#include "gui/tables/TableChoiceDialog.h"
#include "gui/tables/TableListDialog.h"
#include "gui/training/EntrySourceDialog.h"
#include "gui/training/ShowSettingsDialog.h"
#include "gui/training/TestSettingsDialog.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;

// The focusable controls of window that a screen reader would announce without a name, as "Class objectName".
QStringList UnnamedControls(QWidget& window) {
  // The window has to be shown before its controls are looked at: isVisible() is false for the
  // children of a hidden window, so the loop would skip them all and the result would be empty for
  // the wrong reason.
  window.show();
  QApplication::processEvents();
  QStringList unnamed;
  for (QWidget* control : window.findChildren<QWidget*>()) {
    // Only what is visible as the window opens is judged. A control that is hidden at that moment,
    // for instance on a page that isn't in front, is passed over and not reported.
    if (control->focusPolicy() == Qt::NoFocus || !control->isVisible()) continue;
    // The field inside a spin box or a combo box is read as part of its box.
    if (qobject_cast<QAbstractSpinBox*>(control->parent()) || qobject_cast<QComboBox*>(control->parent())) continue;
    // The name is asked of the accessible interface, not of the widget, because that is where Qt
    // combines captions, buddies and accessible names. A control without an interface is not
    // reported, and a name made only of blanks counts as none.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    if (face && face->text(QAccessible::Name).trimmed().isEmpty())
      unnamed << QString("%1 %2").arg(control->metaObject()->className(), control->objectName());
  }
  return unnamed;
}

// The least that FindDialog can be built with: a target that agrees to be emptied, drops each hit
// and counts none. The test below runs no search.
class NoHits : public SearchTarget {
 public:
  bool EmptyForHits() override { return true; }
  void AddHit(const Entry&) override {}
  int HitCount() const override { return 0; }
  void ShowHits() override {}
};

// Holds what the constructors of the windows take besides the inherited state and messages. As
// members these objects outlive each window, which the test destroys at the end of its turn in the
// loop.
class AccessibleNamesTest : public SelectionFixture {
 protected:
  AccessibleNamesTest() : working(state.Sources()) {
    // Done before the test builds its first window, since UnnamedControls reads the names through
    // QAccessible.
    InstallEntryListAccessibility();
    fs::create_directories(home / "lang");
    // copy_file without options throws when the target exists or the source is missing, so home
    // must not hold these files yet.
    for (const char* file : {"en.txt", "de.txt"})
      fs::copy_file(fs::path(NALO_TEST_DATA) / "../../share/lang" / file, home / "lang" / file);
    // A constructor can't use ASSERT_TRUE, which returns from the function with a value, so a
    // failed load is recorded and the test still runs.
    EXPECT_TRUE(state.Interface.LoadInterfaceTexts("en.txt"));
  }

  ScriptedFiles files;
  EntrySource working;
  NoHits hits;
};

TEST_F(AccessibleNamesTest, EveryFocusableControlOfTheMainWindowAndItsDialogsHasAName) {
  ProgramDialogs dialogs(state, messages);
  // Answers 0 without opening anything; the editor needs some picker to be built, and no test step
  // here calls for a character.
  const CharacterPicker noPicker = [](const Language&, char32_t, QWidget*) { return char32_t{0}; };
  // The table holds functions that make the windows, not the windows themselves, so each is built
  // only when its turn comes. They capture by reference, which holds because they are called
  // within this test.
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> windows = {
      {"MainWindow",
       [&] {
         auto window = std::make_unique<MainWindow>(state, messages, dialogs, ProgramArguments({}),
                                                    MainOptions{{}, false, &files});
         window->PairChanged();
         window->ApplyTexts();  // as the start does
         return window;
       }},
      {"EntryEditor", [&] { return std::make_unique<EntryEditor>(state, messages, noPicker); }},
      {"CharacterMap", [&] { return std::make_unique<CharacterMap>(state, english, messages); }},
      {"ColumnWidthsDialog", [&] { return std::make_unique<ColumnWidthsDialog>(state, messages); }},
      {"FindByIdDialog", [&] { return std::make_unique<FindByIdDialog>(state, messages); }},
      {"FindDialog", [&] { return std::make_unique<FindDialog>(state, hits, messages, files); }},
      {"LanguageEditor", [&] { return std::make_unique<LanguageEditor>(state, messages); }},
      {"LanguagePairDialog", [&] { return std::make_unique<LanguagePairDialog>(state, messages); }},
      {"AboutDialog", [&] { return std::make_unique<AboutDialog>(state, messages); }},
      {"FirstRunDialog", [&] { return std::make_unique<FirstRunDialog>(state); }},
      {"PrintSettingsDialog", [&] { return std::make_unique<PrintSettingsDialog>(state, messages); }},
      {"ReviewSettingsDialog", [&] { return std::make_unique<ReviewSettingsDialog>(state, messages); }},
      {"TableChoiceDialog", [&] { return std::make_unique<TableChoiceDialog>(state, messages); }},
      {"TableListDialog", [&] { return std::make_unique<TableListDialog>(state, messages); }},
      {"EntrySourceDialog", [&] { return std::make_unique<EntrySourceDialog>(state, messages, files); }},
      {"TestSettingsDialog",
       [&] {
         auto form = std::make_unique<TestSettingsDialog>(state, messages, files, working);
         // The settings are loaded before the form is handed over, so its controls are checked as
         // they are with a profile filled in.
         form->LoadTestSettings(state.Workspace.TestProfile);
         return form;
       }},
      {"ShowSettingsDialog",
       [&] {
         auto form = std::make_unique<ShowSettingsDialog>(state, working, messages, files);
         form->LoadShowSettings(state.Workspace.ShowProfile);
         return form;
       }},
  };
  for (const auto& [name, make] : windows) {
    std::unique_ptr<QWidget> window = make();
    // Joining the names puts every nameless control of the window in one failure message.
    // EXPECT_EQ lets the loop go on to the remaining windows.
    EXPECT_EQ(UnnamedControls(*window).join(", ").toStdString(), "") << name;
  }
}

}  // namespace
}  // namespace nalo::test
