#include "gui/languages/LanguageEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/data/LanguageRegistry.h"
#include "core/ProgramState.h"
#include "gui/dialogs/DialogHelpers.h"
#include "core/data/LanguageEdits.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"
#include "gui/widgets/LanguageTextFields.h"

namespace nalo {
namespace {

constexpr int kTextCaption = 58;
constexpr int kTextNew = 59;
constexpr int kTextErase = 61;
constexpr int kTextAlphabet = 62;
constexpr int kTextOmitExpr = 63;
constexpr int kTextFontName = 64;
constexpr int kTextFontSize = 65;
constexpr int kTextEqualWords = 66;
constexpr int kTextEqualChars = 67;
constexpr int kTextNewCaption = 68;
constexpr int kTextNewPrompt = 69;
constexpr int kTextEraseQuestion = 72;
constexpr int kTextNoAlphabet = 211;
constexpr int kTextFilesNotDeleted = 218;
constexpr int kTextFoldersNotRemoved = 219;
constexpr int kTextNewBefore = 222;
constexpr int kTextNewAfter = 223;
constexpr int kTextCreateIt = 226;
constexpr int kTextCharset = 255;
constexpr int kTextNameTaken = 258;
constexpr int kTextRefusedChar = 259;
constexpr int kTextNameUnusable = 261;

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

// Inserts text before the first item that sorts after it without regard to case; answers its row.
int InsertSorted(QComboBox* combo, const QString& text, const QVariant& data = {}) {
  int row = 0;
  while (row < combo->count() && QString::compare(combo->itemText(row), text, Qt::CaseInsensitive) <= 0) ++row;
  combo->insertItem(row, text, data);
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

// Each memo fills its tab.
LanguageMemo* MakeMemoPage(QTabWidget* pages, QWidget*& page, const char* pageName, const char* memoName) {
  page = new QWidget;
  page->setObjectName(QString::fromLatin1(pageName));
  auto* memo = new LanguageMemo(page);
  memo->setObjectName(QString::fromLatin1(memoName));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(memo);
  pages->addTab(page, QString());
  return memo;
}

}  // namespace

LanguageEditor::LanguageEditor(ProgramState& state, MessageService& messages, bool charsetChoice, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  CreateControls();
  connect(CBLang, &QComboBox::currentIndexChanged, this, &LanguageEditor::CBLangChange);
  connect(INewLang, &QPushButton::clicked, this, &LanguageEditor::INewLangClick);
  connect(IDelLang, &QPushButton::clicked, this, &LanguageEditor::IDelLangClick);
  connect(EAlphabet, &LanguageEdit::Left, this, &LanguageEditor::EAlphabetExit);
  connect(MOmitExpressions, &LanguageMemo::Left, this, &LanguageEditor::MOmitExpressionsExit);
  connect(MEqualWords, &LanguageMemo::Left, this, &LanguageEditor::MEqualWordsExit);
  connect(MEqualChars, &LanguageMemo::Left, this, &LanguageEditor::MEqualCharsExit);
  OnLeave(CBFontName, [this] { CBFontNameExit(); });
  OnLeave(EFontSize, [this] { EFontSizeExit(); });
  OnLeave(CBCharset, [this] { CBCharsetExit(); });
  connect(CBFontName, &QComboBox::currentIndexChanged, this, &LanguageEditor::PreviewFont);
  connect(EFontSize, &QSpinBox::valueChanged, this, &LanguageEditor::PreviewFont);
  connect(CBCharset, &QComboBox::currentIndexChanged, this, &LanguageEditor::PreviewFont);
  connect(BtnOK, &QPushButton::clicked, this, &LanguageEditor::BtnOKClick);
  connect(BtnHelp, &QPushButton::clicked, this, &LanguageEditor::BtnHelpClick);
  ConnectHelpKey(this, BtnHelp);
  UseDialogBorder(this);
  FormCreate(charsetChoice);
}

void LanguageEditor::CreateControls() {
  CBLang = new QComboBox(this);
  CBLang->setObjectName(QStringLiteral("CBLang"));
  CBLang->setMaxVisibleItems(12);
  INewLang = MakeButton(this, "INewLang", ButtonRole::Plain);
  IDelLang = MakeButton(this, "IDelLang", ButtonRole::Plain);

  GLang = new QGroupBox(this);
  GLang->setObjectName(QStringLiteral("GLang"));
  EAlphabet = new LanguageEdit(GLang);
  EAlphabet->setObjectName(QStringLiteral("EAlphabet"));
  LAlphabet = MakeLabel(GLang, "LAlphabet", EAlphabet);
  Pages = new QTabWidget(GLang);
  Pages->setObjectName(QStringLiteral("Pages"));
  // A tab bar has one row; the tabs scroll where the captions don't fit.
  Pages->setUsesScrollButtons(true);
  MOmitExpressions = MakeMemoPage(Pages, POmitExpr, "POmitExpr", "MOmitExpressions");
  MEqualWords = MakeMemoPage(Pages, PEqWords, "PEqWords", "MEqualWords");
  MEqualChars = MakeMemoPage(Pages, PEqChars, "PEqChars", "MEqualChars");
  CBFontName = new QComboBox(GLang);
  CBFontName->setObjectName(QStringLiteral("CBFontName"));
  LFontName = MakeLabel(GLang, "LFontName", CBFontName);
  EFontSize = new QSpinBox(GLang);
  EFontSize->setObjectName(QStringLiteral("EFontSize"));
  EFontSize->setRange(6, 48);
  EFontSize->setValue(kDefaultFontSize);
  LFontSize = MakeLabel(GLang, "LFontSize", EFontSize);
  CBCharset = new QComboBox(GLang);
  CBCharset->setObjectName(QStringLiteral("CBCharset"));
  CBCharset->setMaxVisibleItems(19);
  LCharset = MakeLabel(GLang, "LCharset", CBCharset);

  BtnOK = MakeButton(this, "BtnOK", ButtonRole::Default);
  BtnCancel = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  BtnHelp = MakeButton(this, "BtnHelp", ButtonRole::Plain);
}

void LanguageEditor::FormCreate(bool charsetChoice) {
  {
    const QSignalBlocker block(CBLang);
    LanguageRegistry& reg = state_.Languages;
    for (std::size_t i = 0; i < reg.Count(); ++i)
      InsertSorted(CBLang, FromAnsi(reg.At(i).Name), LanguageData(&reg.At(i)));
    CBLang->setCurrentIndex(-1);
  }
  {
    const QSignalBlocker block(CBFontName);
    // A face whose name the language file can't store is of no use to a language.
    for (const QString& family : QFontDatabase::families())
      if (ToAnsi(family) && CBFontName->findText(family, Qt::MatchFixedString) < 0) InsertSorted(CBFontName, family);
    CBFontName->setCurrentIndex(-1);
  }
  {
    const QSignalBlocker block(CBCharset);
    for (const CharsetItem& item : CharsetItems()) CBCharset->addItem(QString::fromLatin1(item.Name));
    CBCharset->setCurrentIndex(-1);
  }

  setWindowTitle(DialogText(state_, kTextCaption));
  INewLang->setText(DialogText(state_, kTextNew));
  IDelLang->setText(DialogText(state_, kTextErase));
  LAlphabet->setText(DialogText(state_, kTextAlphabet));
  Pages->setTabText(0, DialogText(state_, kTextOmitExpr));
  Pages->setTabText(1, DialogText(state_, kTextEqualWords));
  Pages->setTabText(2, DialogText(state_, kTextEqualChars));
  LFontName->setText(DialogText(state_, kTextFontName));
  LFontSize->setText(DialogText(state_, kTextFontSize));
  LCharset->setText(DialogText(state_, kTextCharset));
  BtnOK->setText(DialogText(state_, 35));
  BtnCancel->setText(DialogText(state_, 36));
  BtnHelp->setText(DialogText(state_, 5));
  const QString refusal = DialogText(state_, kTextRefusedChar);
  EAlphabet->Input().RefusalPrompt = refusal;
  for (LanguageMemo* memo : {MOmitExpressions, MEqualWords, MEqualChars}) memo->Input().RefusalPrompt = refusal;

  PlaceControls(charsetChoice);
  AssignFormAccelerators(this, state_.Accelerators);
  CBLangChange();
}

void LanguageEditor::PlaceControls(bool charsetChoice) {
  const int comboHeight = CBLang->sizeHint().height();
  const int buttonWidth = std::max({kButtonWidth, INewLang->sizeHint().width(), IDelLang->sizeHint().width()});
  CBLang->setGeometry(kMargin, kMargin, kClientWidth - 3 * kMargin - 2 * buttonWidth, comboHeight);
  // The two buttons beside the list take its height.
  INewLang->setGeometry(CBLang->geometry().right() + 1 + kMargin, kMargin, buttonWidth, comboHeight);
  IDelLang->setGeometry(INewLang->geometry().right() + 1 + kMargin, kMargin, buttonWidth, comboHeight);

  const int groupTop = kMargin + comboHeight + 12;
  const int inner = kClientWidth - 2 * kMargin - 20;
  LAlphabet->setGeometry(10, 20, inner, LAlphabet->sizeHint().height());
  EAlphabet->setGeometry(10, LAlphabet->geometry().bottom() + 3, inner, EAlphabet->sizeHint().height());
  Pages->setGeometry(10, EAlphabet->geometry().bottom() + 9, inner, 170);
  const int labelWidth = std::max({LFontName->sizeHint().width(), LCharset->sizeHint().width()});
  const int fieldLeft = 10 + labelWidth + 8;
  const int fontTop = Pages->geometry().bottom() + 10;
  const int rowHeight = std::max(comboHeight, EFontSize->sizeHint().height());
  CBFontName->setGeometry(fieldLeft, fontTop, kFontComboWidth, rowHeight);
  const int sizeLeft = 10 + inner - kSizeEditWidth;
  EFontSize->setGeometry(sizeLeft, fontTop, kSizeEditWidth, rowHeight);
  LFontSize->resize(LFontSize->sizeHint());
  LFontSize->move(sizeLeft - 6 - LFontSize->width(), 0);
  LFontName->setGeometry(10, 0, labelWidth, LFontName->sizeHint().height());
  CBCharset->setGeometry(fieldLeft, fontTop + kCharsetRowHeight, kFontComboWidth, rowHeight);
  LCharset->setGeometry(10, 0, labelWidth, LCharset->sizeHint().height());
  CenterVertically(LFontName, CBFontName);
  CenterVertically(LFontSize, EFontSize);
  CenterVertically(LCharset, CBCharset);
  GLang->setGeometry(kMargin, groupTop, kClientWidth - 2 * kMargin, CBCharset->geometry().bottom() + 1 + 12);

  int buttonTop = GLang->geometry().bottom() + 1 + kMargin;
  int clientHeight = buttonTop + kButtonHeight + kMargin;
  if (!charsetChoice) {
    LCharset->hide();
    CBCharset->hide();
    GLang->resize(GLang->width(), GLang->height() - kCharsetRowHeight);
    buttonTop -= kCharsetRowHeight;
    clientHeight -= kCharsetRowHeight;
  }
  int left = kClientWidth - kMargin - 3 * kButtonWidth - 2 * kMargin;
  for (QPushButton* button : {BtnOK, BtnCancel, BtnHelp}) {
    button->setGeometry(left, buttonTop, kButtonWidth, kButtonHeight);
    left += kButtonWidth + kMargin;
  }
  setFixedSize(kClientWidth, clientHeight);
}

Language* LanguageEditor::SelectedLanguage() const {
  const int row = CBLang->currentIndex();
  return row < 0 ? nullptr : reinterpret_cast<Language*>(CBLang->itemData(row).value<quintptr>());
}

void LanguageEditor::CBLangChange() {
  IDelLang->setEnabled(SelectedLanguage() != nullptr);
  ShowLanguage();
}

void LanguageEditor::ShowLanguage() {
  const Language* lang = SelectedLanguage();
  showing_ = true;
  EAlphabet->SetLanguage(lang);
  for (LanguageMemo* memo : {MOmitExpressions, MEqualWords, MEqualChars}) memo->SetLanguage(lang);
  if (!lang) {
    GLang->setTitle(QString());
    EAlphabet->SetBytes("");
    for (LanguageMemo* memo : {MOmitExpressions, MEqualWords, MEqualChars}) memo->SetLines({});
    CBFontName->setCurrentIndex(-1);
    EFontSize->setValue(kDefaultFontSize);
    CBCharset->setCurrentIndex(-1);
    showing_ = false;
    EnableControlTree(GLang, false);
    return;
  }
  EnableControlTree(GLang, true);
  // A name is data: an "&" in it marks no accelerator.
  GLang->setTitle(FromAnsi(lang->Name).replace(QChar('&'), QStringLiteral("&&")));
  EAlphabet->SetBytes(lang->Alphabet);
  MOmitExpressions->SetLines(lang->OmitExpressions);
  MEqualWords->SetLines(lang->EqualWordsToLines());
  MEqualChars->SetLines(lang->EqualChars);
  CBFontName->setCurrentIndex(FontRow(lang->FontName));
  EFontSize->setValue(lang->FontSize);
  CBCharset->setCurrentIndex(CharsetToCode(lang->Charset));
  showing_ = false;
}

int LanguageEditor::FontRow(const std::string& fontName) {
  if (fontName.empty()) return -1;
  const QString face = FromAnsi(fontName);
  const int row = CBFontName->findText(face, Qt::MatchFixedString);
  if (row >= 0) return row;
  // Listing a face that this system lacks keeps it when the field is left, instead of replacing it.
  const QSignalBlocker block(CBFontName);
  return InsertSorted(CBFontName, face);
}

void LanguageEditor::PreviewFont() {
  const Language* lang = SelectedLanguage();
  if (showing_ || !lang) return;
  Language look;
  look.Name = lang->Name;
  look.FontName = ChosenFontName(CBFontName);
  look.FontSize = EFontSize->value();
  look.Charset = ChosenCharset(CBCharset);
  // The fields keep their bytes: the characters they show follow the previewed code page.
  EAlphabet->SetLanguage(&look);
  for (LanguageMemo* memo : {MOmitExpressions, MEqualWords, MEqualChars}) memo->SetLanguage(&look);
}

// ---- Leaving a field ----

void LanguageEditor::EAlphabetExit() {
  Language* lang = SelectedLanguage();
  if (!lang) return;
  const std::string alphabet = EAlphabet->Bytes();
  if (alphabet.empty()) {
    messages_.ShowError(DialogText(state_, kTextNoAlphabet));
    EAlphabet->SetBytes(lang->Alphabet);
    return;
  }
  lang->Alphabet = alphabet;
  lang->Changed = true;
}

void LanguageEditor::MOmitExpressionsExit() {
  if (Language* lang = SelectedLanguage()) {
    lang->OmitExpressions = MOmitExpressions->Lines();
    lang->Changed = true;
  }
}

void LanguageEditor::MEqualWordsExit() {
  if (Language* lang = SelectedLanguage()) {
    lang->EqualWordsFromLines(MEqualWords->Lines());
    lang->Changed = true;
  }
}

void LanguageEditor::MEqualCharsExit() {
  if (Language* lang = SelectedLanguage()) {
    lang->EqualChars = MEqualChars->Lines();
    lang->Changed = true;
  }
}

void LanguageEditor::CBFontNameExit() {
  if (Language* lang = SelectedLanguage()) {
    lang->FontName = ChosenFontName(CBFontName);
    lang->Changed = true;
  }
}

void LanguageEditor::EFontSizeExit() {
  if (Language* lang = SelectedLanguage()) {
    EFontSize->interpretText();
    lang->FontSize = EFontSize->value();
    lang->Changed = true;
  }
}

void LanguageEditor::CBCharsetExit() {
  if (Language* lang = SelectedLanguage()) {
    lang->Charset = ChosenCharset(CBCharset);
    lang->Changed = true;
  }
}

void LanguageEditor::LeaveFocusedField() {
  const QWidget* focused = focusWidget();
  if (!focused) return;
  const auto in = [focused](const QWidget* control) { return focused == control || control->isAncestorOf(focused); };
  if (in(EAlphabet))
    EAlphabetExit();
  else if (in(MOmitExpressions))
    MOmitExpressionsExit();
  else if (in(MEqualWords))
    MEqualWordsExit();
  else if (in(MEqualChars))
    MEqualCharsExit();
  else if (in(CBFontName))
    CBFontNameExit();
  else if (in(EFontSize))
    EFontSizeExit();
  else if (in(CBCharset))
    CBCharsetExit();
}

// ---- Buttons ----

bool LanguageEditor::AcceptNewName(const QString& typed) {
  if (const std::optional<QChar> refused = RefusedCharacter(typed, CodePage::Cp1252)) {
    messages_.ShowError(DialogText(state_, kTextRefusedChar) + QStringLiteral(" ") + *refused);
    return false;
  }
  switch (state_.Languages.CheckName(NewLanguageName(ToAnsi(typed).value_or(std::string())))) {
    case LanguageRegistry::NameCheck::Ok: return true;
    case LanguageRegistry::NameCheck::Unsafe: messages_.ShowError(DialogText(state_, kTextNameUnusable)); return false;
    case LanguageRegistry::NameCheck::Taken: messages_.ShowError(DialogText(state_, kTextNameTaken)); return false;
  }
  return false;
}

void LanguageEditor::INewLangClick() {
  LeaveFocusedField();
  QString typed;
  const InputCheck check = [this](const QString& value) { return AcceptNewName(value); };
  if (!messages_.InputText(DialogText(state_, kTextNewCaption), DialogText(state_, kTextNewPrompt), typed, check))
    return;
  const std::string name = NewLanguageName(ToAnsi(typed).value_or(std::string()));
  const QString question = DialogText(state_, kTextNewBefore) + FromAnsi(name) + DialogText(state_, kTextNewAfter) +
                           QStringLiteral("\r\n") + DialogText(state_, kTextCreateIt);
  if (!messages_.Confirm(question)) return;
  Language& lang = state_.Languages.NewLanguage();
  lang.Name = name;
  lang.Changed = true;
  {
    // An insertion into an empty list makes its row current by itself, so the change is shown here.
    const QSignalBlocker block(CBLang);
    CBLang->setCurrentIndex(InsertSorted(CBLang, FromAnsi(name), LanguageData(&lang)));
  }
  CBLangChange();
}

void LanguageEditor::IDelLangClick() {
  Language* lang = SelectedLanguage();
  if (!lang) return;
  if (!messages_.Confirm(DialogText(state_, kTextEraseQuestion))) return;
  const LanguageErasure erased = EraseLanguage(state_.Languages, *lang);
  if (!erased.FilesDeleted) messages_.ShowError(DialogText(state_, kTextFilesNotDeleted));
  if (!erased.FoldersRemoved) messages_.ShowError(DialogText(state_, kTextFoldersNotRemoved));
  {
    const QSignalBlocker block(CBLang);
    CBLang->removeItem(CBLang->currentIndex());
    CBLang->setCurrentIndex(-1);
  }
  CBLangChange();
}

void LanguageEditor::BtnOKClick() {
  LeaveFocusedField();
  done(QDialog::Accepted);
}

void LanguageEditor::BtnHelpClick() {
  ShowHelpPage(state_.Interface, messages_, "dedlang");
}

bool EditLanguages(ProgramState& state, bool charsetChoice, QWidget* parent, MessageService* messages) {
  std::unique_ptr<MessageService> holder;
  LanguageEditor form(state, MessagesOrDefault(state, messages, holder), charsetChoice, parent);
  return form.exec() == QDialog::Accepted;
}

}  // namespace nalo
