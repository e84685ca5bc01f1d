#pragma once
// The main window: the menus, the entry list of the current view, the status bar, and the start-up and
// shutdown of the program.

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "core/interface/CommandLine.h"
#include "core/view/EntryTransfer.h"
#include "core/view/EntryView.h"
#include "core/view/ListNavigation.h"
#include "gui/dialogs/QtTranslation.h"
#include "gui/search/SearchTarget.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QScrollBar;
class QTimer;

namespace nalo {

class FileChooser;
class MainDialogs;
class MessageService;
class ProgramState;
class EntryListWidget;
class SingleInstance;

struct MainOptions {
  // The path of the single-instance socket; empty: made from the program folder, in a folder private to the user.
  QString InstanceName;
  // Tests run several windows on one program folder.
  bool SingleInstance = true;
  // The file dialogs of the window's commands; none: the desktop's own.
  FileChooser* Files = nullptr;
};

// The window is where the hits of Find go.
class MainWindow : public QMainWindow, private SearchTarget {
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

  EntryView& View() { return view_; }
  QString StatusText() const;
  // Whether switch c was given: the language editor offers the character sets.
  bool CharsetChoice() const { return charsetChoice_; }

  void ApplyTexts();
  void UpdatePairState();
  void SelectionChanged();
  void RebuildPopupMenu();
  void ShowStatusMessage(const QString& text);
  void ReadSettings();
  bool WriteSettings();
  // What the user must know before working: settings that were too large to read, a program folder that
  // can't be written. Shown once, by the instance that goes on.
  void ShowStartWarnings();
  void RebuildRows(int sortColumn);
  void UpdateScrollBar(bool toTop);
  // Raises and restores the window (a second start of the program asks for it).
  void Activate();

  EntryListWidget* List = nullptr;
  QScrollBar* ScrollBar = nullptr;
  QLabel* StatusLabel = nullptr;
  // Beside the file name: the number of entries of the view.
  QLabel* EntryCountLabel = nullptr;
  QMenu* PopupMenu = nullptr;
  QTimer* StatusTimer = nullptr;
  QMenu* LanguageMenu = nullptr;
  QMenu* TableMenu = nullptr;
  QMenu* EntryMenu = nullptr;
  QMenu* OptionsMenu = nullptr;
  QMenu* HelpMenu = nullptr;
  QMenu* InterfaceLanguageMenu = nullptr;
  QMenu* DocumentationLanguageMenu = nullptr;

  // Command handlers.
  void ChoosePair();
  void EditLanguages();
  void StartShow();
  void StartTest();
  void OpenTable();
  void CloseView();
  void NewTable();
  void RenameTable();
  void EraseTable();
  void Print();
  void ExportToFile();
  void ImportFromFile();
  void StartTableShow();
  void StartTableTest();
  void AddEntry();
  void DeleteEntry();
  void EditEntry();
  void SwapLanguages();
  void Find();
  void FindById();
  void CutItem();
  void CopyItem();
  void PasteItem();
  void ExportItem();
  void ImportItem();
  void MoveEntry();
  void CopyEntry();
  void StartMerge();
  void AbortMerge();
  void OpenEntryTable();
  void SetColumnWidths();
  void SaveEntryList();
  void OpenEntryList();
  void OpenLastWrong();
  void OpenLeaflet();
  void ExportTable();
  void ImportTable();
  void EditPrintSettings();
  void SetUpPrinter();
  void ShowDocumentation();
  void ShowReference();
  void ShowAbout();
  void SwitchInterfaceLanguage(const std::string& fileName);
  void SwitchDocumentationLanguage(const std::string& folder);
  void SortByColumn(int column);
  void RestoreStatusText();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMenus();
  QAction* Item(const char* name) const;
  void SetEnabled(const char* name, bool enabled);
  void EvaluateCommandLine();
  void ShowOutcome(const ViewOutcome& outcome);
  QString MessageText(const ViewMessage& message) const;
  // After the view or its rows changed: selection, scroll bar and command states follow.
  void ViewChanged(bool clearSelection);
  // The commands that follow the selected row and the merge mode.
  void UpdateRowCommands();
  // While an entry waits to be merged: the question whether to merge it into the entry the user selected.
  void RunMergeCheck();
  // Removes entry through remove; the row that followed its rows takes the selection, and the list doesn't move.
  void RemoveSelectedEntry(const Entry* entry, const std::function<ViewOutcome()>& remove);
  // After a paste or an import: the messages, or the new entry selected and in sight.
  void ShowAddedItem(const AddedItem& item);
  FileChooser& Files();
  QString ItemFileFilter() const;
  void PairChanged();
  // Last wrong answers and Show-Leaflet are enabled while their lists hold entries.
  void UpdateListCommands();
  // What a test and a show do around their own dialogs: the view's entries are kept as references, the view
  // closes, run gets an entry source for its settings dialog (all tables, or the current entries for the Table
  // menu) with what the view was, and afterwards the list commands follow their lists and the view comes back.
  void RunFromClosedView(bool fromView, const std::function<void(EntrySource& source, const ViewSource& view)>& run);
  void RunTestFrom(bool fromView);
  void RunShowFrom(bool fromView);
  // The language editor, then its languages saved (OK) or reloaded (Cancel); true on OK.
  bool RunLanguageEditor();
  // After an entry's rows were rebuilt: the entry selected and in sight.
  void EntryRowsChanged(const Entry* entry);
  void ShowEntryCount();
  // "verbs.dat – English–German – Nalo": what is open, then the program; the program's name alone without a pair.
  void UpdateWindowTitle();
  // Page Up, Page Down, Home and End (also with Ctrl) in the list.
  void MoveSelection(ListKey key);
  // After the rows changed: row (-1: none) selected and in sight; toTop scrolls to the top first.
  void SelectRowInSight(int row, bool toTop);
  bool SelectedEntry(Entry*& entry) const;
  std::filesystem::path SettingsPath() const;
  bool AskTableName(TextId caption, TextId prompt, std::string& name);
  bool EmptyForHits() override;
  void AddHit(const Entry& entry) override;
  int HitCount() const override;
  void ShowHits() override;
  // The printer of the print and printer setup commands; it keeps the user's choices for the whole run.
  QPrinter& Printer();

  ProgramState& state_;
  MessageService& messages_;
  MainDialogs& dialogs_;
  ProgramArguments arguments_;
  MainOptions options_;
  EntryView view_;
  EntryTransfer transfer_;
  std::unique_ptr<FileChooser> ownFiles_;
  // Where the item file dialogs start: the user's home, then the folder of the item file last chosen.
  std::filesystem::path itemFolder_;
  // Where the exchange file dialogs start: the same, for the exchange file last chosen.
  std::filesystem::path exchangeFolder_;
  // Set while the program itself changes the selection (a rebuild, a sort): that runs no merge check.
  bool programSelects_ = false;
  // Qt's own dialogs and menus speak the interface language.
  QtTranslation qtTranslation_;
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<QPrinter> printer_;
  QString savedStatusText_;
  bool charsetChoice_ = false;
  bool started_ = false;
  bool closed_ = false;
  bool settingsTooLarge_ = false;
  bool folderReadOnly_ = false;
};

}  // namespace nalo
