#include "gui/tables/TableChoiceDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/data/LanguageRegistry.h"
#include "core/ProgramState.h"
#include "gui/dialogs/DialogHelpers.h"
#include "core/data/PairFolders.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"
#include "core/text/AnsiText.h"
#include "gui/widgets/PictureListBox.h"

namespace nalo {

TableChoiceDialog::TableChoiceDialog(ProgramState& state, MessageService& messages, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  lb = new PictureListBox(this);
  lb->setObjectName(QStringLiteral("lb"));
  lb->setFixedSize(260, 240);
  BtnOK = MakeButton(this, "BtnOK", ButtonRole::Default);
  BtnCancel = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  BtnHelp = MakeButton(this, "BtnHelp", ButtonRole::Plain);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  buttons->addWidget(BtnHelp);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(lb);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(lb, &QListWidget::itemSelectionChanged, this, &TableChoiceDialog::lbClick);
  connect(lb, &QListWidget::itemDoubleClicked, this, &TableChoiceDialog::lbDblClick);
  connect(BtnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnHelp, &QPushButton::clicked, this, &TableChoiceDialog::BtnHelpClick);
  ConnectHelpKey(this, BtnHelp);
  UseDialogBorder(this);
  FormCreate();
}

void TableChoiceDialog::FormCreate() {
  const LanguageRegistry& reg = state_.Languages;
  names_.clear();
  if (reg.HasPair()) ListTableNames(reg, *reg.Language1, *reg.Language2, names_);
  std::stable_sort(names_.begin(), names_.end(),
                   [](const std::string& a, const std::string& b) { return LowerAnsi(a) < LowerAnsi(b); });
  for (const std::string& name : names_) lb->addItem(FromAnsi(name));

  setWindowTitle(DialogText(state_, 94));
  BtnOK->setText(DialogText(state_, 35));
  BtnCancel->setText(DialogText(state_, 36));
  BtnHelp->setText(DialogText(state_, 5));
  AssignFormAccelerators(this, state_.Accelerators);
  SelectName(std::string());
}

void TableChoiceDialog::SelectName(const std::string& name) {
  const auto it = std::find_if(names_.begin(), names_.end(),
                               [&name](const std::string& listed) { return SameTextNoCase(listed, name); });
  {
    const QSignalBlocker block(lb);
    lb->clearSelection();
    if (it == names_.end())
      lb->setCurrentRow(-1, QItemSelectionModel::Clear);
    else
      lb->setCurrentRow(static_cast<int>(it - names_.begin()), QItemSelectionModel::ClearAndSelect);
  }
  UpdateBtnOK();
}

std::string TableChoiceDialog::SelectedName() const {
  const QList<QListWidgetItem*> selected = lb->selectedItems();
  return selected.isEmpty() ? std::string() : names_[static_cast<std::size_t>(lb->row(selected.front()))];
}

void TableChoiceDialog::lbClick() {
  UpdateBtnOK();
}

void TableChoiceDialog::lbDblClick() {
  if (BtnOK->isEnabled()) BtnOK->click();
}

void TableChoiceDialog::BtnHelpClick() {
  ShowHelpPage(state_.Interface, messages_, "dselfile");
}

void TableChoiceDialog::UpdateBtnOK() {
  BtnOK->setEnabled(!lb->selectedItems().isEmpty());
}

bool SelectTableFile(ProgramState& state, std::string& name, QWidget* parent, MessageService* messages) {
  std::unique_ptr<MessageService> holder;
  TableChoiceDialog form(state, MessagesOrDefault(state, messages, holder), parent);
  form.SelectName(name);
  if (form.exec() != QDialog::Accepted || form.SelectedName().empty()) return false;
  name = form.SelectedName();
  return true;
}

}  // namespace nalo
