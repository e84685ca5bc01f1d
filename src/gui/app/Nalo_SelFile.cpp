/*
 * Shows the tables of the current language pair and returns the name of the one chosen. The names
 * are sorted in names_ first and then copied to the list, so a row number is also an index into
 * names_. The state of the OK button follows the selection, whether the user or SelectName changes
 * it.
 */
#include "app/Nalo_SelFile.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "ProgramState.h"
#include "app/SelDlgUtils.h"
#include "data/PairFolders.h"
#include "interface/KelVCLUtilsQt.h"
#include "interface/MsgDlgEx.h"
#include "interface/Nalo_mlQt.h"
#include "text/AnsiText.h"
#include "widgets/KelListCombo.h"

namespace nalo {

TFTableFile::TFTableFile(ProgramState& state, MessageService& messages, QWidget* parent)
    : TNaloDialog(parent), state_(state), messages_(messages) {
  lb = new TKelListBox(this);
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

  connect(lb, &QListWidget::itemSelectionChanged, this, &TFTableFile::lbClick);
  connect(lb, &QListWidget::itemDoubleClicked, this, &TFTableFile::lbDblClick);
  connect(BtnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnHelp, &QPushButton::clicked, this, &TFTableFile::BtnHelpClick);
  ConnectHelpKey(this, BtnHelp);
  UseDialogBorder(this);
  FormCreate();
}

void TFTableFile::FormCreate() {
  const LanguageRegistry& reg = state_.Languages;
  names_.clear();
  // Without a pair the list stays empty, and OK can't be pressed.
  if (reg.HasPair()) ListTableNames(reg, *reg.Language1, *reg.Language2, names_);
  // Must come before the list is filled, or rows and names_ would no longer match. Case is
  // ignored, so "a", "B", "c" stay in that order, where a plain byte comparison would put "B"
  // first; names differing only in case keep the order they were found in.
  std::stable_sort(names_.begin(), names_.end(),
                   [](const std::string& a, const std::string& b) { return LowerAnsi(a) < LowerAnsi(b); });
  for (const std::string& name : names_) lb->addItem(FromAnsi(name));

  setWindowTitle(DialogText(state_, 94));
  BtnOK->setText(DialogText(state_, 35));
  BtnCancel->setText(DialogText(state_, 36));
  BtnHelp->setText(DialogText(state_, 5));
  AssignFormAccelerators(this, state_.Accelerators);
  // Leaves the button in its proper state even when the list is empty.
  SelectName(std::string());
}

void TFTableFile::SelectName(const std::string& name) {
  const auto it = std::find_if(names_.begin(), names_.end(),
                               [&name](const std::string& listed) { return SameTextNoCase(listed, name); });
  {
    // Keeps the list from calling lbClick for the passing state between clearing and selecting.
    // The block ends before UpdateBtnOK, which then runs once on the final selection.
    const QSignalBlocker block(lb);
    lb->clearSelection();
    // A name that isn't listed leaves no row selected and OK disabled.
    if (it == names_.end())
      lb->setCurrentRow(-1, QItemSelectionModel::Clear);
    else
      lb->setCurrentRow(static_cast<int>(it - names_.begin()), QItemSelectionModel::ClearAndSelect);
  }
  UpdateBtnOK();
}

std::string TFTableFile::SelectedName() const {
  const QList<QListWidgetItem*> selected = lb->selectedItems();
  return selected.isEmpty() ? std::string() : names_[static_cast<std::size_t>(lb->row(selected.front()))];
}

void TFTableFile::lbClick() {
  UpdateBtnOK();
}

void TFTableFile::lbDblClick() {
  // Goes through the button, so a double click ends the dialog just as OK does.
  if (BtnOK->isEnabled()) BtnOK->click();
}

void TFTableFile::BtnHelpClick() {
  ShowHelpPage(state_.Interface, messages_, "dselfile");
}

void TFTableFile::UpdateBtnOK() {
  BtnOK->setEnabled(!lb->selectedItems().isEmpty());
}

bool SelectTableFile(ProgramState& state, std::string& name, QWidget* parent, MessageService* messages) {
  // Declared before form so that it is destroyed after it; a service kept here outlives the dialog
  // using it.
  std::unique_ptr<MessageService> holder;
  TFTableFile form(state, MessagesOrDefault(state, messages, holder), parent);
  form.SelectName(name);
  // Cancel or an empty selection returns before name is written, so the caller's value is kept.
  if (form.exec() != QDialog::Accepted || form.SelectedName().empty()) return false;
  name = form.SelectedName();
  return true;
}

}  // namespace nalo
