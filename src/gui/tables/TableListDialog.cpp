// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/tables/TableListDialog.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "core/ProgramState.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/data/TableNames.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// The row of the combo box item equal to name without regard to case, or -1.
int FindListName(const QComboBox* combo, const std::string& name) {
  // Item texts are turned back to the program's encoding before comparing; one that can't be
  // converted counts as an empty name.
  for (int i = 0; i < combo->count(); ++i)
    if (LowerNameText(ToAnsi(combo->itemText(i)).value_or(std::string())) == LowerNameText(name)) return i;
  return -1;
}

// Adds name to the combo box's items, keeping them sorted without regard to case.
void InsertListName(QComboBox* combo, const std::string& name) {
  const std::string lower = LowerNameText(name);
  // Walks past every item that sorts before or equal to the new name. With "a" and "C" listed, "b"
  // passes "a", stops at "C" and goes in at row 1. This relies on the items already being in
  // order, so additions should go through here.
  int at = 0;
  while (at < combo->count() && LowerNameText(ToAnsi(combo->itemText(at)).value_or(std::string())) <= lower) ++at;
  combo->insertItem(at, FromAnsi(name));
}

}  // namespace

// Builds the check list with its context menu, the buttons beside it and the panel of named file
// lists below. The connections are made before FillWidgets runs, so filling has to block the
// list's signals itself.
TableListDialog::TableListDialog(ProgramState& state, MessageService& messages, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  TableList = MakeNamed<QListWidget>("lb", this);
  TableList->setFixedSize(260, 240);
  TableList->setContextMenuPolicy(Qt::CustomContextMenu);

  PopupMenu = MakeNamed<QMenu>("PM", this);
  const auto addItem = [this](const char* name) {
    QAction* action = PopupMenu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  SelectAllAction = addItem("ISelectAll");
  SelectNoneAction = addItem("ISelectNone");
  InvertSelectionAction = addItem("IInvertSelection");
  RandomSelectAction = addItem("IRandomSelect");

  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);

  auto* panel = MakeNamed<QFrame>("PFileList", this);
  panel->setFrameShape(QFrame::StyledPanel);
  FileListLabel = MakeNamed<QLabel>("LFileList", panel);
  FileListLabel->setTextFormat(Qt::PlainText);
  FileListCombo = MakeNamed<QComboBox>("CBFileList", panel);
  FileListCombo->setEditable(true);
  // Without this, pressing Enter in the edit field could add an item that has no stored file list
  // behind it; AddFileList is what adds names.
  FileListCombo->setInsertPolicy(QComboBox::NoInsert);
  FileListCombo->setMaxVisibleItems(16);
  FileListCombo->setMinimumWidth(160);
  FileListLabel->setBuddy(FileListCombo);
  AddButton = MakeButton(this, "BtnAdd", ButtonRole::Plain);
  DeleteButton = MakeButton(this, "BtnDelete", ButtonRole::Plain);
  AddButton->setParent(panel);
  DeleteButton->setParent(panel);

  auto* panelRow = new QHBoxLayout(panel);
  panelRow->addWidget(FileListLabel, 0, Qt::AlignVCenter);
  panelRow->addWidget(FileListCombo, 1, Qt::AlignVCenter);
  panelRow->addWidget(AddButton);
  panelRow->addWidget(DeleteButton);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  buttons->addWidget(HelpButton);
  buttons->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(TableList);
  top->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(panel);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // itemChanged also fires for changes made by code, which is why the methods that set many checks
  // block TableList's signals.
  connect(TableList, &QListWidget::itemChanged, this, &TableListDialog::FollowChecks);
  // The position arrives in the viewport's coordinates, so it is the viewport that maps it to the
  // screen.
  connect(TableList, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu->popup(TableList->viewport()->mapToGlobal(pos)); });
  connect(SelectAllAction, &QAction::triggered, this, &TableListDialog::CheckAll);
  connect(SelectNoneAction, &QAction::triggered, this, &TableListDialog::CheckNone);
  connect(InvertSelectionAction, &QAction::triggered, this, &TableListDialog::InvertChecks);
  connect(RandomSelectAction, &QAction::triggered, this, &TableListDialog::CheckAtRandom);
  // activated reports a choice by the user, not a change of index by code, so adding or removing
  // items doesn't alter the checks.
  connect(FileListCombo, &QComboBox::activated, this, &TableListDialog::CheckFileList);
  connect(AddButton, &QPushButton::clicked, this, &TableListDialog::AddFileList);
  connect(DeleteButton, &QPushButton::clicked, this, &TableListDialog::DeleteFileList);
  connect(OkButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(HelpButton, &QPushButton::clicked, this, &TableListDialog::ShowHelp);
  ConnectHelpKey(this, HelpButton);
  UseDialogBorder(this);
  FillWidgets();
}

// Loads the stored file list names and the pair's tables, then sets the texts in the interface
// language. names_ and the items are filled in the same order, and the other methods use a row as
// an index into names_.
void TableListDialog::FillWidgets() {
  TextList listNames;
  state_.Workspace.FileListNames(listNames);
  for (const std::string& name : listNames) InsertListName(FileListCombo, name);
  // The first item put into an empty combo box becomes current and shows its text; the field
  // should start empty.
  FileListCombo->setEditText(QString());

  const LanguageRegistry& reg = state_.Languages;
  names_.clear();
  if (reg.HasPair()) names_ = SortedTableNames(reg, *reg.Language1, *reg.Language2);
  {
    // Setting the checks would otherwise call FollowChecks for item after item; OkButton is
    // updated once at the end of this method.
    const QSignalBlocker block(TableList);
    for (const std::string& name : names_) {
      auto* item = new QListWidgetItem(FromAnsi(name), TableList);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      // Every table starts checked. SelectTableFiles replaces this at once with the caller's
      // selection.
      item->setCheckState(Qt::Checked);
    }
  }

  setWindowTitle(UiText(state_.Interface, TextId::TableListTitle));
  TableList->setAccessibleName(windowTitle());
  SelectAllAction->setText(UiText(state_.Interface, TextId::TableListCheckAll));
  SelectNoneAction->setText(UiText(state_.Interface, TextId::TableListCheckNone));
  InvertSelectionAction->setText(UiText(state_.Interface, TextId::TableListInvertChecks));
  RandomSelectAction->setText(UiText(state_.Interface, TextId::TableListCheckRandom));
  FileListLabel->setText(UiText(state_.Interface, TextId::TableListFileListLabel));
  AddButton->setText(UiText(state_.Interface, TextId::TableListStoreFileList));
  DeleteButton->setText(UiText(state_.Interface, TextId::TableListDeleteFileList));
  OkButton->setText(UiText(state_.Interface, TextId::ButtonOk));
  CancelButton->setText(UiText(state_.Interface, TextId::ButtonCancel));
  HelpButton->setText(UiText(state_.Interface, TextId::Help));
  AssignFormAndMenuAccelerators(this, state_.Accelerators);
  UpdateOkButton();
}

void TableListDialog::CheckSelection(const std::string& selection) {
  // Gives one flag for each entry of names_, in the same order. With "a", "b", "c" listed, the
  // selection "c;a" gives true, false, true, and CheckedSelection then answers "a;c". A name that
  // isn't listed has no item and so drops out of the result.
  const std::vector<bool> checked = NamesInSelection(names_, selection);
  {
    const QSignalBlocker block(TableList);
    for (int i = 0; i < TableList->count(); ++i)
      TableList->item(i)->setCheckState(checked[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
  }
  UpdateOkButton();
}

std::vector<std::string> TableListDialog::CheckedNames() const {
  std::vector<std::string> checked;
  // Reads the names from names_ by row, so they come out in list order, whatever the order in
  // which they were checked.
  for (int i = 0; i < TableList->count(); ++i)
    if (TableList->item(i)->checkState() == Qt::Checked) checked.push_back(names_[static_cast<std::size_t>(i)]);
  return checked;
}

std::string TableListDialog::CheckedSelection() const {
  return JoinTableNames(CheckedNames());
}

// Runs for checks changed by the user; the methods that set checks in code block the signal and
// update OkButton themselves.
void TableListDialog::FollowChecks() {
  UpdateOkButton();
}

void TableListDialog::SetEveryCheck(const std::function<bool(bool)>& checked) {
  {
    const QSignalBlocker block(TableList);
    for (int i = 0; i < TableList->count(); ++i) {
      QListWidgetItem* item = TableList->item(i);
      // The answer depends on the item's check before this call, which is what lets InvertChecks
      // share the loop with the methods that ignore it.
      item->setCheckState(checked(item->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
    }
  }
  UpdateOkButton();
}

void TableListDialog::CheckAll() {
  SetEveryCheck([](bool) { return true; });
}

void TableListDialog::CheckNone() {
  SetEveryCheck([](bool) { return false; });
}

void TableListDialog::InvertChecks() {
  SetEveryCheck([](bool was) { return !was; });
}

void TableListDialog::CheckAtRandom() {
  // Draws anew for each item and ignores its old check. The draw may leave nothing checked, and
  // then OK is disabled.
  SetEveryCheck([this](bool) { return state_.Random.Random(2) == 1; });
}

void TableListDialog::CheckFileList(int index) {
  if (index < 0) return;
  // A name that can't be converted, or that has no stored value, leaves the checks as they are.
  const auto name = ToAnsi(FileListCombo->itemText(index));
  const auto value = name ? state_.Workspace.FileListValue(*name) : std::nullopt;
  if (value) CheckSelection(*value);
}

// Stores the current checks under the typed name. A name already in the combo box is tried first:
// its list is stored again and no second item is added. A new name must pass IsFileListName before
// it is stored and listed; any other text gives an error that quotes it.
void TableListDialog::AddFileList() {
  const QString typed = FileListCombo->currentText();
  const std::optional<std::string> name = ToAnsi(typed);
  // A reference into the workspace, so storing takes effect at once and doesn't wait for OK.
  TextList& lines = state_.Workspace.FileLists;
  if (name && FindListName(FileListCombo, *name) >= 0) {
    StoreFileList(lines, *name, CheckedSelection());
  } else if (name && IsFileListName(*name)) {
    StoreFileList(lines, *name, CheckedSelection());
    InsertListName(FileListCombo, *name);
    // Inserting can change the shown text, as when the combo box was empty, so the typed text is
    // put back.
    FileListCombo->setEditText(typed);
  } else {
    messages_.ShowError(UiText(state_.Interface, TextId::ErrorFileListNameUnusable) + QStringLiteral("\r\n(") + typed +
                        QStringLiteral(")"));
  }
  UpdateOkButton();
}

// The removal happens inside the first condition: when it fails, the error is shown and the combo
// box stays untouched. When it succeeds, the item is looked up and taken out as well, and a row of
// -1 means there is no item to remove.
void TableListDialog::DeleteFileList() {
  const QString typed = FileListCombo->currentText();
  const std::optional<std::string> name = ToAnsi(typed);
  if (!name || !RemoveFileList(state_.Workspace.FileLists, *name)) {
    messages_.ShowError(UiText(state_.Interface, TextId::ErrorFileListMissing) + QStringLiteral("\r\n(") + typed +
                        QStringLiteral(")"));
  } else if (const int row = FindListName(FileListCombo, *name); row >= 0) {
    FileListCombo->removeItem(row);
    // Removing the current item makes the combo box show another one. Putting the typed name back
    // lets the user store it again straight away.
    FileListCombo->setEditText(typed);
  }
  UpdateOkButton();
}

void TableListDialog::ShowHelp() {
  ShowHelpPage(state_.Interface, messages_, "dselfiles");
}

void TableListDialog::UpdateOkButton() {
  bool any = false;
  // Stops at the first checked item. An empty list leaves any false, so OK can't be clicked when
  // there are no tables.
  for (int i = 0; i < TableList->count() && !any; ++i) any = TableList->item(i)->checkState() == Qt::Checked;
  OkButton->setEnabled(any);
}

bool SelectTableFiles(ProgramState& state, std::string& selection, QWidget* parent, MessageService* messages) {
  DialogServices services(state, messages);
  TableListDialog form(state, services.Messages(), parent);
  // Must follow the constructor, which leaves every table checked.
  form.CheckSelection(selection);
  if (form.exec() != QDialog::Accepted) return false;
  selection = form.CheckedSelection();
  return true;
}

}  // namespace nalo
