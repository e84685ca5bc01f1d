// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/entries/EntryEditor.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>

#include "core/ProgramFolder.h"
#include "core/ProgramState.h"
#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"
#include "core/matching/ExpressionEditing.h"
#include "core/settings/IniFile.h"
#include "core/speech/SpokenText.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/entries/VariantView.h"
#include "gui/widgets/ElidedLabel.h"
#include "gui/widgets/LanguageTextFields.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// Edits the expressions and descriptions of one entry, the two languages side by side.
// RunEntryEditor fills the editor from the entry, gives it the size kept in settings.ini, runs it,
// and stores the texts only after OK. An expression edit is normalised when the focus leaves it:
// through its Left signal when the user moves away, or through LeaveFocusFor when OK, Ctrl+Enter
// or Variants moves the focus. The flag movingFocus_ keeps the two ways from both handling the
// same move.
constexpr int kEditWidth = 280;
// This and the next height are also the stretch factors of their grid rows: of 180 pixels gained,
// the expressions get about 110 and the descriptions about 70.
constexpr int kExpressionHeight = 110;
constexpr int kDescriptionHeight = 70;
// settings.ini keeps the editor's size as the main window's: width H and height V, here in section E.
constexpr const char* kSizeSection = "E";
constexpr int kTitleRowSpacing = 20;  // between the label, the language's name and the Variants button

// A text edit of at least its design size; it grows with the editor.
LanguageTextEdit* MakeTextEdit(QWidget* parent, const char* name, int height) {
  auto* edit = MakeNamed<LanguageTextEdit>(name, parent);
  edit->setMinimumSize(kEditWidth, height);
  edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return edit;
}

std::optional<QSize> StoredEditorSize(const ProgramState& state) {
  IniFile ini;
  static_cast<void>(ini.Load(SettingsFile(state.ProgramFolder)));  // no settings yet: the defaults
  const int width = ini.ReadInteger(kSizeSection, "H", 0);
  const int height = ini.ReadInteger(kSizeSection, "V", 0);
  // A missing number reads as 0, so half a size, such as H=700 without V, counts as no size at
  // all.
  if (width <= 0 || height <= 0) return std::nullopt;
  return QSize(width, height);
}

// settings.ini is written only when the size changed: most edits leave it as it was.
void StoreEditorSize(const ProgramState& state, QSize size, std::optional<QSize> stored, MessageService& messages) {
  // An empty stored size equals no size, so the first run always goes on to write one.
  if (stored == size) return;
  IniFile ini;
  // Loaded before the two numbers are set, so that they are saved along with the settings already
  // there.
  static_cast<void>(ini.Load(SettingsFile(state.ProgramFolder)));  // no settings yet: the defaults
  ini.WriteInteger(kSizeSection, "H", size.width());
  ini.WriteInteger(kSizeSection, "V", size.height());
  // A failed save is only reported; the caller still goes on to store a confirmed entry.
  if (!ini.Save(SettingsFile(state.ProgramFolder)))
    messages.ShowError(
        TextWithPath(UiText(state.Interface, TextId::ErrorFileNotWritten), SettingsFile(state.ProgramFolder)));
}

bool IsCtrlEnter(const QKeyEvent* key) {
  // Key_Return is the main key and Key_Enter the one on the keypad. The modifier is tested as a
  // bit, not for equality, because the keypad key brings a modifier of its own; Ctrl+Shift+Enter
  // passes too.
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier);
}

}  // namespace

EntryEditor::EntryEditor(ProgramState& state, MessageService& messages, CharacterPicker characterMap, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages), characterMap_(std::move(characterMap)) {
  // The text edits come first because the labels below are made with a pointer to the edit they
  // name.
  Expressions1Edit = MakeTextEdit(this, "ML1", kExpressionHeight);
  Expressions2Edit = MakeTextEdit(this, "ML2", kExpressionHeight);
  Description1Edit = MakeTextEdit(this, "ML1Desc", kDescriptionHeight);
  Description2Edit = MakeTextEdit(this, "ML2Desc", kDescriptionHeight);
  Language1Label = MakeLabel(this, "LL1", Expressions1Edit);
  Language2Label = MakeLabel(this, "LL2", Expressions2Edit);
  // The two name labels get no place in the layout here; FillWidgets finds one once it can measure
  // the name.
  Language1NameLabel = MakeNamed<ElidedLabel>("LL1Title", this);
  Language2NameLabel = MakeNamed<ElidedLabel>("LL2Title", this);
  Description1Label = MakeLabel(this, "LL1Desc", Description1Edit);
  Description2Label = MakeLabel(this, "LL2Desc", Description2Edit);
  Variants1Button = MakeButton(this, "BtnTestL1", ButtonRole::Plain);
  Variants2Button = MakeButton(this, "BtnTestL2", ButtonRole::Plain);
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);
  EntryIdEdit = MakeNamed<QLineEdit>("EEntryID", this);
  EntryIdEdit->setReadOnly(true);
  // The identifier can be clicked, to select and copy it, but Tab passes it by.
  EntryIdEdit->setFocusPolicy(Qt::ClickFocus);
  EntryIdEdit->setAlignment(Qt::AlignCenter);
  // Wide enough for three groups of eight digits and two hyphens, 26 characters in the field's own
  // font, plus 16 pixels.
  EntryIdEdit->setFixedWidth(
      EntryIdEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000000-00000000-00000000")) + 16);
  // A click on a button leaves the focus in the text edit. Leaving the text edit may ask about omit expressions, and a
  // question that opened while the mouse was down would swallow its release and so the click; OK and Variants
  // leave the text edit themselves before they act, and Cancel never asks.
  for (QPushButton* button : {Variants1Button, Variants2Button}) button->setFocusPolicy(Qt::NoFocus);
  for (QPushButton* button : {OkButton, CancelButton, HelpButton}) button->setFocusPolicy(Qt::TabFocus);

  // Each heading is the label, the language's name and the Variants button in a row; a name that doesn't fit
  // there (a long one, or a large font) takes the row below it (FillWidgets).
  grid_ = new QGridLayout;
  const auto titleRow = [](QLabel* label, QPushButton* test) {
    auto* row = new QHBoxLayout;
    row->addWidget(label, 0, Qt::AlignVCenter);
    // This stretch keeps the button at the right edge; FillWidgets inserts a name that fits at
    // index 1, in front of it.
    row->addStretch();
    row->addWidget(test, 0, Qt::AlignVCenter);
    return row;
  };
  grid_->addLayout(titleRow(Language1Label, Variants1Button), 0, 0);
  grid_->addLayout(titleRow(Language2Label, Variants2Button), 0, 1);
  // Row 1 is left free for a name too long for the heading above.
  grid_->addWidget(Expressions1Edit, 2, 0);
  grid_->addWidget(Expressions2Edit, 2, 1);
  grid_->addWidget(Description1Label, 3, 0);
  grid_->addWidget(Description2Label, 3, 1);
  grid_->addWidget(Description1Edit, 4, 0);
  grid_->addWidget(Description2Edit, 4, 1);
  // The text edits share what the editor grows by, in the proportions of their design sizes.
  grid_->setRowStretch(2, kExpressionHeight);
  grid_->setRowStretch(4, kDescriptionHeight);
  grid_->setColumnStretch(0, 1);
  grid_->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(EntryIdEdit, 0, Qt::AlignVCenter);
  buttons->addStretch();
  for (QPushButton* button : {OkButton, CancelButton, HelpButton}) buttons->addWidget(button, 0, Qt::AlignVCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid_, 1);
  layout->addLayout(buttons);
  // The dialog can't be made smaller than its layout needs, but it can grow.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  setSizeGripEnabled(true);

  // Tab goes across before it goes down: both expressions, then both descriptions, then the
  // buttons. The Variants buttons and the identifier are left out, as their focus policies don't
  // take Tab.
  setTabOrder(Expressions1Edit, Expressions2Edit);
  setTabOrder(Expressions2Edit, Description1Edit);
  setTabOrder(Description1Edit, Description2Edit);
  setTabOrder(Description2Edit, OkButton);
  setTabOrder(OkButton, CancelButton);
  setTabOrder(CancelButton, HelpButton);

  for (LanguageTextEdit* edit : {Expressions1Edit, Expressions2Edit, Description1Edit, Description2Edit}) {
    edit->installEventFilter(this);
    // The callback can hold the plain pointer because the edit is a child of this dialog.
    edit->OnCharacterMap = [this, edit] { OpenCharacterMap(edit); };
  }
  for (LanguageTextEdit* edit : {Expressions1Edit, Expressions2Edit}) {
    // Only an expression edit whose language has a voice gets this callback. The voice is looked
    // up once, while the editor is built.
    if (state_.Voices.VoiceOf(LanguageOf(edit)))
      edit->OnSpeakLine = [this, edit](int line) {
        const Language& lang = LanguageOf(edit);
        state_.Voices.Say(lang, SpokenLine(edit->Line(line), lang.Form()));
      };
  }
  for (LanguageTextEdit* edit : {Expressions1Edit, Expressions2Edit})
    connect(edit, &LanguageTextEdit::Left, this, [this, edit] {
      // During a move made by LeaveFocusFor this does nothing, since that method normalises the
      // edit itself afterwards; otherwise a refused proposal would be asked about twice.
      if (!movingFocus_) NormalizeExpressions(edit);
    });
  connect(OkButton, &QPushButton::clicked, this, &EntryEditor::ConfirmEntry);
  connect(Variants1Button, &QPushButton::clicked, this, [this] { ShowVariants(Variants1Button, Expressions1Edit); });
  connect(Variants2Button, &QPushButton::clicked, this, [this] { ShowVariants(Variants2Button, Expressions2Edit); });
  connect(HelpButton, &QPushButton::clicked, this, &EntryEditor::ShowHelp);
  ConnectHelpKey(this, HelpButton);
  UseDialogBorder(this);
  FillWidgets();
}

void EntryEditor::FillWidgets() {
  setWindowTitle(UiText(state_.Interface, TextId::EntryEditorTitle));
  EntryIdEdit->setAccessibleName(UiText(state_.Interface, TextId::EntryEditorIdName));
  Language1Label->setText(UiText(state_.Interface, TextId::Language1Label) + QStringLiteral(":"));
  Language2Label->setText(UiText(state_.Interface, TextId::Language2Label) + QStringLiteral(":"));
  Description1Label->setText(UiText(state_.Interface, TextId::Description1Label) + QStringLiteral(":"));
  Description2Label->setText(UiText(state_.Interface, TextId::Description2Label) + QStringLiteral(":"));
  for (QPushButton* button : {Variants1Button, Variants2Button})
    button->setText(UiText(state_.Interface, TextId::EntryEditorVariants));
  OkButton->setText(UiText(state_.Interface, TextId::ButtonOk));
  CancelButton->setText(UiText(state_.Interface, TextId::ButtonCancel));
  HelpButton->setText(UiText(state_.Interface, TextId::Help));

  const LanguageRegistry& reg = state_.Languages;
  // One row for each language, so that a single loop treats both sides alike; column is the side's
  // column in grid_.
  const struct {
    const Language* language;
    QLabel* label;
    ElidedLabel* title;
    QPushButton* variants;
    int column;
    LanguageTextEdit* edits[2];
  } sides[] = {
      {reg.Language1, Language1Label, Language1NameLabel, Variants1Button, 0, {Expressions1Edit, Description1Edit}},
      {reg.Language2, Language2Label, Language2NameLabel, Variants2Button, 1, {Expressions2Edit, Description2Edit}}};
  for (const auto& side : sides) {
    // The font and the text are set before the width of the name is measured. The label and the
    // button already have their texts, so their size hints count too.
    const LanguageFont font = ApplyFont(side.language, side.title->font());
    side.title->setFont(font.Font);
    side.title->SetFullText(font.Name);
    // The name stands beside the label when it fits there; otherwise it has the row below to itself, where it
    // ends in an ellipsis only when it is wider than the text edit, so that a name never makes the dialog wider.
    const int room = kEditWidth - side.label->sizeHint().width() - side.variants->sizeHint().width() - kTitleRowSpacing;
    // The cast relies on cell (0, column) holding the row that the constructor's titleRow made; a
    // different item there would break it.
    auto* heading = static_cast<QHBoxLayout*>(grid_->itemAtPosition(0, side.column)->layout());
    // With a label of 60 and a button of 70 pixels the room is 280 - 60 - 70 - 20 = 130: a name of
    // 130 stays beside the label, one of 131 goes below.
    if (side.title->FullTextWidth() <= room)
      heading->insertWidget(1, side.title, 1, Qt::AlignVCenter);
    else
      grid_->addWidget(side.title, 1, side.column);
    for (LanguageTextEdit* edit : side.edits) {
      edit->SetLanguage(side.language);
      edit->Input().SetTexts(state_.Interface);
      edit->CharacterMapCaption = UiText(state_.Interface, TextId::CharacterMapTitle);
      edit->SpeakCaption = UiText(state_.Interface, TextId::Speak);
    }
  }
  AssignFormAndMenuAccelerators(this, state_.Accelerators);
  ConfirmNext = false;
  Expressions1Edit->setFocus();
}

void EntryEditor::ShowEntry(const Entry& entry) {
  Expressions1Edit->SetLines(entry.Expressions1().ToList());
  Expressions2Edit->SetLines(entry.Expressions2().ToList());
  Description1Edit->SetLines(entry.Description1().ToList());
  Description2Edit->SetLines(entry.Description2().ToList());
  EntryIdEdit->setText(QString::fromStdString(entry.EntryIDText()));
}

// Doesn't count on the edits having been normalised: the expressions go through
// CanonicalExpressions here in any case. All four fields are built and set together, and the entry
// is marked modified even when no text differs. The identifier isn't written back. Both languages
// are dereferenced, so the pair must be chosen.
void EntryEditor::StoreEntry(Entry& entry) const {
  const LanguageRegistry& reg = state_.Languages;
  EntryTexts::Builder texts;
  texts.AddAll(EntryField::Expressions1, CanonicalExpressions(*reg.Language1, Expressions1Edit->Lines()));
  texts.AddAll(EntryField::Expressions2, CanonicalExpressions(*reg.Language2, Expressions2Edit->Lines()));
  texts.AddAll(EntryField::Description1, Description1Edit->Lines());
  texts.AddAll(EntryField::Description2, Description2Edit->Lines());
  entry.SetTexts(texts.Build());
  entry.Modified = true;
}

const Language& EntryEditor::LanguageOf(const LanguageTextEdit* edit) const {
  const LanguageRegistry& reg = state_.Languages;
  // Anything but the two edits of the first language counts as the second, so pass only edits of
  // this editor.
  return edit == Expressions1Edit || edit == Description1Edit ? *reg.Language1 : *reg.Language2;
}

// Works in two steps on each line. The normalised form replaces the line without asking; the form
// with braces replaces it only when the user agrees. After a refusal the normalised line stays,
// and the question can come again the next time the edit is left.
void EntryEditor::NormalizeExpressions(LanguageTextEdit* edit) {
  const Language& language = LanguageOf(edit);
  // The loop runs over a copy of the lines, so changing a row in the edit doesn't disturb it.
  const TextList lines = edit->Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = static_cast<int>(i);
    const std::string line = NormalizeExpressionLine(language, lines[i], edit == Expressions1Edit);
    if (line != lines[i]) edit->SetLine(row, line);
    const std::string proposal = language.MarkOmitExpressions(line);
    // The question opens only when the proposal differs from the line; a line that needs no braces
    // passes silently.
    if (proposal != line &&
        messages_.Confirm(UiText(state_.Interface, TextId::ConfirmBracesFirstLine) + QStringLiteral("\r\n") +
                          DecodeText(line, language.Rules()) + QStringLiteral("\r\n-->\r\n") +
                          DecodeText(proposal, language.Rules()) + QStringLiteral("\r\n") +
                          UiText(state_.Interface, TextId::ConfirmBracesLastLine)))
      edit->SetLine(row, proposal);
  }
}

void EntryEditor::LeaveFocusFor(QWidget* target) {
  // Read before the focus moves, as afterwards it would be target. It is null when something other
  // than a text edit had the focus, and then nothing is normalised.
  auto* edit = qobject_cast<LanguageTextEdit*>(focusWidget());
  movingFocus_ = true;
  // Works for the Variants buttons too: their NoFocus policy keeps out Tab and clicks, not a
  // direct call.
  target->setFocus(Qt::OtherFocusReason);
  movingFocus_ = false;
  // Runs after the move, so any question opens with the focus already on target. Description edits
  // are left as they are.
  if (edit == Expressions1Edit || edit == Expressions2Edit) NormalizeExpressions(edit);
}

void EntryEditor::OpenCharacterMap(LanguageTextEdit* edit) {
  // Calling an empty std::function would throw, so an editor without a picker ignores the request.
  if (!characterMap_) return;
  const char32_t chosen = characterMap_(LanguageOf(edit), edit->CharacterAtCaret(), this);
  if (chosen != 0) edit->InsertCharacter(chosen);
}

void EntryEditor::ConfirmEntry() {
  // Must come before done, so that questions about the last edited expressions are asked while the
  // editor is still open. A refusal there doesn't stop the editor from closing.
  LeaveFocusFor(OkButton);
  done(QDialog::Accepted);
}

void EntryEditor::ShowVariants(QPushButton* button, LanguageTextEdit* edit) {
  // Comes before the lines are read, so that an edit the user was typing in hands over its
  // normalised text.
  LeaveFocusFor(button);
  ShowExpressionVariants(state_, messages_, edit->Lines(), LanguageOf(edit), this);
}

void EntryEditor::ShowHelp() {
  ShowHelpPage(state_.Interface, messages_, "drec");
}

bool EntryEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && IsCtrlEnter(static_cast<QKeyEvent*>(event))) {
    // Set before ConfirmEntry, which ends the dialog, so that the flag is in place when exec
    // returns.
    ConfirmNext = true;
    ConfirmEntry();
    // The key press is used up here; passed on, it would still reach the text edit after the
    // editor was confirmed.
    return true;
  }
  return DialogBase::eventFilter(watched, event);
}

bool RunEntryEditor(ProgramState& state, Entry& entry, QWidget* parent, MessageService& messages,
                    CharacterPicker characterMap) {
  // Checked before the editor is built, because its constructor already dereferences both
  // languages.
  if (!state.Languages.HasPair()) return false;
  EntryEditor form(state, messages, std::move(characterMap), parent);
  form.ShowEntry(entry);
  // Gives the size that stays when none is stored.
  form.adjustSize();
  // The size the user gave it last time, never below what its controls need nor beyond the screen.
  const std::optional<QSize> stored = StoredEditorSize(state);
  if (stored) {
    // A stored 900 x 300 with a minimum of 620 x 420 becomes 900 x 420. The screen limit comes
    // last and so wins over the minimum.
    QSize size = stored->expandedTo(form.minimumSizeHint());
    if (const QScreen* screen = form.screen()) size = size.boundedTo(screen->availableGeometry().size());
    form.resize(size);
  }
  // Centred only now, when the size is final.
  CenterOverOwner(&form);
  const bool confirmed = form.exec() == QDialog::Accepted;
  // The size is kept after Cancel as well; only the entry depends on OK.
  StoreEditorSize(state, form.size(), stored, messages);
  if (!confirmed) return false;
  form.StoreEntry(entry);
  return true;
}

}  // namespace nalo
