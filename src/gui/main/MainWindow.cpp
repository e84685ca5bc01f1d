// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <iostream>
#include <optional>
#include <type_traits>
#include <variant>

#include "core/ProgramFolder.h"
#include "core/ProgramState.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/settings/IniFile.h"
#include "core/speech/SpokenText.h"
#include "core/view/StartupPlan.h"
#include "gui/dialogs/FileChooser.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WaitCursor.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/main/EntryCommands.h"
#include "gui/main/EntryListWidget.h"
#include "gui/main/FirstStepsPanel.h"
#include "gui/main/HelpCommands.h"
#include "gui/main/LanguageCommands.h"
#include "gui/main/MainDialogs.h"
#include "gui/main/OptionsCommands.h"
#include "gui/main/SingleInstance.h"
#include "gui/main/TableCommands.h"
#include "gui/main/TrainingCommands.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace fs = std::filesystem;

namespace {

constexpr int kDesignWidth = 578;
constexpr int kDesignHeight = 376;
// The first steps' panel: at most this wide, this far from the list's edges.
constexpr int kFirstStepsWidth = 560;
constexpr int kFirstStepsMargin = 16;
// How long after the view's last change it is written back.
constexpr std::chrono::milliseconds kSaveDelay{1000};

// A command of one of the window's command groups; none for a menu, a submenu or a separator.
using MenuCommand =
    std::variant<std::monostate, void (LanguageCommands::*)(), void (TableCommands::*)(), void (EntryCommands::*)(),
                 void (TrainingCommands::*)(), void (OptionsCommands::*)(), void (HelpCommands::*)()>;

// One line of the menu tree: a menu (its items follow, up to the next menu), an item or a separator.
struct MenuLine {
  enum Kind { Menu, Item, Separator, Submenu } Type;
  const char* Name;
  std::optional<TextId> Text;  // none for a separator
  QKeySequence Key;
  MenuCommand Click;
};

const std::vector<MenuLine>& MenuTree() {
  using K = MenuLine;
  static const std::vector<MenuLine> tree = {
      {K::Menu, "IMenuLanguage", TextId::MenuLanguages, {}, {}},
      {K::Item, "ILanguage", TextId::MenuChoosePair, {}, &LanguageCommands::ChoosePair},
      {K::Item, "IEditLanguage", TextId::MenuEditLanguages, {}, &LanguageCommands::EditLanguages},
      {K::Separator, "ISep3", std::nullopt, {}, {}},
      {K::Item, "IShow", TextId::MenuStartShow, QKeySequence(Qt::Key_F9), &TrainingCommands::StartShow},
      {K::Item, "ITest", TextId::MenuStartTest, QKeySequence(Qt::Key_F11), &TrainingCommands::StartTest},
      {K::Item, "IReview", TextId::MenuReview, QKeySequence(Qt::CTRL | Qt::Key_R), &TrainingCommands::StartReview},
      {K::Item, "IStatistics", TextId::MenuStatistics, {}, &TrainingCommands::ShowStatistics},
      {K::Menu, "IMenuTable", TextId::MenuTable, {}, {}},
      {K::Item, "ITable", TextId::MenuOpenTable, {}, &TableCommands::OpenTable},
      {K::Item, "ICloseTable", TextId::MenuCloseView, {}, &TableCommands::CloseView},
      {K::Separator, "ISep8", std::nullopt, {}, {}},
      {K::Item, "INewTable", TextId::MenuNewTable, {}, &TableCommands::NewTable},
      {K::Item, "IRename", TextId::MenuRenameTable, {}, &TableCommands::RenameTable},
      {K::Item, "IDelTable", TextId::MenuEraseTable, {}, &TableCommands::EraseTable},
      {K::Item, "IRestoreBackup", TextId::MenuRestoreBackup, {}, &TableCommands::RestoreFromBackup},
      {K::Separator, "ISep13", std::nullopt, {}, {}},
      {K::Item, "ILastWrong", TextId::MenuOpenLastWrong, {}, &TableCommands::OpenLastWrong},
      {K::Item, "ILeaflet", TextId::MenuOpenLeaflet, {}, &TableCommands::OpenLeaflet},
      {K::Separator, "ISep11", std::nullopt, {}, {}},
      {K::Item, "ISaveEntryList", TextId::MenuSaveEntryList, {}, &TableCommands::SaveEntryList},
      {K::Item, "IOpenEntryList", TextId::MenuOpenEntryList, {}, &TableCommands::OpenEntryList},
      {K::Item, "IExport", TextId::MenuExportTable, {}, &TableCommands::ExportTable},
      {K::Item, "IImport", TextId::MenuImportTable, {}, &TableCommands::ImportTable},
      {K::Item, "IExportFile", TextId::MenuExportFile, {}, &TableCommands::ExportToFile},
      {K::Item, "IImportFile", TextId::MenuImportFile, {}, &TableCommands::ImportFromFile},
      {K::Separator, "ISep4", std::nullopt, {}, {}},
      {K::Item, "IPrintTable", TextId::MenuPrint, QKeySequence(Qt::CTRL | Qt::Key_P), &TableCommands::Print},
      {K::Separator, "ISep5", std::nullopt, {}, {}},
      {K::Item, "IShowTable", TextId::MenuStartShow, QKeySequence(Qt::Key_F10), &TrainingCommands::StartTableShow},
      {K::Item, "ITestTable", TextId::MenuStartTest, QKeySequence(Qt::Key_F12), &TrainingCommands::StartTableTest},
      {K::Menu, "IMenuEntry", TextId::MenuItem, {}, {}},
      {K::Item, "IUndo", TextId::MenuUndo, QKeySequence(Qt::CTRL | Qt::Key_Z), &EntryCommands::Undo},
      {K::Item, "IRedo", TextId::MenuRedo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &EntryCommands::Redo},
      {K::Separator, "ISepUndo", std::nullopt, {}, {}},
      {K::Item, "IAddEntry", TextId::MenuAddEntry, QKeySequence(Qt::Key_F5), &EntryCommands::AddEntry},
      {K::Item, "IDelEntry", TextId::MenuDeleteEntry, QKeySequence(Qt::Key_F6), &EntryCommands::DeleteEntry},
      {K::Separator, "ISep1", std::nullopt, {}, {}},
      {K::Item, "IEditEntry", TextId::MenuEditEntry, QKeySequence(Qt::Key_F7), &EntryCommands::EditEntry},
      {K::Item, "ISwapLangs", TextId::MenuSwapLanguages, {}, &EntryCommands::SwapLanguages},
      {K::Item, "IMerge", TextId::MenuMerge, QKeySequence(Qt::Key_F8), &EntryCommands::StartMerge},
      {K::Item, "IAbortMerge", TextId::MenuAbortMerge, QKeySequence(Qt::ALT | Qt::Key_F8), &EntryCommands::AbortMerge},
      {K::Item, "IOpenEntryFile", TextId::MenuOpenEntryTable, {}, &EntryCommands::OpenEntryTable},
      {K::Item, "IMoveEntry", TextId::MenuMoveEntry, {}, &EntryCommands::MoveEntry},
      {K::Item, "ICopyEntry", TextId::MenuCopyEntry, {}, &EntryCommands::CopyEntry},
      {K::Separator, "ISep6", std::nullopt, {}, {}},
      // The keys that every desktop program gives these commands; they act only while the main window is
      // the active one, so the text fields of other windows keep them.
      {K::Item, "ICutItem", TextId::MenuCutItem, QKeySequence(Qt::CTRL | Qt::Key_X), &EntryCommands::CutItem},
      {K::Item, "ICopyItem", TextId::MenuCopyItem, QKeySequence(Qt::CTRL | Qt::Key_C), &EntryCommands::CopyItem},
      {K::Item, "IPasteItem", TextId::MenuPasteItem, QKeySequence(Qt::CTRL | Qt::Key_V), &EntryCommands::PasteItem},
      {K::Separator, "ISep2", std::nullopt, {}, {}},
      {K::Item, "IExportItem", TextId::MenuExportItem, {}, &EntryCommands::ExportItem},
      {K::Item, "IImportItem", TextId::MenuImportItem, {}, &EntryCommands::ImportItem},
      {K::Separator, "ISep7", std::nullopt, {}, {}},
      {K::Item, "IFind", TextId::MenuFind, QKeySequence(Qt::Key_F3), &EntryCommands::Find},
      {K::Item, "IFindID", TextId::MenuFindById, {}, &EntryCommands::FindById},
      {K::Menu, "IMenuOptions", TextId::MenuOptions, {}, {}},
      {K::Item, "IColSize", TextId::MenuColumnWidths, {}, &OptionsCommands::SetColumnWidths},
      {K::Separator, "ISep10", std::nullopt, {}, {}},
      {K::Item, "IPrintSettings", TextId::MenuPrintSettings, {}, &OptionsCommands::EditPrintSettings},
      {K::Item, "IPrinterSetup", TextId::MenuPrinterSetup, {}, &OptionsCommands::SetUpPrinter},
      {K::Item, "IReviewSettings", TextId::MenuReviewSettings, {}, &OptionsCommands::EditReviewSettings},
      {K::Separator, "ISep9", std::nullopt, {}, {}},
      {K::Submenu, "IIntLang", TextId::MenuInterfaceLanguage, {}, {}},
      {K::Submenu, "IDocLang", TextId::MenuDocumentationLanguage, {}, {}},
      {K::Menu, "IMenuHelp", TextId::Help, {}, {}},
      {K::Item, "IDoc", TextId::MenuDocumentation, {}, &HelpCommands::ShowDocumentation},
      {K::Item, "IRefDoc", TextId::MenuReference, QKeySequence(Qt::Key_F1), &HelpCommands::ShowReference},
      {K::Separator, "ISep12", std::nullopt, {}, {}},
      {K::Item, "IAbout", TextId::MenuAbout, {}, &HelpCommands::ShowAbout},
  };
  return tree;
}

// The commands that need a chosen pair.
constexpr const char* kPairCommands[] = {
    "IAddEntry",  "IDelEntry",      "IEditEntry",     "ISwapLangs",     "IImportItem", "IMerge",      "IPasteItem",
    "IFind",      "IFindID",        "INewTable",      "IRename",        "IDelTable",   "ITable",      "ICloseTable",
    "IShow",      "ISaveEntryList", "IOpenEntryList", "IExport",        "ITest",       "IPrintTable", "IShowTable",
    "ITestTable", "IExportFile",    "IImportFile",    "IRestoreBackup", "IReview",     "IStatistics"};

// The commands that need a selected row.
constexpr const char* kRowCommands[] = {"IEditEntry", "ISwapLangs", "IDelEntry", "IMoveEntry",
                                        "ICopyEntry", "ICutItem",   "ICopyItem", "IExportItem"};

const QString kProgramName = QStringLiteral("Nalo");
// Between the parts of the window title, and between the two languages of a pair.
const QString kTitleDash = QStringLiteral(" \u2013 ");
const QChar kPairDash = QChar(0x2013);

// The key of the entry list that a key press stands for, if any; Up and Down keep their own handling.
std::optional<ListKey> NewListKey(const QKeyEvent* key) {
  // An empty answer tells eventFilter that the key isn't one of these four, so it goes on to its
  // own test for Up and Down.
  switch (key->key()) {
    case Qt::Key_PageUp: return ListKey::PageUp;
    case Qt::Key_PageDown: return ListKey::PageDown;
    case Qt::Key_Home: return ListKey::Home;
    case Qt::Key_End: return ListKey::End;
    default: return std::nullopt;
  }
}

// A command whose work isn't there yet stays greyed rather than doing nothing when chosen.
bool IsBuilt(const char* name) {
  for (const MenuLine& line : MenuTree())
    if (std::strcmp(line.Name, name) == 0)
      return line.Type != MenuLine::Item || !std::holds_alternative<std::monostate>(line.Click);
  return true;
}

// The group whose command a menu item runs.
LanguageCommands& GroupOf(MainWindow& window, void (LanguageCommands::*)()) {
  return window.Languages();
}
TableCommands& GroupOf(MainWindow& window, void (TableCommands::*)()) {
  return window.Tables();
}
EntryCommands& GroupOf(MainWindow& window, void (EntryCommands::*)()) {
  return window.Entries();
}
TrainingCommands& GroupOf(MainWindow& window, void (TrainingCommands::*)()) {
  return window.Training();
}
OptionsCommands& GroupOf(MainWindow& window, void (OptionsCommands::*)()) {
  return window.Options();
}
HelpCommands& GroupOf(MainWindow& window, void (HelpCommands::*)()) {
  return window.Help();
}

void Run(MainWindow& window, const MenuCommand& command) {
  std::visit(
      [&window](auto click) {
        if constexpr (!std::is_same_v<decltype(click), std::monostate>) (GroupOf(window, click).*click)();
      },
      command);
}

}  // namespace

QString MainWindow::ProgramName() {
  return kProgramName;
}

MainWindow::MainWindow(ProgramState& state, MessageService& messages, MainDialogs& dialogs, ProgramArguments arguments,
                       MainOptions options)
    : state_(state),
      messages_(messages),
      dialogs_(dialogs),
      arguments_(std::move(arguments)),
      options_(std::move(options)),
      view_(state.Languages, state.Workspace, state.Random, state.SavedRefs, state.Writers),
      languageCommands_(std::make_unique<LanguageCommands>(*this)),
      tableCommands_(std::make_unique<TableCommands>(*this)),
      entryCommands_(std::make_unique<EntryCommands>(*this)),
      trainingCommands_(std::make_unique<TrainingCommands>(*this)),
      optionsCommands_(std::make_unique<OptionsCommands>(*this)),
      helpCommands_(std::make_unique<HelpCommands>(*this)) {
  setObjectName("FMain");
  resize(kDesignWidth, kDesignHeight);

  // The entry list fills the client area, its scroll bar at the right, the status line below.
  auto* client = new QWidget(this);
  auto* layout = new QHBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  List = new EntryListWidget(client);
  List->SetRows(&view_.Rows);
  ScrollBar = MakeNamed<QScrollBar>("sb", Qt::Vertical, client);
  ScrollBar->setEnabled(false);
  ScrollBar->setPageStep(10);
  ScrollBar->setSingleStep(1);
  ScrollBar->setRange(0, 0);
  // The list follows the bar also while its thumb is dragged, as every list of the desktop does.
  ScrollBar->setTracking(true);
  connect(ScrollBar, &QScrollBar::valueChanged, this, [this](int position) {
    if (position != List->TopRow) List->SetTopRow(position);
  });
  layout->addWidget(List, 1);
  layout->addWidget(ScrollBar);
  setCentralWidget(client);

  StatusLabel = MakeNamed<QLabel>("Stat", this);
  StatusLabel->setTextFormat(Qt::PlainText);
  statusBar()->setObjectName("StatusBar");
  statusBar()->addWidget(StatusLabel, 1);
  EntryCountLabel = MakeNamed<QLabel>("StatCount", this);
  EntryCountLabel->setTextFormat(Qt::PlainText);
  statusBar()->addPermanentWidget(EntryCountLabel);
  DueCountLabel = MakeNamed<QLabel>("StatDue", this);
  DueCountLabel->setTextFormat(Qt::PlainText);
  statusBar()->addPermanentWidget(DueCountLabel);
  StatusTimer = MakeNamed<QTimer>("TStat", this);
  StatusTimer->setInterval(10000);
  connect(StatusTimer, &QTimer::timeout, this, &MainWindow::RestoreStatusText);
  SaveTimer = MakeNamed<QTimer>("TSave", this);
  SaveTimer->setSingleShot(true);
  SaveTimer->setInterval(kSaveDelay);
  connect(SaveTimer, &QTimer::timeout, this, &MainWindow::SavePendingChanges);

  PopupMenu = MakeNamed<QMenu>("PM", this);
  List->PopupMenu = PopupMenu;
  List->OnHeaderClick = [this](int column) { SortByColumn(column); };
  // Dragged or stretched widths are the pair's, as the column width dialog's are.
  List->OnColumnsResized = [this] {
    state_.Workspace.ColumnWidth1 = List->ColWidth1;
    state_.Workspace.ColumnWidth2 = List->ColWidth2;
  };
  List->OnSelectionChanged = [this] { SelectionChanged(); };
  List->OnDoubleClick = [this] { entryCommands_->EditEntry(); };
  List->CanSpeak = [this](int column) { return SideLanguage(column) && state_.Voices.VoiceOf(*SideLanguage(column)); };
  List->OnSpeak = [this](int row, int column) { SpeakRow(row, column); };
  List->OnPageChanged = [this] {
    UpdateScrollBar(false);
    PlaceFirstSteps();
  };
  view_.TablePathChanged = [this] {
    StatusLabel->setText(PathText(view_.TablePath.filename()));
    UpdateWindowTitle();
  };
  // Every change restarts the wait, so that a series of edits is written once, a second after the last.
  view_.EntriesChanged = [this] { SaveTimer->start(); };
  // Called on the writing thread: the result is taken on the window's own.
  view_.BackgroundWriteDone = [this] {
    QMetaObject::invokeMethod(this, &MainWindow::BackgroundWriteFinished, Qt::QueuedConnection);
  };
  view_.OverwriteChangedFile = [this](const fs::path& path) {
    // No one is there to ask while the program ends for the desktop: the other program's version stays.
    if (terminating_) return false;
    return messages_.Confirm(MessageText(ViewMessage::PathError(TextId::ConfirmOverwriteChangedTable, path)));
  };

  CreateMenus();
  FirstSteps = new FirstStepsPanel({Item("IEditLanguage"), Item("ILanguage"), Item("INewTable")}, List);
  RebuildPopupMenu();
  UpdateWindowTitle();
  if (auto* dialogs = dynamic_cast<MessageDialogs*>(&messages_)) dialogs->SetApplicationTitle(kProgramName);
  UpdatePairState();
  qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
  // Removed before anything else, so that events sent during the shutdown no longer reach a window
  // that is being destroyed.
  qApp->removeEventFilter(this);
  // Shuts down only a window that Start took past the single-instance test and that hasn't ended
  // yet. A second instance has closed_ set and started_ unset, so it writes nothing here.
  if (started_ && !closed_) Shutdown();
}

void MainWindow::CreateMenus() {
  QMenu* menu = nullptr;
  for (const MenuLine& line : MenuTree()) {
    switch (line.Type) {
      case MenuLine::Menu:
        menu = menuBar()->addMenu(QString());
        menu->setObjectName(line.Name);
        menu->menuAction()->setObjectName(QString(line.Name) + "Action");
        break;
      case MenuLine::Submenu: {
        QMenu* sub = menu->addMenu(QString());
        sub->setObjectName(line.Name);
        (line.Text == TextId::MenuInterfaceLanguage ? InterfaceLanguageMenu : DocumentationLanguageMenu) = sub;
        break;
      }
      case MenuLine::Separator: menu->addSeparator()->setObjectName(line.Name); break;
      case MenuLine::Item: {
        QAction* action = menu->addAction(QString());
        action->setObjectName(line.Name);
        action->setShortcut(line.Key);
        action->setShortcutContext(Qt::WindowShortcut);
        if (!std::holds_alternative<std::monostate>(line.Click))
          connect(action, &QAction::triggered, this, [this, click = line.Click] { Run(*this, click); });
        else
          action->setEnabled(false);
        // Keeps the shortcuts working while the menu bar is hidden or a menu is disabled.
        addAction(action);
        break;
      }
    }
  }
  LanguageMenu = findChild<QMenu*>("IMenuLanguage");
  TableMenu = findChild<QMenu*>("IMenuTable");
  EntryMenu = findChild<QMenu*>("IMenuEntry");
  OptionsMenu = findChild<QMenu*>("IMenuOptions");
  HelpMenu = findChild<QMenu*>("IMenuHelp");
  // Find also answers to the key that most programs use for it.
  Item("IFind")->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_F)});
  // Delete deletes the selected entry, as in every list.
  Item("IDelEntry")->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::Key_Delete)});
  SetEnabled("IShow", false);
  SetEnabled("ITest", false);
  SetEnabled("IAbortMerge", false);
}

QAction* MainWindow::Item(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

void MainWindow::SetEnabled(const char* name, bool enabled) {
  // A name without an action is ignored. The test with IsBuilt means that a caller can't enable an
  // item that has no handler, whatever state it asks for.
  if (QAction* action = Item(name)) action->setEnabled(enabled && IsBuilt(name));
}

QString MainWindow::StatusText() const {
  return StatusLabel->text();
}

// ---- Texts and command states ----

void MainWindow::ApplyTexts() {
  const InterfaceTexts& texts = state_.Interface;
  for (const MenuLine& line : MenuTree()) {
    if (line.Type == MenuLine::Separator) continue;
    const QString caption = UiText(texts, *line.Text);
    if (line.Type == MenuLine::Menu || line.Type == MenuLine::Submenu)
      findChild<QMenu*>(line.Name)->setTitle(caption);
    else
      Item(line.Name)->setText(caption);
  }
  List->SpeakCaption = UiText(texts, TextId::Speak);
  if (auto* dialogs = dynamic_cast<MessageDialogs*>(&messages_)) dialogs->ApplyInterfaceTexts(texts);
  qtTranslation_.Apply(texts.InterfaceFile);
  ShowEntryCount();
  ShowDueCount();
  const std::string chars = texts.Text(TextId::AcceleratorCharacters);
  state_.Accelerators.SetAcceleratorChars(chars);
  state_.Accelerators.SetAcceleratorOrder(texts.TextTable, chars);
  RebuildPopupMenu();
  BuildLanguageMenus(
      InterfaceLanguageMenu, DocumentationLanguageMenu, texts.PlanLanguageMenus(),
      [this](const std::string& file) { optionsCommands_->SwitchInterfaceLanguage(file); },
      [this](const std::string& folder) { optionsCommands_->SwitchDocumentationLanguage(folder); });
  FirstSteps->ApplyTexts(texts);
  // The list and its bar have no visible label: a screen reader names them so.
  List->setAccessibleName(UiText(texts, TextId::AccessibleEntryList));
  ScrollBar->setAccessibleName(UiText(texts, TextId::AccessibleEntryList));
  AssignFormAndMenuAccelerators(this, state_.Accelerators);
  // Undo and redo name their steps in the new language.
  UpdateRowCommands();
  PlaceFirstSteps();
}

void MainWindow::UpdateFirstSteps() {
  const LanguageRegistry& reg = state_.Languages;
  const bool twoLanguages = reg.Count() >= 2;
  const bool pair = reg.HasPair();
  const bool needed =
      view_.Empty() && view_.TablePath.empty() && (!pair || !PairHasTables(reg, *reg.Language1, *reg.Language2));
  FirstSteps->UpdateSteps(twoLanguages, pair);
  FirstSteps->setVisible(needed);
  if (needed) PlaceFirstSteps();
}

void MainWindow::PlaceFirstSteps() {
  if (!FirstSteps || FirstSteps->isHidden()) return;
  const int width = std::min(List->width() - 2 * kFirstStepsMargin, kFirstStepsWidth);
  const int height =
      FirstSteps->heightForWidth(width) > 0 ? FirstSteps->heightForWidth(width) : FirstSteps->sizeHint().height();
  FirstSteps->setGeometry((List->width() - width) / 2, List->HeaderHeight + kFirstStepsMargin, width, height);
}

void MainWindow::UpdatePairState() {
  PairWorkspace& workspace = state_.Workspace;
  if (workspace.LoadWorkspace()) {
    List->ColWidth1 = workspace.ColumnWidth1;
    List->ColWidth2 = workspace.ColumnWidth2;
    List->update();
  }
  const LanguageRegistry& reg = state_.Languages;
  const bool pair = reg.HasPair();
  EntryMenu->menuAction()->setEnabled(pair);
  for (const char* name : kPairCommands) SetEnabled(name, pair);
  UpdateListCommands();
  UpdateRowCommands();
  RebuildPopupMenu();
  // A folder that can't be made shows when a table or the configuration is written there, which reports it.
  if (pair) static_cast<void>(EnsurePairFolders(reg, *reg.Language1, *reg.Language2));
  ShowDueCount();
  UpdateFirstSteps();
}

void MainWindow::UpdateListCommands() {
  const LanguageRegistry& reg = state_.Languages;
  const bool pair = reg.HasPair();
  // The test for a pair comes first because the languages are dereferenced after it; without a
  // pair both pointers may be null.
  SetEnabled("ILastWrong", pair && HasLastWrong(reg, *reg.Language1, *reg.Language2));
  SetEnabled("ILeaflet", pair && HasLeaflet(reg, *reg.Language1, *reg.Language2));
}

const Language* MainWindow::SideLanguage(int column) const {
  // The identifier column speaks the language that the list is sorted by, else language 1.
  const int side = column == kSortID ? (view_.Rows.Column() == kSortLanguage2 ? 2 : 1) : column + 1;
  return side == 1 ? state_.Languages.Language1 : state_.Languages.Language2;
}

void MainWindow::SpeakRow(int row, int column) {
  const Language* lang = SideLanguage(column);
  const EntryListRow* shown = List->Row(row);
  if (!lang || !shown) return;
  const int side = lang == state_.Languages.Language1 ? 1 : 2;
  state_.Voices.Say(*lang, SpokenRow(*shown, view_.Rows.Column(), side, lang->Form()));
}

void MainWindow::SelectionChanged() {
  if (!programSelects_) entryCommands_->RunMergeCheck();
  UpdateRowCommands();
}

void MainWindow::UpdateRowCommands() {
  const bool selected = List->ItemIndex >= 0;
  for (const char* name : kRowCommands) SetEnabled(name, selected);
  SetEnabled("IOpenEntryFile", selected && view_.MixedView);
  // Abort merging stays at hand as long as an entry waits, also while no row is selected or after a sort.
  SetEnabled("IMerge", selected && !view_.MergeSource);
  SetEnabled("IAbortMerge", view_.MergeSource != nullptr);
  entryCommands_->UpdateUndoItems();
  RebuildPopupMenu();
  // The entry marked for a merge is shown marked until the merge ends.
  if (List->MarkedEntry != view_.MergeSource) {
    List->MarkedEntry = view_.MergeSource;
    List->update();
  }
}

void MainWindow::RebuildPopupMenu() {
  // The popup holds snapshots of the Entry menu's actions, not the actions themselves. Each change
  // of a caption or of an enabled state therefore needs another rebuild, or the popup shows the
  // old state.
  PopupMenu->clear();
  for (QAction* item : EntryMenu->actions()) {
    if (item->isSeparator()) {
      // Separators are copied with their visibility too, so a hidden group leaves no stray line.
      PopupMenu->addSeparator()->setVisible(item->isVisible());
      continue;
    }
    QAction* copy = PopupMenu->addAction(item->text());
    copy->setToolTip(item->toolTip());
    copy->setStatusTip(item->statusTip());
    copy->setData(item->data());
    copy->setEnabled(item->isEnabled());
    copy->setVisible(item->isVisible());
    // The suffix keeps Item from finding the copy in place of the original, since Item searches by
    // object name among all children.
    copy->setObjectName(item->objectName() + "Popup");
    // The copy triggers the original action, so the handler is connected in one place only, and an
    // original that has been disabled since then doesn't run.
    connect(copy, &QAction::triggered, item, &QAction::trigger);
  }
}

// ---- Status line ----

void MainWindow::ShowStatusMessage(const QString& text) {
  // Only the first message saves the text below it; a second one that comes while the timer runs
  // would otherwise save the first message as the text to restore. The timer isn't restarted
  // either: a message shown 4 seconds after the first stays for the remaining 6 seconds.
  if (!StatusTimer->isActive()) savedStatusText_ = StatusLabel->text();
  StatusLabel->setText(text);
  if (!StatusTimer->isActive()) StatusTimer->start();
}

void MainWindow::RestoreStatusText() {
  StatusLabel->setText(savedStatusText_);
  savedStatusText_.clear();
  StatusTimer->stop();
}

// ---- Settings ----

fs::path MainWindow::SettingsPath() const {
  return SettingsFile(state_.ProgramFolder);
}

void MainWindow::ReadSettings() {
  IniFile ini;
  static_cast<void>(ini.Load(SettingsPath()));  // no settings yet: the defaults
  settingsTooLarge_ = ini.TooLarge();
  const int width = ini.ReadInteger("F", "H", this->width());
  const int height = ini.ReadInteger("F", "V", this->height());
  const std::optional<std::string> left = ini.Value("F", "X");
  const std::optional<std::string> top = ini.Value("F", "Y");
  resize(width, height);
  if (left || top) move(ini.ReadInteger("F", "X", x()), ini.ReadInteger("F", "Y", y()));
  switch (ini.ReadInteger("F", "S", 0)) {
    case 1: setWindowState(Qt::WindowMaximized); break;
    case 2: setWindowState(Qt::WindowMinimized); break;
    default: setWindowState(Qt::WindowNoState);
  }
  List->ColWidth1 = ini.ReadInteger("T", "L1", List->ColWidth1);
  List->ColWidth2 = ini.ReadInteger("T", "L2", List->ColWidth2);
  state_.Interface.ReadSettings(ini);
}

bool MainWindow::WriteSettings() {
  IniFile ini;
  static_cast<void>(ini.Load(SettingsPath()));  // no settings yet: the defaults
  // A file too large to be settings, or a folder that can't be written, is left alone, as the start said.
  if (ini.TooLarge() || folderReadOnly_) return true;
  // A maximized or minimized window keeps the normal size and position stored before.
  int windowState = 0;
  if (isMaximized()) {
    windowState = 1;
  } else if (isMinimized()) {
    windowState = 2;
  } else {
    ini.WriteInteger("F", "H", width());
    ini.WriteInteger("F", "V", height());
    ini.WriteInteger("F", "X", x());
    ini.WriteInteger("F", "Y", y());
  }
  ini.WriteInteger("F", "S", windowState);
  ini.WriteInteger("T", "L1", List->ColWidth1);
  ini.WriteInteger("T", "L2", List->ColWidth2);
  for (const auto& [pair, order] : pairOrders_) ini.WriteInteger("O", pair, order);
  ini.WriteString("I", "DD", state_.Interface.DocFolder);
  ini.WriteString("I", "ML", state_.Interface.InterfaceFile);
  if (ini.Save(SettingsPath())) return true;
  ShowOutcome({false, {ViewMessage::PathError(TextId::ErrorFileNotWritten, SettingsPath())}});
  return false;
}

// ---- Start-up and shutdown ----

bool MainWindow::Start() {
  std::error_code ec;
  state_.Interface.InterfaceFile =
      fs::exists(SettingsPath(), ec) ? std::string(kDefaultInterfaceFile) : dialogs_.FirstUILang();
  ReadSettings();
  if (state_.Languages.HasPair()) view_.TableOrder = PairTableOrder();
  // A file that can't be read leaves the texts that were there (none at the first start, which asks for one).
  static_cast<void>(state_.Interface.LoadInterfaceTexts(state_.Interface.InterfaceFile));
  ApplyTexts();
  view_.RestorePending = false;
  view_.RestorePath.clear();
  if (options_.SingleInstance) {
    instance_ = std::make_unique<SingleInstance>(state_.ProgramFolder, options_.InstanceName);
    if (!instance_->Acquire(arguments_)) {
      // The running instance owns the settings and the tables: nothing is written here.
      closed_ = true;
      return false;
    }
    instance_->OnActivate = [this](const ProgramArguments& arguments) {
      Activate();
      // A command waiting in a dialog holds the view: the later start's switches are not acted on then.
      if (arguments.Count() > 0 && !QApplication::activeModalWidget()) EvaluateCommandLine(arguments, false);
    };
  }
  started_ = true;
  ShowStartWarnings();
  EvaluateCommandLine(arguments_, true);
  return !closed_ && !terminating_;
}

void MainWindow::ShowStartWarnings() {
  if (!CanWriteFolder(state_.ProgramFolder)) {
    folderReadOnly_ = true;
    messages_.ShowError(MessageText(ViewMessage::PathError(TextId::ErrorProgramFolderReadOnly, state_.ProgramFolder)));
  }
  if (settingsTooLarge_)
    messages_.ShowError(MessageText(ViewMessage::PathError(TextId::ErrorSettingsTooLarge, SettingsPath())));
}

void MainWindow::EvaluateCommandLine(const ProgramArguments& args, bool atStart) {
  LanguageRegistry& reg = state_.Languages;
  // A start whose pair or table dialog was cancelled ends; the running program stays as it was.
  const auto endEarly = [this, atStart] {
    if (!atStart) return;
    Shutdown();
    closed_ = true;
  };
  // The running program's view closes for another pair or table, unless it can't be written.
  const auto closeView = [this] {
    const ViewOutcome closed = view_.CloseForReplace();
    ShowOutcome(closed);
    ViewChanged(true);
    return closed.Ok;
  };
  const StartupPlan plan = PlanStartup(args, reg);
  if (plan.AskPair) {
    languageCommands_->ChoosePair();
    if (!reg.HasPair()) return endEarly();
  } else if (plan.SameLanguageTwice) {
    messages_.ShowError(UiText(state_.Interface, TextId::InfoSameLanguageTwice));
  } else if (plan.Language1 && (plan.Language1 != reg.Language1 || plan.Language2 != reg.Language2)) {
    if (!closeView()) return;
    reg.Language1 = plan.Language1;
    reg.Language2 = plan.Language2;
    PairChanged();
  }
  if (plan.AskTable) {
    tableCommands_->OpenTable();
    if (view_.TablePath.empty()) return endEarly();
  } else if (plan.OpenNamedTable && !(view_.CanCreateEntries() && SamePathNoCase(plan.TablePath, view_.TablePath))) {
    if (!closeView()) return;
    view_.SetTablePath(plan.TablePath);
    view_.TableName = plan.TableName;
    if (!plan.TablePath.empty()) {
      ShowOutcome(view_.LoadTable());
      ViewChanged(true);
    }
  }
  if (reg.HasPair()) {
    const bool table = !view_.TablePath.empty();
    if (plan.Train == StartupPlan::Training::Test)
      table ? trainingCommands_->StartTableTest() : trainingCommands_->StartTest();
    else if (plan.Train == StartupPlan::Training::Show)
      table ? trainingCommands_->StartTableShow() : trainingCommands_->StartShow();
  }
}

bool MainWindow::Shutdown() {
  // The settings are written first and their failure doesn't count: only the closing of the view
  // decides the result.
  WriteSettings();
  const ViewOutcome closed = view_.CloseView();
  ShowOutcome(closed);
  ViewChanged(true);
  // Stays unset after a failure, so that the next attempt to close runs Shutdown again and can
  // still write the view.
  if (closed.Ok) closed_ = true;
  return closed.Ok;
}

void MainWindow::Terminate() {
  if (terminating_) return;
  terminating_ = true;
  SaveTimer->stop();
  // The view stays open: a command waiting in a dialog still holds its entries. It closes when the window goes.
  ShowOutcome(view_.WritePendingChanges());
  WriteSettings();
  QCoreApplication::exit(0);
}

void MainWindow::SavePendingChanges() {
  if (QApplication::activeModalWidget()) {
    SaveTimer->start();
    return;
  }
  if (!view_.HasPendingChanges()) return;
  ShowSaveOutcome(view_.StartPendingWrite());
}

void MainWindow::BackgroundWriteFinished() {
  ShowSaveOutcome(view_.FinishBackgroundWrite());
  // The file changed on disk while it was written: the next save asks about it.
  if (view_.HasPendingChanges()) SaveTimer->start();
}

void MainWindow::ShowSaveOutcome(const ViewOutcome& saved) {
  if (saved.Ok) {
    saveFailure_.clear();
  } else if (saved.Messages != saveFailure_) {
    saveFailure_ = saved.Messages;
    ShowOutcome(saved);
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A view that could not be written keeps the window open, unless the user gives its changes up: a table
  // that can never be written must not keep the program from ending.
  if (closed_ || Shutdown() || messages_.Confirm(UiText(state_.Interface, TextId::ConfirmLeaveUnsaved))) {
    closed_ = true;
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::Activate() {
  // Only the minimized flag is removed, so a window that was maximized before comes back
  // maximized.
  if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

// ---- Keys ----

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The wheel (and a touchpad) over the list turns the scroll bar beside it.
  if (event->type() == QEvent::Wheel && watched == List) {
    QCoreApplication::sendEvent(ScrollBar, event);
    return true;
  }
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != this || qobject_cast<QMenuBar*>(widget) || QApplication::activeModalWidget() ||
      QApplication::activePopupWidget())
    return false;
  const auto* keyEvent = static_cast<QKeyEvent*>(event);
  const int key = keyEvent->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    entryCommands_->EditEntry();
    return true;
  }
  if (const std::optional<ListKey> listKey = NewListKey(keyEvent)) {
    MoveSelection(*listKey);
    return true;
  }
  if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
  const int before = List->ItemIndex;
  if (key == Qt::Key_Up && List->ItemIndex > 0) List->SetItemIndex(List->ItemIndex - 1);
  if (key == Qt::Key_Down && List->ItemIndex < List->RowCount() - 1) List->SetItemIndex(List->ItemIndex + 1);
  if (List->ItemIndex != before && !List->IsRowVisible(List->ItemIndex)) {
    List->MakeRowVisible(List->ItemIndex);
    const QSignalBlocker block(ScrollBar);
    ScrollBar->setValue(List->TopRow);
    List->update();
  }
  return true;
}

void MainWindow::MoveSelection(ListKey key) {
  const ListPosition moved = MoveInList(key, {List->ItemIndex, List->TopRow}, List->RowCount(), List->PageRows());
  List->SetItemIndex(moved.ItemIndex);
  if (moved.TopRow != List->TopRow) {
    List->SetTopRow(moved.TopRow);
    const QSignalBlocker block(ScrollBar);
    ScrollBar->setValue(List->TopRow);
  }
}

// ---- The view ----

QString MainWindow::MessageText(const ViewMessage& message) const {
  const QString detail = message.DetailIsPath ? QString::fromStdString(message.Detail) : FromAnsi(message.Detail);
  QString text = UiText(state_.Interface, message.Text);
  if (message.Text2) return text + detail + UiText(state_.Interface, *message.Text2);
  if (!detail.isEmpty()) text += QStringLiteral("\r\n(") + detail + QStringLiteral(")");
  return text;
}

void MainWindow::ShowOutcome(const ViewOutcome& outcome) {
  for (const ViewMessage& message : outcome.Messages) {
    // The desktop is going away: a message box would keep the program from ending.
    if (terminating_)
      std::cerr << MessageText(message).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).toStdString() << "\n";
    else if (message.Text == TextId::ErrorTableDamaged)
      tableCommands_->OfferRescue(message.Detail);
    else if (message.Type == ViewMessage::Kind::Information)
      messages_.ShowInformation(MessageText(message));
    else
      messages_.ShowError(MessageText(message));
  }
}

void MainWindow::ViewChanged(bool clearSelection) {
  if (clearSelection) List->ItemIndex = -1;
  List->RowsChanged();
  UpdateScrollBar(true);
  ShowEntryCount();
  UpdateRowCommands();
  UpdateFirstSteps();
}

void MainWindow::ShowEntryCount() {
  const std::size_t count = view_.ViewEntries.size();
  if (count == 0) {
    EntryCountLabel->clear();
    return;
  }
  EntryCountLabel->setText(InterfaceCount(state_.Interface.InterfaceFile, count) + QStringLiteral(" ") +
                           UiText(state_.Interface, count == 1 ? TextId::StatusOneEntry : TextId::StatusEntries));
}

void MainWindow::ShowDueCount() {
  const std::optional<int> due = state_.Reviews.DueToday();
  if (!due) {
    DueCountLabel->clear();
    return;
  }
  DueCountLabel->setText(UiText(state_.Interface, TextId::StatusDueToday)
                             .arg(InterfaceCount(state_.Interface.InterfaceFile, static_cast<std::size_t>(*due))));
}

void MainWindow::UpdateWindowTitle() {
  const LanguageRegistry& reg = state_.Languages;
  QStringList parts;
  // The parts go from the narrow to the wide: table T and the pair A and B give "T – A–B – Nalo".
  // A missing table or pair drops out together with its dash.
  if (!view_.TablePath.empty()) parts << PathText(view_.TablePath.filename());
  if (reg.HasPair()) parts << FromAnsi(reg.Language1->Name) + kPairDash + FromAnsi(reg.Language2->Name);
  parts << kProgramName;
  setWindowTitle(parts.join(kTitleDash));
}

void MainWindow::RebuildRows(int sortColumn, bool descending) {
  // The selected entry stays selected, on its first row of the new order, instead of the row number.
  Entry* selected = nullptr;
  SelectedEntry(selected);
  List->BeginUpdate();
  view_.RebuildRows(sortColumn, descending);
  List->EndUpdate();
  SelectRowInSight(selected ? view_.Rows.RowOfEntry(selected) : -1, true);
}

void MainWindow::UpdateScrollBar(bool toTop) {
  const QSignalBlocker block(ScrollBar);
  const int rows = List->RowCount();
  ScrollBar->setEnabled(rows > 0);
  // Without rows the bar shows no thumb, not the one of the rows it had; with rows it goes as far as the list.
  ScrollBar->setRange(0, List->LastTopRow());
  List->SetTopRow(toTop ? 0 : List->TopRow);
  ScrollBar->setValue(List->TopRow);
}

void MainWindow::SortByColumn(int column) {
  const WaitCursor wait;
  // A second click on the sorted column turns its order.
  const bool descending = column == view_.Rows.Column() && !view_.Rows.Descending();
  RebuildRows(column, descending);
  if (!state_.Languages.HasPair()) return;
  view_.TableOrder = {column, descending};
  pairOrders_[PairOrderKey()] = column * 2 + (descending ? 1 : 0);
}

std::string MainWindow::PairOrderKey() const {
  const LanguageRegistry& reg = state_.Languages;
  return reg.Language1->LowerName() + "|" + reg.Language2->LowerName();
}

EntryView::ListOrder MainWindow::PairTableOrder() const {
  const std::string key = PairOrderKey();
  int stored = kSortLanguage1 * 2;
  if (const auto known = pairOrders_.find(key); known != pairOrders_.end()) {
    stored = known->second;
  } else {
    IniFile ini;
    if (ini.Load(SettingsPath())) stored = ini.ReadInteger("O", key, stored);
  }
  const int column = stored / 2;
  if (column < kSortLanguage1 || column > kSortID) return {kSortLanguage1, false};
  return {column, stored % 2 == 1};
}

void MainWindow::PairChanged() {
  const LanguageRegistry& reg = state_.Languages;
  if (reg.HasPair()) view_.TableOrder = PairTableOrder();
  List->SetLanguages(reg.Language1, reg.Language2);
  UpdateWindowTitle();
  UpdatePairState();
  // A damaged configuration keeps what was read before the damage.
  static_cast<void>(state_.Workspace.LoadWorkspace());
}

bool MainWindow::SelectedEntry(Entry*& entry) const {
  const EntryListRow* row = List->Row(List->ItemIndex);
  if (!row) return false;
  // Rows point at the view's entries, which the view lets the window change.
  for (Entry* owned : view_.ViewEntries)
    if (owned == row->Entry) {
      entry = owned;
      return true;
    }
  return false;
}

void MainWindow::EntryRowsChanged(const Entry* entry) {
  // An edit can give the entry other rows, so it is looked up again and its first row is selected,
  // instead of the old row number.
  SelectRowInSight(view_.Rows.RowOfEntry(entry), false);
}

void MainWindow::SelectRowInSight(int row, bool toTop) {
  const QScopedValueRollback<bool> programMade(programSelects_, true);
  List->RowsChanged();
  UpdateScrollBar(toTop);
  List->SetItemIndex(row);
  if (List->ItemIndex >= 0 && !List->IsRowVisible(List->ItemIndex)) List->MakeRowVisible(List->ItemIndex);
  {
    const QSignalBlocker block(ScrollBar);
    ScrollBar->setValue(List->TopRow);
  }
  List->update();
  SelectionChanged();
}

// ---- What the command groups share ----

QPrinter& MainWindow::Printer() {
  // Made at first use and then kept, so that choices from the page set-up apply to later prints in
  // the same session.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void MainWindow::RemoveSelectedEntry(const Entry* entry, const std::function<ViewOutcome()>& remove) {
  int next = List->ItemIndex;
  for (int i = 0; i < List->ItemIndex; ++i)
    if (List->Row(i)->Entry == entry) --next;
  const ViewOutcome removed = remove();
  ShowOutcome(removed);
  // A move that failed before its removal leaves the entry where it was.
  const bool gone = view_.Rows.RowOfEntry(entry) < 0;
  SelectRowInSight(gone ? next : List->ItemIndex, false);
  ShowEntryCount();
}

FileChooser& MainWindow::Files() {
  return FilesOrDefault(options_.Files, ownFiles_);
}

}  // namespace nalo
