// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/FirstRunDialog.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ProgramState.h"
#include "core/interface/InterfaceTexts.h"
#include "core/text/FileNames.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace fs = std::filesystem;

FirstRunDialog::FirstRunDialog(ProgramState& state, QWidget* parent) : DialogBase(parent), state_(state) {
  // No close box: the dialog always ends with an answer.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  LanguageList = MakeNamed<QListWidget>("lb", this);
  LanguageList->setFixedSize(240, 200);
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LanguageList);
  layout->addWidget(OkButton, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(LanguageList, &QListWidget::itemSelectionChanged, this, &FirstRunDialog::FollowLanguageChoice);
  connect(LanguageList, &QListWidget::itemDoubleClicked, this, &FirstRunDialog::ConfirmChoice);
  connect(OkButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  FillWidgets();
}

void FirstRunDialog::FillWidgets() {
  const fs::path folder = state_.Interface.LangFolder();
  int preselect = -1;
  for (const fs::path& entry : ListFolder(folder, "*.txt")) {
    // A folder that happens to end in .txt holds no texts; choosing it would leave the program without any.
    std::error_code ec;
    if (!fs::is_regular_file(folder / entry, ec)) continue;
    const std::optional<std::string> name = PathNameToAnsi(entry);
    if (!name) continue;
    if (*name == kDefaultInterfaceFile) preselect = static_cast<int>(files_.size());
    files_.push_back(*name);
    LanguageList->addItem(FromAnsi(ReadLanguageTitle(folder / entry)));
  }
  setWindowTitle(QApplication::applicationDisplayName());
  LanguageList->setAccessibleName(UiText(state_.Interface, TextId::MenuInterfaceLanguage));
  if (preselect >= 0) LanguageList->setCurrentRow(preselect, QItemSelectionModel::ClearAndSelect);
  FollowLanguageChoice();
}

std::string FirstRunDialog::ChosenFile() const {
  const QList<QListWidgetItem*> selected = LanguageList->selectedItems();
  return selected.isEmpty() ? std::string(kDefaultInterfaceFile)
                            : files_[static_cast<std::size_t>(LanguageList->row(selected.front()))];
}

void FirstRunDialog::FollowLanguageChoice() {
  // A click with Ctrl (or Space) on the chosen line would leave none chosen and OK greyed: it stays chosen.
  if (LanguageList->selectedItems().isEmpty() && LanguageList->currentRow() >= 0) {
    LanguageList->setCurrentRow(LanguageList->currentRow(), QItemSelectionModel::Select);
    return;  // the selection's change comes back here
  }
  OkButton->setEnabled(!LanguageList->selectedItems().isEmpty());
  // No interface language is loaded yet: the button speaks the language of the line chosen.
  InterfaceTexts texts(state_.ProgramFolder);
  QString caption;
  if (texts.LoadInterfaceTexts(ChosenFile()) && texts.HasText(TextId::ButtonOk))
    caption = UiText(texts, TextId::ButtonOk);
  if (caption.isEmpty()) caption = MessageDialogs(state_.Accelerators).ButtonCaption(MsgButton::OK);
  OkButton->setText(caption);
  AssignFormAccelerators(this, state_.Accelerators);
}

void FirstRunDialog::ConfirmChoice() {
  if (OkButton->isEnabled()) OkButton->click();
}

std::string SelectFirstUILang(ProgramState& state, QWidget* parent) {
  FirstRunDialog form(state, parent);
  form.exec();
  return form.ChosenFile();
}

}  // namespace nalo
