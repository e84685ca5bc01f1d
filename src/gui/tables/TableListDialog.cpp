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

#include "core/data/LanguageRegistry.h"
#include "core/ProgramState.h"
#include "gui/dialogs/DialogHelpers.h"
#include "core/data/PairFolders.h"
#include "core/data/TableNames.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"
#include "core/text/AnsiText.h"

namespace nalo {
namespace {

// The row of the combo box item equal to name without regard to case, or -1.
int FindListName(const QComboBox* combo, const std::string& name) {
  for (int i = 0; i < combo->count(); ++i)
    if (SameTextNoCase(ToAnsi(combo->itemText(i)).value_or(std::string()), name)) return i;
  return -1;
}

// Adds name to the combo box's items, keeping them sorted without regard to case.
void InsertListName(QComboBox* combo, const std::string& name) {
  const std::string lower = LowerAnsi(name);
  int at = 0;
  while (at < combo->count() && LowerAnsi(ToAnsi(combo->itemText(at)).value_or(std::string())) <= lower) ++at;
  combo->insertItem(at, FromAnsi(name));
}

}  // namespace

TableListDialog::TableListDialog(ProgramState& state, MessageService& messages, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  lb = new QListWidget(this);
  lb->setObjectName(QStringLiteral("lb"));
  lb->setFixedSize(260, 240);
  lb->setContextMenuPolicy(Qt::CustomContextMenu);

  PM = new QMenu(this);
  PM->setObjectName(QStringLiteral("PM"));
  const auto addItem = [this](const char* name) {
    QAction* action = PM->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  ISelectAll = addItem("ISelectAll");
  ISelectNone = addItem("ISelectNone");
  IInvertSelection = addItem("IInvertSelection");
  IRandomSelect = addItem("IRandomSelect");

  BtnOK = MakeButton(this, "BtnOK", ButtonRole::Default);
  BtnCancel = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  BtnHelp = MakeButton(this, "BtnHelp", ButtonRole::Plain);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("PFileList"));
  panel->setFrameShape(QFrame::StyledPanel);
  LFileList = new QLabel(panel);
  LFileList->setObjectName(QStringLiteral("LFileList"));
  LFileList->setTextFormat(Qt::PlainText);
  CBFileList = new QComboBox(panel);
  CBFileList->setObjectName(QStringLiteral("CBFileList"));
  CBFileList->setEditable(true);
  CBFileList->setInsertPolicy(QComboBox::NoInsert);
  CBFileList->setMaxVisibleItems(16);
  CBFileList->setMinimumWidth(160);
  LFileList->setBuddy(CBFileList);
  BtnAdd = MakeButton(this, "BtnAdd", ButtonRole::Plain);
  BtnDelete = MakeButton(this, "BtnDelete", ButtonRole::Plain);
  BtnAdd->setParent(panel);
  BtnDelete->setParent(panel);

  auto* panelRow = new QHBoxLayout(panel);
  panelRow->addWidget(LFileList, 0, Qt::AlignVCenter);
  panelRow->addWidget(CBFileList, 1, Qt::AlignVCenter);
  panelRow->addWidget(BtnAdd);
  panelRow->addWidget(BtnDelete);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  buttons->addWidget(BtnHelp);
  buttons->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(lb);
  top->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(panel);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(lb, &QListWidget::itemChanged, this, &TableListDialog::lbClickCheck);
  connect(lb, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PM->popup(lb->viewport()->mapToGlobal(pos)); });
  connect(ISelectAll, &QAction::triggered, this, &TableListDialog::ISelectAllClick);
  connect(ISelectNone, &QAction::triggered, this, &TableListDialog::ISelectNoneClick);
  connect(IInvertSelection, &QAction::triggered, this, &TableListDialog::IInvertSelectionClick);
  connect(IRandomSelect, &QAction::triggered, this, &TableListDialog::IRandomSelectClick);
  connect(CBFileList, &QComboBox::activated, this, &TableListDialog::CBFileListChange);
  connect(BtnAdd, &QPushButton::clicked, this, &TableListDialog::BtnAddClick);
  connect(BtnDelete, &QPushButton::clicked, this, &TableListDialog::BtnDeleteClick);
  connect(BtnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnHelp, &QPushButton::clicked, this, &TableListDialog::BtnHelpClick);
  ConnectHelpKey(this, BtnHelp);
  UseDialogBorder(this);
  FormCreate();
}

void TableListDialog::FormCreate() {
  TextList listNames;
  state_.Workspace.FileListNames(listNames);
  for (const std::string& name : listNames) InsertListName(CBFileList, name);
  CBFileList->setEditText(QString());

  const LanguageRegistry& reg = state_.Languages;
  names_.clear();
  if (reg.HasPair()) ListTableNames(reg, *reg.Language1, *reg.Language2, names_);
  {
    const QSignalBlocker block(lb);
    for (const std::string& name : names_) {
      auto* item = new QListWidgetItem(FromAnsi(name), lb);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Checked);
    }
  }

  setWindowTitle(DialogText(state_, 76));
  ISelectAll->setText(DialogText(state_, 73));
  ISelectNone->setText(DialogText(state_, 74));
  IInvertSelection->setText(DialogText(state_, 75));
  IRandomSelect->setText(DialogText(state_, 210));
  LFileList->setText(DialogText(state_, 77));
  BtnAdd->setText(DialogText(state_, 78));
  BtnDelete->setText(DialogText(state_, 79));
  BtnOK->setText(DialogText(state_, 35));
  BtnCancel->setText(DialogText(state_, 36));
  BtnHelp->setText(DialogText(state_, 5));
  AssignFormAndMenuAccelerators(this, state_.Accelerators);
  UpdateBtnOK();
}

void TableListDialog::CheckSelection(const std::string& selection) {
  const std::vector<bool> checked = NamesInSelection(names_, selection);
  {
    const QSignalBlocker block(lb);
    for (int i = 0; i < lb->count(); ++i)
      lb->item(i)->setCheckState(checked[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
  }
  UpdateBtnOK();
}

std::vector<std::string> TableListDialog::CheckedNames() const {
  std::vector<std::string> checked;
  for (int i = 0; i < lb->count(); ++i)
    if (lb->item(i)->checkState() == Qt::Checked) checked.push_back(names_[static_cast<std::size_t>(i)]);
  return checked;
}

std::string TableListDialog::CheckedSelection() const {
  return JoinTableNames(CheckedNames());
}

void TableListDialog::lbClickCheck() {
  UpdateBtnOK();
}

void TableListDialog::SetEveryCheck(const std::function<bool(bool)>& checked) {
  {
    const QSignalBlocker block(lb);
    for (int i = 0; i < lb->count(); ++i) {
      QListWidgetItem* item = lb->item(i);
      item->setCheckState(checked(item->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
    }
  }
  UpdateBtnOK();
}

void TableListDialog::ISelectAllClick() {
  SetEveryCheck([](bool) { return true; });
}

void TableListDialog::ISelectNoneClick() {
  SetEveryCheck([](bool) { return false; });
}

void TableListDialog::IInvertSelectionClick() {
  SetEveryCheck([](bool was) { return !was; });
}

void TableListDialog::IRandomSelectClick() {
  SetEveryCheck([this](bool) { return state_.Random.Random(2) == 1; });
}

void TableListDialog::CBFileListChange(int index) {
  if (index < 0) return;
  const auto name = ToAnsi(CBFileList->itemText(index));
  const auto value = name ? state_.Workspace.FileListValue(*name) : std::nullopt;
  if (value) CheckSelection(*value);
}

void TableListDialog::BtnAddClick() {
  const QString typed = CBFileList->currentText();
  const std::optional<std::string> name = ToAnsi(typed);
  TextList& lines = state_.Workspace.FileLists;
  if (name && FindListName(CBFileList, *name) >= 0) {
    StoreFileList(lines, *name, CheckedSelection());
  } else if (name && IsFileListName(*name)) {
    StoreFileList(lines, *name, CheckedSelection());
    InsertListName(CBFileList, *name);
    CBFileList->setEditText(typed);
  } else {
    messages_.ShowError(DialogText(state_, 208) + QStringLiteral("\r\n(") + typed + QStringLiteral(")"));
  }
  UpdateBtnOK();
}

void TableListDialog::BtnDeleteClick() {
  const QString typed = CBFileList->currentText();
  const std::optional<std::string> name = ToAnsi(typed);
  if (!name || !RemoveFileList(state_.Workspace.FileLists, *name)) {
    messages_.ShowError(DialogText(state_, 209) + QStringLiteral("\r\n(") + typed + QStringLiteral(")"));
  } else if (const int row = FindListName(CBFileList, *name); row >= 0) {
    CBFileList->removeItem(row);
    CBFileList->setEditText(typed);
  }
  UpdateBtnOK();
}

void TableListDialog::BtnHelpClick() {
  ShowHelpPage(state_.Interface, messages_, "dselfiles");
}

void TableListDialog::UpdateBtnOK() {
  bool any = false;
  for (int i = 0; i < lb->count() && !any; ++i) any = lb->item(i)->checkState() == Qt::Checked;
  BtnOK->setEnabled(any);
}

bool SelectTableFiles(ProgramState& state, std::string& selection, QWidget* parent, MessageService* messages) {
  std::unique_ptr<MessageService> holder;
  TableListDialog form(state, MessagesOrDefault(state, messages, holder), parent);
  form.CheckSelection(selection);
  if (form.exec() != QDialog::Accepted) return false;
  selection = form.CheckedSelection();
  return true;
}

}  // namespace nalo
