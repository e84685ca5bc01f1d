// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/tables/TableChoiceDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/ProgramState.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/widgets/IconListWidget.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {

// Shows the current pair's table names in a list with OK, Cancel and Help, and hands the chosen
// name back to the caller. The constructor builds and connects the widgets, then FillWidgets loads
// names_ and the list items in one shared order, so a row number serves as the index into names_.
// Each change of selection ends in UpdateOkButton, which enables OK while something is selected.
// SelectTableFile runs the whole course: build the form, preselect a name, show it, read
// SelectedName after acceptance.
TableChoiceDialog::TableChoiceDialog(ProgramState& state, MessageService& messages, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  TableList = MakeNamed<IconListWidget>("lb", this);
  TableList->setFixedSize(260, 240);
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  buttons->addWidget(HelpButton);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(TableList);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(TableList, &QListWidget::itemSelectionChanged, this, &TableChoiceDialog::FollowSelection);
  connect(TableList, &QListWidget::itemDoubleClicked, this, &TableChoiceDialog::ConfirmChoice);
  connect(OkButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(HelpButton, &QPushButton::clicked, this, &TableChoiceDialog::ShowHelp);
  ConnectHelpKey(this, HelpButton);
  UseDialogBorder(this);
  FillWidgets();
}

void TableChoiceDialog::FillWidgets() {
  const LanguageRegistry& reg = state_.Languages;
  names_.clear();
  // Without a pair names_ stays empty, so the list has no items and OK stays disabled.
  if (reg.HasPair()) names_ = SortedTableNames(reg, *reg.Language1, *reg.Language2);
  for (const std::string& name : names_) TableList->addItem(FromAnsi(name));

  setWindowTitle(UiText(state_.Interface, TextId::TableChoiceTitle));
  TableList->setAccessibleName(windowTitle());
  OkButton->setText(UiText(state_.Interface, TextId::ButtonOk));
  CancelButton->setText(UiText(state_.Interface, TextId::ButtonCancel));
  HelpButton->setText(UiText(state_.Interface, TextId::Help));
  AssignFormAccelerators(this, state_.Accelerators);
  SelectName(std::string());
}

// Both names are lowered before comparing, and the position in names_ is the row: with "a", "b",
// "c" listed, "B" is found at offset 1 and selects row 1.
void TableChoiceDialog::SelectName(const std::string& name) {
  const auto it = std::find_if(names_.begin(), names_.end(), [&name](const std::string& listed) {
    return LowerNameText(listed) == LowerNameText(name);
  });
  {
    // Blocked signals keep FollowSelection from running on the passing states between clearing and
    // selecting; the call after the block updates OkButton once.
    const QSignalBlocker block(TableList);
    TableList->clearSelection();
    if (it == names_.end())
      TableList->setCurrentRow(-1, QItemSelectionModel::Clear);
    else
      TableList->setCurrentRow(static_cast<int>(it - names_.begin()), QItemSelectionModel::ClearAndSelect);
  }
  UpdateOkButton();
}

std::string TableChoiceDialog::SelectedName() const {
  const QList<QListWidgetItem*> selected = TableList->selectedItems();
  // The name is taken from names_ by row rather than converted back from the item's text.
  return selected.isEmpty() ? std::string() : names_[static_cast<std::size_t>(TableList->row(selected.front()))];
}

void TableChoiceDialog::FollowSelection() {
  UpdateOkButton();
}

void TableChoiceDialog::ConfirmChoice() {
  // Goes through the button's click, so a double click takes the same path as OK and does nothing
  // while OK is disabled.
  if (OkButton->isEnabled()) OkButton->click();
}

void TableChoiceDialog::ShowHelp() {
  ShowHelpPage(state_.Interface, messages_, "dselfile");
}

void TableChoiceDialog::UpdateOkButton() {
  OkButton->setEnabled(!TableList->selectedItems().isEmpty());
}

bool SelectTableFile(ProgramState& state, std::string& name, QWidget* parent, MessageService* messages) {
  DialogServices services(state, messages);
  TableChoiceDialog form(state, services.Messages(), parent);
  form.SelectName(name);
  // The size must be settled before centring, which depends on it.
  form.adjustSize();
  CenterOverOwner(&form);
  // An accepted form without a selected name counts as a cancel, so name is never replaced by an
  // empty one.
  if (form.exec() != QDialog::Accepted || form.SelectedName().empty()) return false;
  name = form.SelectedName();
  return true;
}

}  // namespace nalo
