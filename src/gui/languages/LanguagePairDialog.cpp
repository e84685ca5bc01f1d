// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/languages/LanguagePairDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/ProgramState.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/text/AnsiText.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/widgets/IconListWidget.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// Lets the user pick two different languages from two lists that are filled from the same vector,
// so a row number means the same language on both sides. A change of selection in one list
// recolours the other by whether its languages have tables with the new choice, then settles
// whether OK is enabled. SelectLanguages makes a choice from code: it silences those signals and
// does both recolourings itself. SelectLanguagePair runs the dialog modally and writes to its
// caller's languages only after an accepted choice of two distinct ones.
constexpr int kListWidth = 180;
constexpr int kListHeight = 240;

// Asks for the selection, not the current row, since a Qt list can have a current item that isn't
// selected. The -1 for no selection must be tested before the row is used as an index.
int SelectedRow(const IconListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.front());
}

void SelectRow(IconListWidget* list, int row) {
  list->clearSelection();
  if (row < 0) {
    // Clearing the selection leaves the current row in place, so it is dropped as well.
    list->setCurrentRow(-1, QItemSelectionModel::Clear);
    return;
  }
  list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

IconListWidget* MakeLanguageList(QWidget* parent, const char* name) {
  auto* list = MakeNamed<IconListWidget>(name, parent);
  list->SetItemHeight(16);
  list->SetPicOffset(2);
  list->SetTextOffset(5);
  list->SetVertPicOffset(1);
  list->SetVertTextOffset(2);
  list->SetEffect3D(false);
  list->setFixedSize(kListWidth, kListHeight);
  return list;
}

}  // namespace

LanguagePairDialog::LanguagePairDialog(ProgramState& state, MessageService& messages, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  Language1List = MakeLanguageList(this, "LB1");
  Language2List = MakeLanguageList(this, "LB2");
  NoLanguageLabel = MakeLabel(this, "LNoLanguage");
  EditLanguagesButton = MakeButton(this, "BtnEditLangs", ButtonRole::Plain);
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);

  auto* lists = new QHBoxLayout;
  lists->addWidget(Language1List);
  lists->addWidget(Language2List);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(EditLanguagesButton);
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  buttons->addWidget(HelpButton);
  auto* layout = new QVBoxLayout(this);
  // One line: the dialog widens to it rather than breaking it.
  layout->addWidget(NoLanguageLabel);
  layout->addLayout(lists);
  layout->addLayout(buttons);
  // Ties the dialog to the size its layout asks for: it follows when the note and its button
  // appear or vanish, and the user can't resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(Language1List, &QListWidget::itemSelectionChanged, this, &LanguagePairDialog::FollowLanguage1Choice);
  connect(Language2List, &QListWidget::itemSelectionChanged, this, &LanguagePairDialog::FollowLanguage2Choice);
  connect(OkButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(HelpButton, &QPushButton::clicked, this, &LanguagePairDialog::ShowHelp);
  connect(EditLanguagesButton, &QPushButton::clicked, this, [this] {
    // This way out counts as rejected, so SelectLanguagePair leaves the caller's languages alone;
    // the flag is what tells it from Cancel.
    editLanguagesChosen_ = true;
    done(QDialog::Rejected);
  });
  ConnectHelpKey(this, HelpButton);
  UseDialogBorder(this);
  FillWidgets();
}

void LanguagePairDialog::FillWidgets() {
  LanguageRegistry& reg = state_.Languages;
  // Fixes the meaning of the rows: both lists are filled in this order, so languages_[row] fits
  // either of them. The dialog only borrows the pointers and never deletes them.
  languages_ = reg.LanguagesByName();
  const QColor normal = palette().color(QPalette::WindowText);
  for (IconListWidget* list : {Language1List, Language2List}) {
    QList<QColor> colors;
    for (const Language* language : languages_) {
      list->addItem(FromAnsi(language->Name));
      colors.append(normal);
    }
    list->TextColors().Assign(colors);
  }

  setWindowTitle(UiText(state_.Interface, TextId::LanguagePairTitle));
  Language1List->setAccessibleName(UiText(state_.Interface, TextId::Language1Label));
  Language2List->setAccessibleName(UiText(state_.Interface, TextId::Language2Label));
  NoLanguageLabel->setText(UiText(state_.Interface, TextId::LanguagePairNoLanguage));
  EditLanguagesButton->setText(UiText(state_.Interface, TextId::MenuEditLanguages));
  // A new user meets this dialog before any language exists: it says where languages are made.
  const bool noLanguage = languages_.empty();
  NoLanguageLabel->setVisible(noLanguage);
  EditLanguagesButton->setVisible(noLanguage);
  OkButton->setText(UiText(state_.Interface, TextId::ButtonOk));
  CancelButton->setText(UiText(state_.Interface, TextId::ButtonCancel));
  HelpButton->setText(UiText(state_.Interface, TextId::Help));
  AssignFormAccelerators(this, state_.Accelerators);
  // Starts without a selection, which also gives both lists their first real colours and turns OK
  // off.
  SelectLanguages(nullptr, nullptr);
}

// Rows are found by pointer identity, so a language that isn't in languages_ counts as unset. With
// three languages, passing the third and null selects row 2 on the left and nothing on the right:
// the right list is then coloured against row 2, the left one by LanguageHasTables alone, and OK
// stays off.
void LanguagePairDialog::SelectLanguages(const Language* language1, const Language* language2) {
  const auto rowOf = [this](const Language* language) {
    const auto it = std::find(languages_.begin(), languages_.end(), language);
    return language && it != languages_.end() ? static_cast<int>(it - languages_.begin()) : -1;
  };
  {
    // With signals on, the first SelectRow would run FollowLanguage1Choice on a half-made pair.
    // The blockers end with this scope, and the calls after it do the work of both slots.
    const QSignalBlocker block1(Language1List);
    const QSignalBlocker block2(Language2List);
    SelectRow(Language1List, rowOf(language1));
    SelectRow(Language2List, rowOf(language2));
  }
  ColorList(Language1List, Language2List);
  ColorList(Language2List, Language1List);
  UpdateOkButton();
}

Language* LanguagePairDialog::SelectedLanguage1() const {
  const int row = SelectedRow(Language1List);
  return row < 0 ? nullptr : languages_[static_cast<std::size_t>(row)];
}

Language* LanguagePairDialog::SelectedLanguage2() const {
  const int row = SelectedRow(Language2List);
  return row < 0 ? nullptr : languages_[static_cast<std::size_t>(row)];
}

// Only the opposite list needs new colours: those of this list depend on the selection over there,
// which hasn't moved.
void LanguagePairDialog::FollowLanguage1Choice() {
  ColorList(Language2List, Language1List);
  UpdateOkButton();
}

void LanguagePairDialog::FollowLanguage2Choice() {
  ColorList(Language1List, Language2List);
  UpdateOkButton();
}

void LanguagePairDialog::ShowHelp() {
  ShowHelpPage(state_.Interface, messages_, "dsellang");
}

// Grey is a hint, not a lock: a grey row can still be selected, and OK doesn't look at colours.
// With nothing selected in other, a language is normal as soon as LanguageHasTables accepts it;
// otherwise it must pass PairHasTables together with that selection.
void LanguagePairDialog::ColorList(IconListWidget* list, const IconListWidget* other) {
  const LanguageRegistry& reg = state_.Languages;
  const int otherRow = SelectedRow(other);
  const QColor normal = palette().color(QPalette::WindowText);
  const QColor grey = palette().color(QPalette::Disabled, QPalette::WindowText);
  QList<QColor> colors;
  for (const Language* language : languages_) {
    const bool hasTables = otherRow < 0
                               ? LanguageHasTables(reg, *language)
                               : PairHasTables(reg, *language, *languages_[static_cast<std::size_t>(otherRow)]);
    colors.append(hasTables ? normal : grey);
  }
  list->TextColors().Assign(colors);
}

// Comparing rows is enough to compare languages, as both lists share their order: rows 0 and 2
// enable OK, rows 2 and 2 don't, and neither does a side without selection.
void LanguagePairDialog::UpdateOkButton() {
  const int row1 = SelectedRow(Language1List);
  const int row2 = SelectedRow(Language2List);
  OkButton->setEnabled(row1 >= 0 && row2 >= 0 && row1 != row2);
}

bool SelectLanguagePair(ProgramState& state, Language*& language1, Language*& language2, QWidget* parent,
                        MessageService* messages, bool* editLanguages) {
  // Declared before the form, and so destroyed after it: the form keeps a reference to the message
  // service it gets from here.
  DialogServices services(state, messages);
  LanguagePairDialog form(state, services.Messages(), parent);
  // Must follow the constructor, which shows the button when there are no languages. A caller that
  // passes no editLanguages could not learn that it was pressed.
  if (!editLanguages) form.EditLanguagesButton->hide();
  form.SelectLanguages(language1, language2);
  const bool confirmed = form.exec() == QDialog::Accepted;
  // Written before the early return, because choosing the editor ends the dialog as rejected.
  if (editLanguages) *editLanguages = form.EditLanguagesChosen();
  if (!confirmed) return false;
  Language* chosen1 = form.SelectedLanguage1();
  Language* chosen2 = form.SelectedLanguage2();
  // Both languages are set together or not at all, so the pair is checked once more before the
  // first is written.
  if (!chosen1 || !chosen2 || chosen1 == chosen2) return false;
  language1 = chosen1;
  language2 = chosen2;
  return true;
}

}  // namespace nalo
