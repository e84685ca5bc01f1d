#include "gui/languages/LanguageEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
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
#include "core/data/LanguageEdits.h"
#include "core/data/LanguageRegistry.h"
#include "core/view/EntryView.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/languages/TryAnswerDialog.h"
#include "gui/widgets/LanguageTextFields.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// The character-set row; without it the group box and the buttons close up by this much.
constexpr int kCharsetRowHeight = 31;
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
  QObject::connect(qApp, &QApplication::focusChanged, control,
                   [control, leave = std::move(leave)](QWidget* old, QWidget* now) {
                     if (!old || !now) return;
                     if (old != control && !control->isAncestorOf(old)) return;
                     if (now == control || control->isAncestorOf(now)) return;
                     if (now->window() == control->window()) leave();
                   });
}

// A family as QFontDatabase lists it, without the foundry that it adds in brackets where several make it.
QString FamilyName(const QString& listed) {
  const qsizetype bracket = listed.lastIndexOf(QStringLiteral(" ["));
  return bracket > 0 && listed.endsWith(QChar(']')) ? listed.left(bracket) : listed;
}

// Inserts a font family before the first one that sorts after it without regard to case; answers its row.
int InsertSorted(QComboBox* combo, const QString& text) {
  int row = 0;
  while (row < combo->count() && QString::compare(combo->itemText(row), text, Qt::CaseInsensitive) <= 0) ++row;
  combo->insertItem(row, text);
  return row;
}

QVariant LanguageData(Language* lang) {
  return QVariant::fromValue(reinterpret_cast<quintptr>(lang));
}

// The font name that the font list stands for: its selected face, or the fallback when none is selected.
std::string ChosenFontName(const QComboBox* fonts) {
  const int row = fonts->currentIndex();
  return row < 0 ? std::string(kFallbackFont) : ToAnsi(fonts->itemText(row)).value_or(kFallbackFont);
}

// The character-set number of the selected item; no selection stands for the default set.
std::uint8_t ChosenCharset(const QComboBox* charsets) {
  const int row = charsets->currentIndex();
  return row < 0 ? std::uint8_t{1} : CharsetItems()[static_cast<std::size_t>(row)].Number;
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

LanguageEditor::LanguageEditor(ProgramState& state, MessageService& messages, bool charsetChoice, QWidget* parent)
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
  connect(FontNameCombo, &QComboBox::currentIndexChanged, this, &LanguageEditor::PreviewFont);
  connect(FontSizeSpin, &QSpinBox::valueChanged, this, &LanguageEditor::PreviewFont);
  connect(CharsetCombo, &QComboBox::currentIndexChanged, this, &LanguageEditor::PreviewFont);
  connect(OkButton, &QPushButton::clicked, this, &LanguageEditor::ConfirmLanguages);
  connect(HelpButton, &QPushButton::clicked, this, &LanguageEditor::ShowHelp);
  connect(TryAnswerButton, &QPushButton::clicked, this, &LanguageEditor::TryAnswer);
  ConnectHelpKey(this, HelpButton);
  UseDialogBorder(this);
  FillWidgets(charsetChoice);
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
  CharsetCombo->setMaxVisibleItems(19);
  CharsetLabel = MakeLabel(LanguageGroup, "LCharset", CharsetCombo);

  TryAnswerButton = MakeButton(this, "BtnTryAnswer", ButtonRole::Plain);
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);
}

void LanguageEditor::FillWidgets(bool charsetChoice) {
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
    for (const CharsetItem& item : CharsetItems()) CharsetCombo->addItem(QString::fromLatin1(item.Name));
    CharsetCombo->setCurrentIndex(-1);
  }

  setWindowTitle(UiText(state_.Interface, TextId::LanguageEditorTitle));
  NewLanguageButton->setText(UiText(state_.Interface, TextId::LanguageEditorNew));
  EraseLanguageButton->setText(UiText(state_.Interface, TextId::LanguageEditorErase));
  AlphabetLabel->setText(UiText(state_.Interface, TextId::LanguageEditorAlphabet));
  RulePages->setTabText(0, UiText(state_.Interface, TextId::LanguageEditorOmitExpressions));
  RulePages->setTabText(1, UiText(state_.Interface, TextId::LanguageEditorEqualWords));
  RulePages->setTabText(2, UiText(state_.Interface, TextId::LanguageEditorEqualChars));
  FontNameLabel->setText(UiText(state_.Interface, TextId::LanguageEditorFont));
  FontSizeLabel->setText(UiText(state_.Interface, TextId::LanguageEditorFontSize));
  CharsetLabel->setText(UiText(state_.Interface, TextId::LanguageEditorCharset));
  OkButton->setText(UiText(state_.Interface, TextId::ButtonOk));
  CancelButton->setText(UiText(state_.Interface, TextId::ButtonCancel));
  HelpButton->setText(UiText(state_.Interface, TextId::Help));
  TryAnswerButton->setText(UiText(state_.Interface, TextId::LanguageTryAnswer));
  const QString refusal = UiText(state_.Interface, TextId::RefusedCharacter);
  AlphabetEdit->Input().RefusalPrompt = refusal;
  for (LanguageTextEdit* edit : {OmitExpressionsEdit, EqualWordsEdit, EqualCharsEdit})
    edit->Input().RefusalPrompt = refusal;

  charsetChoice_ = charsetChoice;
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
  // Wide enough for every tab of the rules, whatever their captions' language and font.
  const int clientWidth = std::max(kClientWidth, RulePages->tabBar()->sizeHint().width() + 2 * kMargin + 20 + 4);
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
  const int labelWidth = std::max({FontNameLabel->sizeHint().width(), CharsetLabel->sizeHint().width()});
  const int fieldLeft = 10 + labelWidth + 8;
  const int fontTop = RulePages->geometry().bottom() + 10;
  const int rowHeight = std::max(comboHeight, FontSizeSpin->sizeHint().height());
  FontNameCombo->setGeometry(fieldLeft, fontTop, kFontComboWidth, rowHeight);
  const int sizeLeft = 10 + inner - kSizeEditWidth;
  FontSizeSpin->setGeometry(sizeLeft, fontTop, kSizeEditWidth, rowHeight);
  FontSizeLabel->resize(FontSizeLabel->sizeHint());
  FontSizeLabel->move(sizeLeft - 6 - FontSizeLabel->width(), 0);
  FontNameLabel->setGeometry(10, 0, labelWidth, FontNameLabel->sizeHint().height());
  CharsetCombo->setGeometry(fieldLeft, fontTop + kCharsetRowHeight, kFontComboWidth, rowHeight);
  CharsetLabel->setGeometry(10, 0, labelWidth, CharsetLabel->sizeHint().height());
  CenterVertically(FontNameLabel, FontNameCombo);
  CenterVertically(FontSizeLabel, FontSizeSpin);
  CenterVertically(CharsetLabel, CharsetCombo);
  LanguageGroup->setGeometry(kMargin, groupTop, clientWidth - 2 * kMargin, CharsetCombo->geometry().bottom() + 1 + 12);

  int buttonTop = LanguageGroup->geometry().bottom() + 1 + kMargin;
  int clientHeight = buttonTop + kButtonHeight + kMargin;
  if (!charsetChoice_) {
    CharsetLabel->hide();
    CharsetCombo->hide();
    LanguageGroup->resize(LanguageGroup->width(), LanguageGroup->height() - kCharsetRowHeight);
    buttonTop -= kCharsetRowHeight;
    clientHeight -= kCharsetRowHeight;
  }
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
  return row < 0 ? nullptr : reinterpret_cast<Language*>(LanguageCombo->itemData(row).value<quintptr>());
}

void LanguageEditor::FollowLanguageChoice() {
  EraseLanguageButton->setEnabled(SelectedLanguage() != nullptr);
  ShowLanguage();
}

void LanguageEditor::ShowLanguage() {
  const Language* lang = SelectedLanguage();
  showing_ = true;
  AlphabetEdit->SetLanguage(lang);
  for (LanguageTextEdit* edit : {OmitExpressionsEdit, EqualWordsEdit, EqualCharsEdit}) edit->SetLanguage(lang);
  if (!lang) {
    LanguageGroup->setTitle(QString());
    AlphabetEdit->SetBytes("");
    for (LanguageTextEdit* edit : {OmitExpressionsEdit, EqualWordsEdit, EqualCharsEdit}) edit->SetLines({});
    FontNameCombo->setCurrentIndex(-1);
    FontSizeSpin->setValue(kDefaultFontSize);
    CharsetCombo->setCurrentIndex(-1);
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
  CharsetCombo->setCurrentIndex(CharsetToCode(lang->Charset));
  showing_ = false;
  PlaceControls();
}

int LanguageEditor::FontRow(const std::string& fontName) {
  if (fontName.empty()) return -1;
  const QString face = FromAnsi(fontName);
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
  look.FontName = ChosenFontName(FontNameCombo);
  look.FontSize = FontSizeSpin->value();
  look.Charset = ChosenCharset(CharsetCombo);
  // The fields keep their bytes: the characters they show follow the previewed code page.
  AlphabetEdit->SetLanguage(&look);
  for (LanguageTextEdit* edit : {OmitExpressionsEdit, EqualWordsEdit, EqualCharsEdit}) edit->SetLanguage(&look);
  PlaceControls();  // the alphabet field takes the height of its font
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
    lang->Charset = ChosenCharset(CharsetCombo);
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
                         UiText(state_.Interface, TextId::ConfirmEraseLanguageAfter)))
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
  done(QDialog::Accepted);
}

void LanguageEditor::ShowHelp() {
  ShowHelpPage(state_.Interface, messages_, "dedlang");
}

bool EditLanguages(ProgramState& state, bool charsetChoice, QWidget* parent, MessageService* messages) {
  DialogServices services(state, messages);
  LanguageEditor form(state, services.Messages(), charsetChoice, parent);
  return form.exec() == QDialog::Accepted;
}

}  // namespace nalo
