// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the menus, the entry list of the current view, the status bar, and the start-up and
// shutdown of the program. The commands of the menus live in groups of their own, one per menu (TableCommands,
// EntryCommands, ...), which the window owns; they change the view and tell the window what to show.

#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/interface/CommandLine.h"
#include "core/view/EntryView.h"
#include "core/view/ListNavigation.h"
#include "gui/dialogs/QtTranslation.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QScrollBar;
class QTimer;

namespace nalo {

class EntryCommands;
class EntryListWidget;
class FirstStepsPanel;
class Language;
class FileChooser;
class HelpCommands;
class LanguageCommands;
class MainDialogs;
class MessageService;
class OptionsCommands;
class ProgramState;
class SingleInstance;
class TableCommands;
class TrainingCommands;

struct MainOptions {
  // The path of the single-instance socket; empty: made from the program folder, in a folder private to the user.
  QString InstanceName;
  // Tests run several windows on one program folder.
  bool SingleInstance = true;
  // The file dialogs of the window's commands; none: the desktop's own.
  FileChooser* Files = nullptr;
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(ProgramState& state, MessageService& messages, MainDialogs& dialogs, ProgramArguments arguments,
             MainOptions options = {});
  ~MainWindow() override;

  // The start-up steps from the interface language on: settings, texts, the single-instance check and the
  // command line. False when the program ends without showing the window.
  bool Start();
  // The settings and the view are written; false when the view could not be written (the window then stays).
  bool Shutdown();
  // The desktop ends the program (SIGTERM, SIGHUP): what changed is written at once, without asking anyone, and
  // the program ends as soon as the command that waits in a dialog, if any, has come back.
  void Terminate();
  // Writes what the view changed, unless a command's dialog is open (the view is written once it closes).
  void SavePendingChanges();
  // A save's write on its own thread is done.
  void BackgroundWriteFinished();

  // The program's name, in the window title and in the captions of its messages.
  static QString ProgramName();

  EntryView& View() { return view_; }
  ProgramState& State() { return state_; }
  MessageService& Messages() { return messages_; }
  MainDialogs& Dialogs() { return dialogs_; }
  FileChooser& Files();
  // The printer of the print and printer setup commands; it keeps the user's choices for the whole run.
  QPrinter& Printer();
  QString StatusText() const;

  void ApplyTexts();
  void UpdatePairState();
  void SelectionChanged();
  void RebuildPopupMenu();
  // The language of a column of the list, and Speak in a row's context menu.
  const Language* SideLanguage(int column) const;
  void SpeakRow(int row, int column);
  // Shows text in the status line for ten seconds; then the line shows again what it showed before.
  void ShowStatusMessage(const QString& text);
  void RestoreStatusText();
  void ReadSettings();
  bool WriteSettings();
  // What the user must know before working: settings that were too large to read, a program folder that
  // can't be written. Shown once, by the instance that goes on.
  void ShowStartWarnings();
  void RebuildRows(int sortColumn, bool descending = false);
  // A click on a column's header: the rows sorted by that column.
  void SortByColumn(int column);
  void UpdateScrollBar(bool toTop);
  // Raises and restores the window (a second start of the program asks for it).
  void Activate();

  EntryListWidget* List = nullptr;
  QScrollBar* ScrollBar = nullptr;
  QLabel* StatusLabel = nullptr;
  // Beside the file name: the number of entries of the view.
  QLabel* EntryCountLabel = nullptr;
  // In the empty list while the user has no table of a pair yet.
  FirstStepsPanel* FirstSteps = nullptr;
  // At the right: how many entries of the pair are due for review today.
  QLabel* DueCountLabel = nullptr;
  QMenu* PopupMenu = nullptr;
  QTimer* StatusTimer = nullptr;
  // Runs out a second after the view's last change, which is then written back.
  QTimer* SaveTimer = nullptr;
  QMenu* LanguageMenu = nullptr;
  QMenu* TableMenu = nullptr;
  QMenu* EntryMenu = nullptr;
  QMenu* OptionsMenu = nullptr;
  QMenu* HelpMenu = nullptr;
  QMenu* InterfaceLanguageMenu = nullptr;
  QMenu* DocumentationLanguageMenu = nullptr;

  // The commands of the menus, by menu.
  LanguageCommands& Languages() { return *languageCommands_; }
  TableCommands& Tables() { return *tableCommands_; }
  EntryCommands& Entries() { return *entryCommands_; }
  TrainingCommands& Training() { return *trainingCommands_; }
  OptionsCommands& Options() { return *optionsCommands_; }
  HelpCommands& Help() { return *helpCommands_; }

  // What the commands tell the window after they changed the view.
  void ShowOutcome(const ViewOutcome& outcome);
  QString MessageText(const ViewMessage& message) const;
  // After the view or its rows changed: selection, scroll bar and command states follow.
  void ViewChanged(bool clearSelection);
  void PairChanged();
  // Last wrong answers and Show-Leaflet are enabled while their lists hold entries.
  void UpdateListCommands();
  // The commands that follow the selected row and the merge mode.
  void UpdateRowCommands();
  void ShowEntryCount();
  // "34 due today": the directions of the pair's entries that a review asks today, before the new ones.
  void ShowDueCount();
  bool SelectedEntry(Entry*& entry) const;
  // After an entry's rows were rebuilt: the entry selected and in sight.
  void EntryRowsChanged(const Entry* entry);
  // Removes entry through remove; the row that followed its rows takes the selection, and the list doesn't move.
  void RemoveSelectedEntry(const Entry* entry, const std::function<ViewOutcome()>& remove);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMenus();
  QAction* Item(const char* name) const;
  void SetEnabled(const char* name, bool enabled);
  // Acts on the switches of the program's own start (atStart), or of a later start that handed them over.
  void EvaluateCommandLine(const ProgramArguments& args, bool atStart);
  // "verbs.dat – English–German – Nalo": what is open, then the program; the program's name alone without a pair.
  void UpdateWindowTitle();
  // Page Up, Page Down, Home and End (also with Ctrl) in the list.
  void MoveSelection(ListKey key);
  // After the rows changed: row (-1: none) selected and in sight; toTop scrolls to the top first.
  void SelectRowInSight(int row, bool toTop);
  std::filesystem::path SettingsPath() const;
  // The order in which the current pair's tables open: the one last shown for it, language 1 for a new pair.
  EntryView::ListOrder PairTableOrder() const;
  // The settings key of the current pair's order.
  std::string PairOrderKey() const;
  // The first steps show while there is no table to open: too few languages, no pair, or a pair without tables.
  void UpdateFirstSteps();
  void PlaceFirstSteps();
  // A save's failure is said once, not again after every change while it keeps failing.
  void ShowSaveOutcome(const ViewOutcome& saved);

  ProgramState& state_;
  MessageService& messages_;
  MainDialogs& dialogs_;
  ProgramArguments arguments_;
  MainOptions options_;
  EntryView view_;
  std::unique_ptr<FileChooser> ownFiles_;
  std::unique_ptr<LanguageCommands> languageCommands_;
  std::unique_ptr<TableCommands> tableCommands_;
  std::unique_ptr<EntryCommands> entryCommands_;
  std::unique_ptr<TrainingCommands> trainingCommands_;
  std::unique_ptr<OptionsCommands> optionsCommands_;
  std::unique_ptr<HelpCommands> helpCommands_;
  // Set while the program itself changes the selection (a rebuild, a sort): that runs no merge check.
  bool programSelects_ = false;
  // Qt's own dialogs and menus speak the interface language.
  QtTranslation qtTranslation_;
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<QPrinter> printer_;
  QString savedStatusText_;
  // The orders shown this session, by PairOrderKey, as the settings store them (column * 2 + descending).
  std::map<std::string, int> pairOrders_;
  // The failure that the last save reported, so that a save that fails again doesn't say it after every change.
  std::vector<ViewMessage> saveFailure_;
  bool terminating_ = false;
  bool started_ = false;
  bool closed_ = false;
  bool settingsTooLarge_ = false;
  bool folderReadOnly_ = false;
};

}  // namespace nalo
