#include "gui/entries/EntryEditor.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/LanguageRegistry.h"
#include "core/ProgramState.h"
#include "gui/entries/VariantView.h"
#include "gui/dialogs/DialogHelpers.h"
#include "core/data/Entry.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"
#include "core/matching/ExpressionEditing.h"
#include "gui/widgets/LanguageTextFields.h"

namespace nalo {
namespace {

constexpr int kMemoWidth = 280;
constexpr int kExpressionHeight = 110;
constexpr int kDescriptionHeight = 70;

LanguageMemo* MakeMemo(QWidget* parent, const char* name, int height) {
  auto* memo = new LanguageMemo(parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setFixedSize(kMemoWidth, height);
  return memo;
}

bool IsCtrlEnter(const QKeyEvent* key) {
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier);
}

}  // namespace

EntryEditor::EntryEditor(ProgramState& state, MessageService& messages, CharacterPicker characterMap, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages), characterMap_(std::move(characterMap)) {
  ML1 = MakeMemo(this, "ML1", kExpressionHeight);
  ML2 = MakeMemo(this, "ML2", kExpressionHeight);
  ML1Desc = MakeMemo(this, "ML1Desc", kDescriptionHeight);
  ML2Desc = MakeMemo(this, "ML2Desc", kDescriptionHeight);
  LL1 = MakeLabel(this, "LL1", ML1);
  LL2 = MakeLabel(this, "LL2", ML2);
  LL1Title = MakeLabel(this, "LL1Title");
  LL2Title = MakeLabel(this, "LL2Title");
  LL1Desc = MakeLabel(this, "LL1Desc", ML1Desc);
  LL2Desc = MakeLabel(this, "LL2Desc", ML2Desc);
  BtnTestL1 = MakeButton(this, "BtnTestL1", ButtonRole::Plain);
  BtnTestL2 = MakeButton(this, "BtnTestL2", ButtonRole::Plain);
  BtnOK = MakeButton(this, "BtnOK", ButtonRole::Default);
  BtnCancel = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  BtnHelp = MakeButton(this, "BtnHelp", ButtonRole::Plain);
  EEntryID = new QLineEdit(this);
  EEntryID->setObjectName(QStringLiteral("EEntryID"));
  EEntryID->setReadOnly(true);
  EEntryID->setFocusPolicy(Qt::ClickFocus);
  EEntryID->setAlignment(Qt::AlignCenter);
  EEntryID->setFixedWidth(EEntryID->fontMetrics().horizontalAdvance(QStringLiteral("00000000-00000000-00000000")) + 16);
  for (QPushButton* button : {BtnTestL1, BtnTestL2}) button->setFocusPolicy(Qt::ClickFocus);
  // A click on Cancel leaves the memo where it is, so closing never asks about omit expressions first.
  BtnCancel->setFocusPolicy(Qt::TabFocus);

  auto* grid = new QGridLayout;
  const auto titleRow = [](QLabel* label, QLabel* title, QPushButton* test) {
    auto* row = new QHBoxLayout;
    row->addWidget(label, 0, Qt::AlignVCenter);
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addStretch();
    row->addWidget(test, 0, Qt::AlignVCenter);
    return row;
  };
  grid->addLayout(titleRow(LL1, LL1Title, BtnTestL1), 0, 0);
  grid->addLayout(titleRow(LL2, LL2Title, BtnTestL2), 0, 1);
  grid->addWidget(ML1, 1, 0);
  grid->addWidget(ML2, 1, 1);
  grid->addWidget(LL1Desc, 2, 0);
  grid->addWidget(LL2Desc, 2, 1);
  grid->addWidget(ML1Desc, 3, 0);
  grid->addWidget(ML2Desc, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(EEntryID, 0, Qt::AlignVCenter);
  buttons->addStretch();
  for (QPushButton* button : {BtnOK, BtnCancel, BtnHelp}) buttons->addWidget(button, 0, Qt::AlignVCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(ML1, ML2);
  setTabOrder(ML2, ML1Desc);
  setTabOrder(ML1Desc, ML2Desc);
  setTabOrder(ML2Desc, BtnOK);
  setTabOrder(BtnOK, BtnCancel);
  setTabOrder(BtnCancel, BtnHelp);

  for (LanguageMemo* memo : {ML1, ML2, ML1Desc, ML2Desc}) {
    memo->installEventFilter(this);
    memo->OnCharacterMap = [this, memo] { OpenCharacterMap(memo); };
  }
  for (LanguageMemo* memo : {ML1, ML2})
    connect(memo, &LanguageMemo::Left, this, [this, memo] {
      if (!movingFocus_) MLExit(memo);
    });
  connect(BtnOK, &QPushButton::clicked, this, &EntryEditor::BtnOKClick);
  connect(BtnTestL1, &QPushButton::clicked, this, [this] { BtnTestClick(BtnTestL1, ML1); });
  connect(BtnTestL2, &QPushButton::clicked, this, [this] { BtnTestClick(BtnTestL2, ML2); });
  connect(BtnHelp, &QPushButton::clicked, this, &EntryEditor::BtnHelpClick);
  ConnectHelpKey(this, BtnHelp);
  UseDialogBorder(this);
  FormCreate();
}

void EntryEditor::FormCreate() {
  setWindowTitle(DialogText(state_, 52));
  LL1->setText(DialogText(state_, 50) + QStringLiteral(":"));
  LL2->setText(DialogText(state_, 51) + QStringLiteral(":"));
  LL1Desc->setText(DialogText(state_, 54) + QStringLiteral(":"));
  LL2Desc->setText(DialogText(state_, 55) + QStringLiteral(":"));
  for (QPushButton* button : {BtnTestL1, BtnTestL2}) button->setText(DialogText(state_, 53));
  BtnOK->setText(DialogText(state_, 35));
  BtnCancel->setText(DialogText(state_, 36));
  BtnHelp->setText(DialogText(state_, 5));

  const LanguageRegistry& reg = state_.Languages;
  const struct {
    const Language* language;
    QLabel* title;
    LanguageMemo* memos[2];
  } sides[] = {{reg.Language1, LL1Title, {ML1, ML1Desc}}, {reg.Language2, LL2Title, {ML2, ML2Desc}}};
  for (const auto& side : sides) {
    const LanguageFont font = ApplyFont(side.language, side.title->font());
    side.title->setFont(font.Font);
    side.title->setText(font.Name);
    for (LanguageMemo* memo : side.memos) {
      memo->SetLanguage(side.language);
      memo->Input().RefusalPrompt = DialogText(state_, 259);
      memo->CharacterMapCaption = DialogText(state_, 48);
    }
  }
  AssignFormAndMenuAccelerators(this, state_.Accelerators);
  ConfirmNext = false;
  ML1->setFocus();
}

void EntryEditor::ShowEntry(const Entry& entry) {
  ML1->SetLines(entry.Expressions1);
  ML2->SetLines(entry.Expressions2);
  ML1Desc->SetLines(entry.Description1);
  ML2Desc->SetLines(entry.Description2);
  EEntryID->setText(QString::fromStdString(entry.EntryIDText()));
}

void EntryEditor::StoreEntry(Entry& entry) const {
  const LanguageRegistry& reg = state_.Languages;
  entry.Expressions1 = CanonicalExpressions(*reg.Language1, ML1->Lines());
  entry.Expressions2 = CanonicalExpressions(*reg.Language2, ML2->Lines());
  entry.Description1 = ML1Desc->Lines();
  entry.Description2 = ML2Desc->Lines();
  entry.Modified = true;
}

const Language& EntryEditor::LanguageOf(const LanguageMemo* memo) const {
  const LanguageRegistry& reg = state_.Languages;
  return memo == ML1 || memo == ML1Desc ? *reg.Language1 : *reg.Language2;
}

void EntryEditor::MLExit(LanguageMemo* memo) {
  const Language& language = LanguageOf(memo);
  const CodePage page = memo->Input().Page;
  const TextList lines = memo->Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = static_cast<int>(i);
    const std::string line = NormalizeExpressionLine(language, lines[i], memo == ML1);
    if (line != lines[i]) memo->SetLine(row, line);
    const std::string proposal = language.MarkOmitExpressions(line);
    if (proposal != line && messages_.Confirm(DialogText(state_, 56) + QStringLiteral("\r\n") + DecodeText(line, page) +
                                              QStringLiteral("\r\n-->\r\n") + DecodeText(proposal, page) +
                                              QStringLiteral("\r\n") + DialogText(state_, 57)))
      memo->SetLine(row, proposal);
  }
}

void EntryEditor::LeaveFocusFor(QWidget* target) {
  auto* memo = qobject_cast<LanguageMemo*>(focusWidget());
  movingFocus_ = true;
  target->setFocus(Qt::OtherFocusReason);
  movingFocus_ = false;
  if (memo == ML1 || memo == ML2) MLExit(memo);
}

void EntryEditor::OpenCharacterMap(LanguageMemo* memo) {
  if (!characterMap_) return;
  const unsigned char chosen = characterMap_(LanguageOf(memo), this);
  if (chosen != 0) memo->InsertCharacter(chosen);
}

void EntryEditor::BtnOKClick() {
  LeaveFocusFor(BtnOK);
  done(QDialog::Accepted);
}

void EntryEditor::BtnTestClick(QPushButton* button, LanguageMemo* memo) {
  LeaveFocusFor(button);
  ShowExpressionVariants(state_, memo->Lines(), LanguageOf(memo), this);
}

void EntryEditor::BtnHelpClick() {
  ShowHelpPage(state_.Interface, messages_, "drec");
}

bool EntryEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && IsCtrlEnter(static_cast<QKeyEvent*>(event))) {
    ConfirmNext = true;
    BtnOKClick();
    return true;
  }
  return DialogBase::eventFilter(watched, event);
}

bool RunEntryEditor(ProgramState& state, Entry& entry, QWidget* parent, MessageService& messages,
                    CharacterPicker characterMap) {
  if (!state.Languages.HasPair()) return false;
  EntryEditor form(state, messages, std::move(characterMap), parent);
  form.ShowEntry(entry);
  form.adjustSize();
  CenterOnScreen(&form);
  if (form.exec() != QDialog::Accepted) return false;
  form.StoreEntry(entry);
  return true;
}

}  // namespace nalo
