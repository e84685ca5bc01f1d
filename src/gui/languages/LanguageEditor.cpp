// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/languages/LanguageEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/ProgramState.h"
#include "core/data/LanguageConversion.h"
#include "core/data/LanguageEdits.h"
#include "core/data/LanguageRegistry.h"
#include "core/view/EntryView.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WaitCursor.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/languages/TryAnswerDialog.h"
#include "gui/languages/VoiceControls.h"
#include "gui/widgets/LanguageTextFields.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// From one row of fields below the rules to the next: font, character set, locale.
constexpr int kRowStep = 31;
constexpr int kMargin = 8;
constexpr int kClientWidth = 440;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;
constexpr int kFontComboWidth = 200;
constexpr int kSizeEditWidth = 60;
constexpr int kDefaultFontSize = 10;
constexpr const char* kFallbackFont = "Arial";

// Calls leave when the focus moves from control, or a widget inside it, to another control of the same window;
// a focus that goes to another window (a message, the desktop) stays in the control.
void OnLeave(QWidget* control, std::function<void()> leave) {
  // With control as the context object, Qt drops the connection when control is destroyed, so the
  // captured pointer can't outlive it.
  QObject::connect(qApp, &QApplication::focusChanged, control,
                   [control, leave = std::move(leave)](QWidget* old, QWidget* now) {
                     // One side is null when the focus comes from or goes to something outside the
                     // program, for example when the user switches to another application.
                     if (!old || !now) return;
                     // Compound controls such as a spin box hold the focus in an inner widget, so
                     // a move to or from a descendant counts as the control itself.
                     if (old != control && !control->isAncestorOf(old)) return;
                     if (now == control || control->isAncestorOf(now)) return;
                     if (now->window() == control->window()) leave();
                   });
}

// A family as QFontDatabase lists it, without the foundry that it adds in brackets where several make it.
QString FamilyName(const QString& listed) {
  // "Abc [Xyz]" gives "Abc". The test for a position above 0 keeps the name from becoming empty
  // when the bracket comes first.
  const qsizetype bracket = listed.lastIndexOf(QStringLiteral(" ["));
  return bracket > 0 && listed.endsWith(QChar(']')) ? listed.left(bracket) : listed;
}

// Inserts a font family before the first one that sorts after it without regard to case; answers its row.
int InsertSorted(QComboBox* combo, const QString& text) {
  // With Arial, Courier and Times listed, "Dotum" passes the first two and stops at Times, so it
  // gets row 2. A name equal to a listed one goes after it. The list must already be in this
  // order.
  int row = 0;
  while (row < combo->count() && QString::compare(combo->itemText(row), text, Qt::CaseInsensitive) <= 0) ++row;
  combo->insertItem(row, text);
  return row;
}

QVariant LanguageData(Language* lang) {
  // The item holds the bare address, not ownership: the language has to stay at that address as
  // long as its row is in the list. findData later finds the row by the same value.
  return QVariant::fromValue(reinterpret_cast<quintptr>(lang));
}

// The font name that the font list stands for: its selected face, or the fallback when none is selected.
std::string ChosenFontName(const QComboBox* fonts) {
  const int row = fonts->currentIndex();
  // The fallback also covers a face whose name can't be converted by ToAnsi.
  return row < 0 ? std::string(kFallbackFont) : ToAnsi(fonts->itemText(row)).value_or(kFallbackFont);
}

// The character-set number of the selected item; no selection stands for the default set.
std::uint8_t ChosenCharset(const QComboBox* charsets) {
  const int row = charsets->currentIndex();
  return row < 0 ? std::uint8_t{1} : static_cast<std::uint8_t>(charsets->itemData(row).toUInt());
}

// Whether two character-set numbers stand for the same set: ANSI is the default set under its other name.
bool SameCharset(std::uint8_t a, std::uint8_t b) {
  const auto plain = [](std::uint8_t charset) { return charset == 0 ? std::uint8_t{1} : charset; };
  return plain(a) == plain(b);
}

// Each text edit fills its tab.
LanguageTextEdit* MakeTextEditPage(QTabWidget* pages, QWidget*& page, const char* pageName, const char* editName) {
  page = MakeNamed<QWidget>(pageName);
  auto* edit = MakeNamed<LanguageTextEdit>(editName, page);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit);
  pages->addTab(page, QString());
  return edit;
}

}  // namespace

LanguageEditor::LanguageEditor(ProgramState& state, MessageService& messages, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  CreateControls();
  connect(LanguageCombo, &QComboBox::currentIndexChanged, this, &LanguageEditor::FollowLanguageChoice);
  connect(NewLanguageButton, &QPushButton::clicked, this, &LanguageEditor::CreateLanguage);
  connect(EraseLanguageButton, &QPushButton::clicked, this, &LanguageEditor::EraseSelectedLanguage);
  connect(AlphabetEdit, &LanguageLineEdit::Left, this, &LanguageEditor::StoreAlphabet);
  connect(OmitExpressionsEdit, &LanguageTextEdit::Left, this, &LanguageEditor::StoreOmitExpressions);
  connect(EqualWordsEdit, &LanguageTextEdit::Left, this, &LanguageEditor::StoreEqualWords);
  connect(EqualCharsEdit, &LanguageTextEdit::Left, this, &LanguageEditor::StoreEqualChars);
  OnLeave(FontNameCombo, [this] { StoreFontName(); });
  OnLeave(FontSizeSpin, [this] { StoreFontSize(); });
  OnLeave(CharsetCombo, [this] { StoreCharset(); });
  OnLeave(LocaleEdit, [this] { StoreLocale(); });
  connect(FontNameCombo, &QComboBox::currentIndexChanged, this, &LanguageEditor::PreviewFont);
  connect(FontSizeSpin, &QSpinBox::valueChanged, this, &LanguageEditor::PreviewFont);
  connect(CharsetCombo, &QComboBox::currentIndexChanged, this, &LanguageEditor::CharsetChosen);
  connect(ConvertButton, &QPushButton::clicked, this, &LanguageEditor::ConvertSelectedToUnicode);
  connect(OkButton, &QPushButton::clicked, this, &LanguageEditor::ConfirmLanguages);
  connect(HelpButton, &QPushButton::clicked, this, &LanguageEditor::ShowHelp);
  connect(TryAnswerButton, &QPushButton::clicked, this, &LanguageEditor::TryAnswer);
  ConnectHelpKey(this, HelpButton);
  UseDialogBorder(this);
  FillWidgets();
}

void LanguageEditor::CreateControls() {
  LanguageCombo = MakeNamed<QComboBox>("CBLang", this);
  LanguageCombo->setMaxVisibleItems(12);
  NewLanguageButton = MakeButton(this, "INewLang", ButtonRole::Plain);
  EraseLanguageButton = MakeButton(this, "IDelLang", ButtonRole::Plain);

  LanguageGroup = MakeNamed<QGroupBox>("GLang", this);
  AlphabetEdit = MakeNamed<LanguageLineEdit>("EAlphabet", LanguageGroup);
  AlphabetLabel = MakeLabel(LanguageGroup, "LAlphabet", AlphabetEdit);
  RulePages = MakeNamed<QTabWidget>("Pages", LanguageGroup);
  // Every tab shows its whole caption: the dialog grows to the width of the tab bar instead.
  RulePages->setUsesScrollButtons(false);
  RulePages->tabBar()->setElideMode(Qt::ElideNone);
  OmitExpressionsEdit = MakeTextEditPage(RulePages, OmitExpressionsPage, "POmitExpr", "MOmitExpressions");
  EqualWordsEdit = MakeTextEditPage(RulePages, EqualWordsPage, "PEqWords", "MEqualWords");
  EqualCharsEdit = MakeTextEditPage(RulePages, EqualCharsPage, "PEqChars", "MEqualChars");
  FontNameCombo = MakeNamed<QComboBox>("CBFontName", LanguageGroup);
  FontNameLabel = MakeLabel(LanguageGroup, "LFontName", FontNameCombo);
  FontSizeSpin = MakeNamed<QSpinBox>("EFontSize", LanguageGroup);
  FontSizeSpin->setRange(kMinFontSize, kMaxFontSize);
  FontSizeSpin->setValue(kDefaultFontSize);
  FontSizeLabel = MakeLabel(LanguageGroup, "LFontSize", FontSizeSpin);
  CharsetCombo = MakeNamed<QComboBox>("CBCharset", LanguageGroup);
  CharsetCombo->setMaxVisibleItems(static_cast<int>(ChoosableCharsets().size()) + 1);
  CharsetLabel = MakeLabel(LanguageGroup, "LCharset", CharsetCombo);
  ConvertButton = MakeButton(this, "BtnConvert", ButtonRole::Plain);
  ConvertButton->setParent(LanguageGroup);
  LocaleEdit = MakeNamed<QLineEdit>("ELocale", LanguageGroup);
  LocaleLabel = MakeLabel(LanguageGroup, "LLocale", LocaleEdit);
  Speech = new VoiceControls(state_, this);

  TryAnswerButton = MakeButton(this, "BtnTryAnswer", ButtonRole::Plain);
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);
}

void LanguageEditor::FillWidgets() {
  {
    const QSignalBlocker block(LanguageCombo);
    for (Language* lang : state_.Languages.LanguagesByName())
      LanguageCombo->addItem(FromAnsi(lang->Name), LanguageData(lang));
    LanguageCombo->setCurrentIndex(-1);
  }
  {
    const QSignalBlocker block(FontNameCombo);
    // A face whose name the language file can't store is of no use to a language. A family that several
    // foundries make is listed once, under its own name.
    for (const QString& listed : QFontDatabase::families()) {
      const QString family = FamilyName(listed);
      if (ToAnsi(family) && FontNameCombo->findText(family, Qt::MatchFixedString) < 0)
        InsertSorted(FontNameCombo, family);
    }
    FontNameCombo->setCurrentIndex(-1);
  }
  {
    const QSignalBlocker block(CharsetCombo);
    for (const CharsetChoice& choice : ChoosableCharsets())
      CharsetCombo->addItem(UiText(state_.Interface, choice.Name), choice.Number);
    CharsetCombo->setCurrentIndex(-1);
  }

  setWindowTitle(UiText(state_.Interface, TextId::LanguageEditorTitle));
  NewLanguageButton->setText(UiText(state_.Interface, TextId::LanguageEditorNew));
  EraseLanguageButton->setText(UiText(state_.Interface, TextId::LanguageEditorErase));
  AlphabetLabel->setText(UiText(state_.Interface, TextId::LanguageEditorAlphabet));
  RulePages->setTabText(0, UiText(state_.Interface, TextId::LanguageEditorOmitExpressions));
  RulePages->setTabText(1, UiText(state_.Interface, TextId::LanguageEditorEqualWords));
  RulePages->setTabText(2, UiText(state_.Interface, TextId::LanguageEditorEqualChars));
  // Each rule's field is named by its tab.
  int page = 0;
  for (LanguageTextEdit* edit : {OmitExpressionsEdit, EqualWordsEdit, EqualCharsEdit})
    edit->setAccessibleName(RulePages->tabText(page++));
  FontNameLabel->setText(UiText(state_.Interface, TextId::LanguageEditorFont));
  FontSizeLabel->setText(UiText(state_.Interface, TextId::LanguageEditorFontSize));
  CharsetLabel->setText(UiText(state_.Interface, TextId::LanguageEditorCharset));
  ConvertButton->setText(UiText(state_.Interface, TextId::LanguageEditorConvert));
  LocaleLabel->setText(UiText(state_.Interface, TextId::LanguageEditorLocale));
  LocaleEdit->setPlaceholderText(UiText(state_.Interface, TextId::LanguageEditorLocaleExample));
  OkButton->setText(UiText(state_.Interface, TextId::ButtonOk));
  CancelButton->setText(UiText(state_.Interface, TextId::ButtonCancel));
  HelpButton->setText(UiText(state_.Interface, TextId::Help));
  TryAnswerButton->setText(UiText(state_.Interface, TextId::LanguageTryAnswer));
  Speech->FillWidgets();
  AlphabetEdit->Input().SetTexts(state_.Interface);
  for (LanguageTextEdit* edit : {OmitExpressionsEdit, EqualWordsEdit, EqualCharsEdit})
    edit->Input().SetTexts(state_.Interface);

  PlaceControls();
  AssignFormAccelerators(this, state_.Accelerators);
  // The editor opens on language 1 of the pair, which is what a user of the pair most often comes to change.
  if (Language* language1 = state_.Languages.Language1) {
    const QSignalBlocker block(LanguageCombo);
    LanguageCombo->setCurrentIndex(LanguageCombo->findData(LanguageData(language1)));
  }
  FollowLanguageChoice();
}

void LanguageEditor::PlaceControls() {
  const int comboHeight = LanguageCombo->sizeHint().height();
  const int buttonWidth =
      std::max({kButtonWidth, NewLanguageButton->sizeHint().width(), EraseLanguageButton->sizeHint().width()});
  const int labelWidth =
      std::max({FontNameLabel->sizeHint().width(), CharsetLabel->sizeHint().width(), LocaleLabel->sizeHint().width()});
  const int fieldLeft = 10 + labelWidth + 8;
  // The character sets are named in words, and the conversion stands beside them.
  const int charsetWidth = std::max(kFontComboWidth, CharsetCombo->sizeHint().width());
  const int convertWidth = std::max(kButtonWidth, ConvertButton->sizeHint().width());
  // Wide enough for every tab of the rules and the row of the character set, whatever their captions' language
  // and font.
  const int clientWidth = std::max({kClientWidth, RulePages->tabBar()->sizeHint().width() + 2 * kMargin + 20 + 4,
                                    fieldLeft + charsetWidth + kMargin + convertWidth + 10 + 2 * kMargin});
  LanguageCombo->setGeometry(kMargin, kMargin, clientWidth - 4 * kMargin - 2 * buttonWidth, comboHeight);
  // The two buttons beside the list take its height.
  NewLanguageButton->setGeometry(LanguageCombo->geometry().right() + 1 + kMargin, kMargin, buttonWidth, comboHeight);
  EraseLanguageButton->setGeometry(NewLanguageButton->geometry().right() + 1 + kMargin, kMargin, buttonWidth,
                                   comboHeight);

  const int groupTop = kMargin + comboHeight + 12;
  const int inner = clientWidth - 2 * kMargin - 20;
  AlphabetLabel->setGeometry(10, 20, inner, AlphabetLabel->sizeHint().height());
  AlphabetEdit->setGeometry(10, AlphabetLabel->geometry().bottom() + 3, inner, AlphabetEdit->sizeHint().height());
  RulePages->setGeometry(10, AlphabetEdit->geometry().bottom() + 9, inner, 170);
  const int fontTop = RulePages->geometry().bottom() + 10;
  const int rowHeight = std::max(comboHeight, FontSizeSpin->sizeHint().height());
  FontNameCombo->setGeometry(fieldLeft, fontTop, kFontComboWidth, rowHeight);
  const int sizeLeft = 10 + inner - kSizeEditWidth;
  FontSizeSpin->setGeometry(sizeLeft, fontTop, kSizeEditWidth, rowHeight);
  FontSizeLabel->resize(FontSizeLabel->sizeHint());
  FontSizeLabel->move(sizeLeft - 6 - FontSizeLabel->width(), 0);
  FontNameLabel->setGeometry(10, 0, labelWidth, FontNameLabel->sizeHint().height());
  CharsetCombo->setGeometry(fieldLeft, fontTop + kRowStep, charsetWidth, rowHeight);
  CharsetLabel->setGeometry(10, 0, labelWidth, CharsetLabel->sizeHint().height());
  ConvertButton->setGeometry(10 + inner - convertWidth, fontTop + kRowStep, convertWidth, rowHeight);
  // Wide enough for its example, which a translation may make long, but no wider than the group.
  const int exampleWidth = LocaleEdit->fontMetrics().horizontalAdvance(LocaleEdit->placeholderText()) + 16;
  LocaleEdit->setGeometry(fieldLeft, fontTop + 2 * kRowStep,
                          std::clamp(exampleWidth, kFontComboWidth, 10 + inner - fieldLeft), rowHeight);
  LocaleLabel->setGeometry(10, 0, labelWidth, LocaleLabel->sizeHint().height());
  CenterVertically(FontNameLabel, FontNameCombo);
  CenterVertically(FontSizeLabel, FontSizeSpin);
  CenterVertically(CharsetLabel, CharsetCombo);
  CenterVertically(LocaleLabel, LocaleEdit);
  LanguageGroup->setGeometry(kMargin, groupTop, clientWidth - 2 * kMargin, LocaleEdit->geometry().bottom() + 1 + 12);

  Speech->setGeometry(kMargin, LanguageGroup->geometry().bottom() + 1 + kMargin, LanguageGroup->width(),
                      Speech->sizeHint().height());
  const int buttonTop = Speech->geometry().bottom() + 1 + kMargin;
  const int clientHeight = buttonTop + kButtonHeight + kMargin;
  int left = clientWidth - kMargin - 3 * kButtonWidth - 2 * kMargin;
  TryAnswerButton->setGeometry(kMargin, buttonTop, std::min(TryAnswerButton->sizeHint().width(), left - 2 * kMargin),
                               kButtonHeight);
  for (QPushButton* button : {OkButton, CancelButton, HelpButton}) {
    button->setGeometry(left, buttonTop, kButtonWidth, kButtonHeight);
    left += kButtonWidth + kMargin;
  }
  setFixedSize(clientWidth, clientHeight);
}

Language* LanguageEditor::SelectedLanguage() const {
  const int row = LanguageCombo->currentIndex();
  // Reverses LanguageData: the number stored in the item is the address of the language.
  return row < 0 ? nullptr : reinterpret_cast<Language*>(LanguageCombo->itemData(row).value<quintptr>());
}

void LanguageEditor::FollowLanguageChoice() {
  EraseLanguageButton->setEnabled(SelectedLanguage() != nullptr);
  ShowLanguage();
}

void LanguageEditor::ShowLanguage() {
  const Language* lang = SelectedLanguage();
  Speech->ShowLanguage(lang);
  showing_ = true;
  ApplyLanguage(lang);
  if (!lang) {
    LanguageGroup->setTitle(QString());
    AlphabetEdit->SetBytes("");
    for (LanguageTextEdit* edit : {OmitExpressionsEdit, EqualWordsEdit, EqualCharsEdit}) edit->SetLines({});
    FontNameCombo->setCurrentIndex(-1);
    FontSizeSpin->setValue(kDefaultFontSize);
    CharsetCombo->setCurrentIndex(-1);
    LocaleEdit->clear();
    showing_ = false;
    EnableControlTree(LanguageGroup, false);
    TryAnswerButton->setEnabled(false);
    PlaceControls();
    return;
  }
  EnableControlTree(LanguageGroup, true);
  TryAnswerButton->setEnabled(true);
  // A name is data: an "&" in it marks no accelerator.
  LanguageGroup->setTitle(FromAnsi(lang->Name).replace(QChar('&'), QStringLiteral("&&")));
  AlphabetEdit->SetBytes(lang->Alphabet);
  OmitExpressionsEdit->SetLines(lang->OmitExpressions);
  EqualWordsEdit->SetLines(lang->EqualWordsToLines());
  EqualCharsEdit->SetLines(lang->EqualChars);
  FontNameCombo->setCurrentIndex(FontRow(lang->FontName));
  FontSizeSpin->setValue(lang->FontSize);
  ShowCharset(*lang);
  LocaleEdit->setText(QString::fromStdString(lang->Locale));
  showing_ = false;
  PlaceControls();
}

void LanguageEditor::ShowCharset(const Language& lang) {
  const QSignalBlocker block(CharsetCombo);
  // A set that is no longer offered stands at the end while its language is shown.
  while (CharsetCombo->count() > static_cast<int>(ChoosableCharsets().size()))
    CharsetCombo->removeItem(CharsetCombo->count() - 1);
  int row = CharsetCombo->findData(SameCharset(lang.Charset, 1) ? 1 : lang.Charset);
  if (row < 0) {
    CharsetCombo->addItem(UiText(state_.Interface, CharsetName(lang.Charset)), lang.Charset);
    row = CharsetCombo->count() - 1;
  }
  CharsetCombo->setCurrentIndex(row);
  // A Unicode language holds what no code page can: it has nothing to convert and no set to go back to.
  CharsetCombo->setEnabled(!lang.IsUnicode());
  ConvertButton->setEnabled(!lang.IsUnicode());
}

void LanguageEditor::ApplyLanguage(const Language* lang) {
  AlphabetEdit->SetLanguage(lang);
  for (LanguageTextEdit* edit : {OmitExpressionsEdit, EqualWordsEdit, EqualCharsEdit}) edit->SetLanguage(lang);
}

int LanguageEditor::FontRow(const std::string& fontName) {
  if (fontName.empty()) return -1;
  const QString face = FromAnsi(fontName);
  // The match ignores case, so the face is shown in the list's spelling, which is also what gets
  // stored when the field is left.
  const int row = FontNameCombo->findText(face, Qt::MatchFixedString);
  if (row >= 0) return row;
  // Listing a face that this system lacks keeps it when the field is left, instead of replacing it.
  const QSignalBlocker block(FontNameCombo);
  return InsertSorted(FontNameCombo, face);
}

void LanguageEditor::PreviewFont() {
  const Language* lang = SelectedLanguage();
  if (showing_ || !lang) return;
  Language look;
  look.Name = lang->Name;
  look.Alphabet = lang->Alphabet;
  look.Locale = lang->Locale;
  look.FontName = ChosenFontName(FontNameCombo);
  look.FontSize = FontSizeSpin->value();
  look.Charset = ChosenCharset(CharsetCombo);
  // The fields keep their bytes: the characters they show follow the previewed code page.
  ApplyLanguage(&look);
  PlaceControls();  // the alphabet field takes the height of its font
}

void LanguageEditor::CharsetChosen() {
  const Language* lang = SelectedLanguage();
  if (showing_ || !lang) return;
  if (ChosenCharset(CharsetCombo) == kUnicodeCharset && !lang->IsUnicode()) {
    // The bytes of a code page aren't UTF-8: only the conversion makes the language's texts Unicode.
    ConvertSelectedToUnicode();
    return;
  }
  PreviewFont();
}

// ---- Leaving a field ----

void LanguageEditor::StoreAlphabet() {
  Language* lang = SelectedLanguage();
  if (!lang) return;
  const std::string alphabet = AlphabetEdit->Bytes();
  if (alphabet.empty()) {
    messages_.ShowError(UiText(state_.Interface, TextId::ErrorNoAlphabet));
    AlphabetEdit->SetBytes(lang->Alphabet);
    return;
  }
  lang->Alphabet = alphabet;
  lang->Changed = true;
}

void LanguageEditor::StoreOmitExpressions() {
  if (Language* lang = SelectedLanguage()) {
    lang->OmitExpressions = OmitExpressionsEdit->Lines();
    lang->Changed = true;
  }
}

void LanguageEditor::StoreEqualWords() {
  if (Language* lang = SelectedLanguage()) {
    lang->EqualWordsFromLines(EqualWordsEdit->Lines());
    lang->Changed = true;
  }
}

void LanguageEditor::StoreEqualChars() {
  if (Language* lang = SelectedLanguage()) {
    lang->EqualChars = EqualCharsEdit->Lines();
    lang->Changed = true;
  }
}

void LanguageEditor::StoreFontName() {
  if (Language* lang = SelectedLanguage()) {
    lang->FontName = ChosenFontName(FontNameCombo);
    lang->Changed = true;
  }
}

void LanguageEditor::StoreFontSize() {
  if (Language* lang = SelectedLanguage()) {
    FontSizeSpin->interpretText();
    lang->FontSize = FontSizeSpin->value();
    lang->Changed = true;
  }
}

void LanguageEditor::StoreCharset() {
  if (Language* lang = SelectedLanguage()) {
    // A language of the default set under its other name keeps that name, as its file has it. Only the
    // conversion makes a language Unicode, and nothing makes a Unicode one a code page again.
    const std::uint8_t chosen = ChosenCharset(CharsetCombo);
    if (!SameCharset(chosen, lang->Charset) && chosen != kUnicodeCharset && !lang->IsUnicode()) lang->Charset = chosen;
    lang->Changed = true;
  }
}

void LanguageEditor::TryAnswer() {
  Language* lang = SelectedLanguage();
  if (!lang) return;
  LeaveFocusedField();
  TryAnswerDialog trial(state_.Interface, *lang, this);
  AssignFormAccelerators(&trial, state_.Accelerators);
  trial.exec();
}

void LanguageEditor::StoreLocale() {
  Language* lang = SelectedLanguage();
  if (!lang) return;
  const std::optional<std::string> locale = CanonicalLocale(LocaleEdit->text().trimmed().toStdString());
  if (!locale) {
    messages_.ShowError(UiText(state_.Interface, TextId::ErrorBadLocale));
    LocaleEdit->setText(QString::fromStdString(lang->Locale));
    return;
  }
  lang->Locale = *locale;
  lang->Changed = true;
  LocaleEdit->setText(QString::fromStdString(lang->Locale));
  // The locale chooses the direction of the fields, the faces of Han characters and the voice.
  ApplyLanguage(lang);
  Speech->ShowLanguage(lang);
}

void LanguageEditor::LeaveFocusedField() {
  const QWidget* focused = focusWidget();
  if (!focused) return;
  const auto in = [focused](const QWidget* control) { return focused == control || control->isAncestorOf(focused); };
  if (in(AlphabetEdit))
    StoreAlphabet();
  else if (in(OmitExpressionsEdit))
    StoreOmitExpressions();
  else if (in(EqualWordsEdit))
    StoreEqualWords();
  else if (in(EqualCharsEdit))
    StoreEqualChars();
  else if (in(FontNameCombo))
    StoreFontName();
  else if (in(FontSizeSpin))
    StoreFontSize();
  else if (in(CharsetCombo))
    StoreCharset();
  else if (in(LocaleEdit))
    StoreLocale();
}

// ---- Buttons ----

bool LanguageEditor::AcceptNewName(const QString& typed) {
  const std::optional<std::string> name = TypedAnsiText(typed, state_.Interface, messages_);
  if (!name) return false;
  const std::optional<TextId> refusal = RefusedLanguageNameText(state_.Languages.CheckName(NewLanguageName(*name)));
  if (!refusal) return true;
  messages_.ShowError(UiText(state_.Interface, *refusal));
  return false;
}

void LanguageEditor::CreateLanguage() {
  LeaveFocusedField();
  QString typed;
  const InputCheck check = [this](const QString& value) { return AcceptNewName(value); };
  if (!messages_.InputText(UiText(state_.Interface, TextId::NewLanguageTitle),
                           UiText(state_.Interface, TextId::NewLanguagePrompt), typed, check))
    return;
  const std::string name = NewLanguageName(ToAnsi(typed).value_or(std::string()));
  const QString question = UiText(state_.Interface, TextId::ConfirmNewLanguageBefore) + FromAnsi(name) +
                           UiText(state_.Interface, TextId::ConfirmNewLanguageAfter) + QStringLiteral("\r\n") +
                           UiText(state_.Interface, TextId::ConfirmNewLanguageSecondLine);
  if (!messages_.Confirm(question)) return;
  Language& lang = state_.Languages.NewLanguage();
  lang = NewUnicodeLanguage();
  lang.Name = name;
  lang.Changed = true;
  {
    // An insertion into an empty list makes its row current by itself, so the change is shown here.
    const QSignalBlocker block(LanguageCombo);
    // The list shows the registry in name order, so the new language's place there is its row.
    const std::vector<Language*> sorted = state_.Languages.LanguagesByName();
    const int row = static_cast<int>(std::find(sorted.begin(), sorted.end(), &lang) - sorted.begin());
    LanguageCombo->insertItem(row, FromAnsi(name), LanguageData(&lang));
    LanguageCombo->setCurrentIndex(row);
  }
  FollowLanguageChoice();
}

void LanguageEditor::EraseSelectedLanguage() {
  Language* lang = SelectedLanguage();
  if (!lang) return;
  if (!messages_.Confirm(UiText(state_.Interface, TextId::ConfirmEraseLanguageBefore) + FromAnsi(lang->Name) +
                         UiText(state_.Interface, TextId::ConfirmEraseLanguageAfter) + QStringLiteral("\r\n") +
                         UiText(state_.Interface, TextId::ConfirmEraseLanguageSecondLine)))
    return;
  std::optional<LanguageErasure> erasure;
  {
    const WriterLockHold hold(state_.Writers);
    if (hold) erasure = EraseLanguage(state_.Languages, *lang);
  }
  if (!erasure) {
    messages_.ShowError(TextWithPath(UiText(state_.Interface, TextId::ErrorWritersBusy), state_.ProgramFolder));
    return;
  }
  Speech->Forget(lang);
  const LanguageErasure& erased = *erasure;
  if (!erased.FilesDeleted) messages_.ShowError(UiText(state_.Interface, TextId::ErrorLanguageFilesNotDeleted));
  if (!erased.FoldersRemoved) messages_.ShowError(UiText(state_.Interface, TextId::ErrorLanguageFoldersNotRemoved));
  {
    const QSignalBlocker block(LanguageCombo);
    LanguageCombo->removeItem(LanguageCombo->currentIndex());
    LanguageCombo->setCurrentIndex(-1);
  }
  FollowLanguageChoice();
}

void LanguageEditor::ConfirmLanguages() {
  LeaveFocusedField();
  const bool voicesSaved = [this] {
    const WriterLockHold hold(state_.Writers);
    return hold && Speech->Save();
  }();
  // The voices are a convenience: the languages are kept even when they can't be.
  if (!voicesSaved)
    messages_.ShowError(TextWithPath(UiText(state_.Interface, TextId::ErrorFileNotWritten), state_.Voices.File()));
  done(QDialog::Accepted);
}

void LanguageEditor::ShowHelp() {
  ShowHelpPage(state_.Interface, messages_, "dedlang");
}

void LanguageEditor::ConvertSelectedToUnicode() {
  LeaveFocusedField();
  Language* lang = SelectedLanguage();
  if (!lang || lang->IsUnicode()) return;
  const QString name = FromAnsi(lang->Name);
  const std::size_t tables = TablesToConvert(state_.Languages, *lang).size();
  const bool agreed =
      messages_.Confirm(UiText(state_.Interface, TextId::ConfirmConvertToUnicode).arg(name) + QStringLiteral("\r\n") +
                        UiText(state_.Interface, TextId::ConfirmConvertToUnicodeTables).arg(tables));
  UnicodeConversion conversion;
  if (agreed) {
    const WaitCursor wait;
    conversion = ConvertLanguageToUnicode(state_.Languages, *lang, state_.Writers);
  }
  // Declined or failed, the language keeps its code page, which the list shows again.
  ShowLanguage();
  if (!agreed) return;
  using Result = UnicodeConversion::Result;
  switch (conversion.Status) {
    case Result::Converted:
      messages_.ShowInformation(
          UiText(state_.Interface, TextId::InfoConvertedToUnicode).arg(name).arg(conversion.TablesRewritten));
      break;
    case Result::AlreadyUnicode: break;
    case Result::WritersBusy:
      messages_.ShowError(TextWithPath(UiText(state_.Interface, TextId::ErrorWritersBusy), state_.ProgramFolder));
      break;
    case Result::TableNotRead:
      messages_.ShowError(
          TextWithPath(UiText(state_.Interface, TextId::ErrorConversionTableNotRead), conversion.FailedFile));
      break;
    case Result::NotWritten:
      messages_.ShowError(
          TextWithPath(UiText(state_.Interface, TextId::ErrorConversionNotWritten), conversion.FailedFile));
      break;
  }
}

bool EditLanguages(ProgramState& state, QWidget* parent, MessageService* messages) {
  DialogServices services(state, messages);
  LanguageEditor form(state, services.Messages(), parent);
  return form.exec() == QDialog::Accepted;
}

}  // namespace nalo
