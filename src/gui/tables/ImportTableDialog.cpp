// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/tables/ImportTableDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>

#include "core/ProgramState.h"
#include "core/data/ExchangeFile.h"
#include "core/data/LanguageRegistry.h"
#include "core/text/AnsiText.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// The instruction wraps rather than widening the dialog beyond this width; a language's name as the file stores
// it wraps beyond this many characters; a field shows at least this many.
constexpr int kInstructionWidth = 380;
constexpr int kFoundNameChars = 28;
constexpr int kFieldChars = 24;

// Both language choices are built here so that they behave alike: each offers a list and also
// takes a name that isn't in it, which is how a new language gets its name.
QComboBox* MakeLanguageCombo(QWidget* parent, const char* name) {
  auto* combo = MakeNamed<QComboBox>(name, parent);
  combo->setEditable(true);
  // A typed name stays a name: Enter presses OK instead of adding it to the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  // With the size policy set below, the width follows this character count and not the items, so a
  // very long language name in the list can't widen the dialog.
  combo->setMinimumContentsLength(kFieldChars);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return combo;
}

// A short name stays on one line; a long one wraps at a width of kFoundNameChars characters.
void ShowFoundName(QLabel* label, const QString& name) {
  // The limit depends on the label's font: at an average character width of 7 pixels it is 7 * 28
  // = 196 pixels.
  const int widest = label->fontMetrics().averageCharWidth() * kFoundNameChars;
  label->setText(name);
  label->setWordWrap(true);
  // The width is the text's own plus one spare pixel, or the limit if that is smaller. With a
  // limit of 196, a name measuring 120 pixels gets 121 and stays on one line, while one measuring
  // 300 gets 196 and wraps. An empty name leaves a label one pixel wide.
  label->setFixedWidth(std::min(label->fontMetrics().horizontalAdvance(name) + 1, widest));
}

}  // namespace

ImportTableDialog::ImportTableDialog(ProgramState& state, MessageService& messages, const ExchangeImport& import,
                                     ImportRun run, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages), run_(std::move(run)) {
  // The fields are made before their labels because MakeLabel is handed the pointer of the field
  // that a label belongs to; in the other order it would get an uninitialized pointer.
  Language1Combo = MakeLanguageCombo(this, "CBL1");
  Language2Combo = MakeLanguageCombo(this, "CBL2");
  TableNameEdit = MakeNamed<QLineEdit>("EFN", this);
  InstructionLabel = MakeLabel(this, "LInstruct");
  InstructionLabel->setWordWrap(true);
  InstructionLabel->setMinimumWidth(kInstructionWidth);
  Language1Label = MakeLabel(this, "LL1", Language1Combo);
  Language2Label = MakeLabel(this, "LL2", Language2Combo);
  Found1Label = MakeLabel(this, "LL1Found");
  Found2Label = MakeLabel(this, "LL2Found");
  ChoiceTitleLabel = MakeLabel(this, "LCBTitle");
  TableNameLabel = MakeLabel(this, "LFN", TableNameEdit);
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);

  auto* grid = new QGridLayout;
  grid->addWidget(ChoiceTitleLabel, 0, 2);
  grid->addWidget(Language1Label, 1, 0);
  grid->addWidget(Found1Label, 1, 1);
  grid->addWidget(Language1Combo, 1, 2);
  grid->addWidget(Language2Label, 2, 0);
  grid->addWidget(Found2Label, 2, 1);
  grid->addWidget(Language2Combo, 2, 2);
  grid->addWidget(TableNameLabel, 3, 0);
  // The name field spans the column of the found names and that of the choices, so it ends flush
  // with the combo boxes above it.
  grid->addWidget(TableNameEdit, 3, 1, 1, 2);
  grid->setColumnStretch(2, 1);
  grid->setHorizontalSpacing(12);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  buttons->addWidget(HelpButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(InstructionLabel);
  layout->addSpacing(8);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // The layout holds the dialog at its size hint. The user can't resize it, and it still adapts
  // when FillWidgets sets the texts after the layout is built.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(OkButton, &QPushButton::clicked, this, &ImportTableDialog::RunImport);
  connect(HelpButton, &QPushButton::clicked, this, &ImportTableDialog::ShowHelp);
  ConnectHelpKey(this, HelpButton);
  UseDialogBorder(this);
  // This comes last because it writes into the widgets created above. The import is read only
  // during this call and no reference to it is kept, whereas run is stored for later presses of
  // OK.
  FillWidgets(import);
}

void ImportTableDialog::FillWidgets(const ExchangeImport& import) {
  setWindowTitle(UiText(state_.Interface, TextId::ImportTableTitle));
  InstructionLabel->setText(UiText(state_.Interface, TextId::ImportTableInstruction));
  Language1Label->setText(UiText(state_.Interface, TextId::Language1Label));
  Language2Label->setText(UiText(state_.Interface, TextId::Language2Label));
  ChoiceTitleLabel->setText(UiText(state_.Interface, TextId::ImportTableLanguages));
  TableNameLabel->setText(UiText(state_.Interface, TextId::ImportTableName));
  OkButton->setText(UiText(state_.Interface, TextId::ButtonOk));
  CancelButton->setText(UiText(state_.Interface, TextId::ButtonCancel));
  HelpButton->setText(UiText(state_.Interface, TextId::Help));

  // A language that the import doesn't have counts as an empty name: its found label and its field
  // then start out empty.
  const std::string found1 = import.ImportLanguage1 ? import.ImportLanguage1->Name : std::string();
  const std::string found2 = import.ImportLanguage2 ? import.ImportLanguage2->Name : std::string();
  ShowFoundName(Found1Label, FromAnsi(found1));
  ShowFoundName(Found2Label, FromAnsi(found2));
  for (QComboBox* combo : {Language1Combo, Language2Combo})
    for (const Language* language : state_.Languages.LanguagesByName()) combo->addItem(FromAnsi(language->Name));
  // The text is set after the list is filled, because the first item added to an empty combo box
  // becomes the current one and would otherwise replace the name from the file.
  Language1Combo->setEditText(FromAnsi(found1));
  Language2Combo->setEditText(FromAnsi(found2));
  // A long name shows its beginning.
  for (QComboBox* combo : {Language1Combo, Language2Combo}) combo->lineEdit()->home(false);
  TableNameEdit->setText(QString::fromStdString(import.ProposedTableName()));

  // The captions must be complete by now; setting one of them afterwards would overwrite whatever
  // was assigned here.
  AssignFormAccelerators(this, state_.Accelerators);
  Language1Combo->setFocus();
}

// The conversion is left to the line edit overload, working on the combo box's own editor. The
// safe name is therefore shown in the box without being added to its list.
std::optional<std::string> ImportTableDialog::SafeText(QComboBox* combo) {
  std::optional<std::string> safe = SafeText(combo->lineEdit());
  if (!safe) combo->setFocus();
  return safe;
}

std::optional<std::string> ImportTableDialog::SafeText(QLineEdit* edit) {
  const std::optional<std::string> typed = TypedAnsiText(edit->text(), state_.Interface, messages_);
  if (!typed) {
    edit->setFocus();
    return std::nullopt;
  }
  // The safe form is written back into the field, so the user sees the name that is really used if
  // the dialog stays open, for instance after declining to create a language.
  std::string safe = SafePathName(*typed);
  edit->setText(FromAnsi(safe));
  return safe;
}

// The name is placed between two interface texts, and the second line follows after a line break.
// True means that the user agreed and the import may go on.
bool ImportTableDialog::ConfirmNewLanguage(const std::string& name) {
  return messages_.Confirm(UiText(state_.Interface, TextId::ConfirmNewLanguageBefore) + FromAnsi(name) +
                           UiText(state_.Interface, TextId::ConfirmNewLanguageAfter) + QStringLiteral("\r\n") +
                           UiText(state_.Interface, TextId::ConfirmNewLanguageSecondLine));
}

// The fields are checked from top to bottom and the first failure ends the attempt, so one press
// of OK reports at most one field whose text can't be taken. Each early return leaves the dialog
// open with nothing imported.
void ImportTableDialog::RunImport() {
  const std::optional<std::string> language1 = SafeText(Language1Combo);
  if (!language1) return;
  const std::optional<std::string> language2 = SafeText(Language2Combo);
  if (!language2) return;
  const std::optional<std::string> table = SafeText(TableNameEdit);
  if (!table) return;
  // Names that can't be used are refused by the import itself, before any question.
  ImportNames names;
  if (PrepareImportNames(state_.Languages, *language1, *language2, names) == ImportNamesCheck::Ok) {
    // A negative index marks a name that the registry doesn't have. With indexes 2 and -1 only the
    // second language is asked about; with two negative ones both questions come in turn, and
    // declining either stops before anything is imported.
    if (names.Index1 < 0 && !ConfirmNewLanguage(names.Name1)) return;
    if (names.Index2 < 0 && !ConfirmNewLanguage(names.Name2)) return;
  }
  // The callback gets the safe texts of the fields, not the prepared names, and it runs even if
  // the check above failed, so that it can report the refusal. False keeps the dialog open for
  // another try.
  if (run_(*language1, *language2, *table)) done(QDialog::Accepted);
}

void ImportTableDialog::ShowHelp() {
  ShowHelpPage(state_.Interface, messages_, "dimptable");
}

// Blocks until the dialog closes. The services are declared before the form because the form keeps
// a reference to their message service; being destroyed in reverse order, the form goes first.
void RunImportTable(ProgramState& state, const ExchangeImport& import, const ImportRun& run, QWidget* parent,
                    MessageService* messages) {
  DialogServices services(state, messages);
  ImportTableDialog form(state, services.Messages(), import, run, parent);
  form.exec();
}

}  // namespace nalo
