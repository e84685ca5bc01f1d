// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language editor: creates and erases languages and edits the alphabet, the comparison rules, the font, the
// character set and the locale of the registry's languages in place. Each field is written into its language
// when the user leaves it; the main window decides afterwards whether the changed languages are saved or the
// registry is reloaded. Erasing a language and converting one to Unicode act on its files at once.

#include <string>

#include "gui/dialogs/DialogBase.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace nalo {

class MessageService;
class ProgramState;
class LanguageLineEdit;
class LanguageTextEdit;
class Language;
class VoiceControls;

class LanguageEditor : public DialogBase {
  Q_OBJECT

 public:
  LanguageEditor(ProgramState& state, MessageService& messages, QWidget* parent = nullptr);

  // The language of the selected item of LanguageCombo, or none.
  Language* SelectedLanguage() const;

  QComboBox* LanguageCombo;
  QPushButton* NewLanguageButton;
  QPushButton* EraseLanguageButton;
  QGroupBox* LanguageGroup;
  QLabel* AlphabetLabel;
  LanguageLineEdit* AlphabetEdit;
  QTabWidget* RulePages;
  QWidget* OmitExpressionsPage;
  QWidget* EqualWordsPage;
  QWidget* EqualCharsPage;
  LanguageTextEdit* OmitExpressionsEdit;
  LanguageTextEdit* EqualWordsEdit;
  LanguageTextEdit* EqualCharsEdit;
  QLabel* FontNameLabel;
  QComboBox* FontNameCombo;
  QLabel* FontSizeLabel;
  QSpinBox* FontSizeSpin;
  QLabel* CharsetLabel;
  QComboBox* CharsetCombo;
  QPushButton* TryAnswerButton;
  QPushButton* ConvertButton;
  QLabel* LocaleLabel;
  QLineEdit* LocaleEdit;
  VoiceControls* Speech;  // GSpeech
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* HelpButton;

 private:
  void CreateControls();
  // The controls from the current captions and fonts: the alphabet field as high as its font needs, the dialog
  // as wide as its tabs need.
  void PlaceControls();
  void FillWidgets();

  void FollowLanguageChoice();
  void ShowLanguage();
  // The character set of the selected language in CharsetCombo, which offers only Unicode to a Unicode
  // language and lists a set that is no longer offered when the language has one.
  void ShowCharset(const Language& lang);
  // The fonts, character sets and directions of the alphabet field and the text edits: those of lang.
  void ApplyLanguage(const Language* lang);
  // The fonts of the alphabet field and the text edits from the font controls, before the language takes them.
  void PreviewFont();
  // A change in CharsetCombo: Unicode chosen for a code-page language converts it, any other set is previewed.
  void CharsetChosen();

  void StoreAlphabet();
  void StoreOmitExpressions();
  void StoreEqualWords();
  void StoreEqualChars();
  void StoreFontName();
  void StoreFontSize();
  void StoreCharset();
  void StoreLocale();
  // A button pressed by its key leaves the focus where it was; the field's edit must still reach its language.
  void LeaveFocusedField();

  void CreateLanguage();
  void EraseSelectedLanguage();
  void ConfirmLanguages();
  void ShowHelp();
  // Opens the trial of an answer under the selected language's rules as they stand now.
  void TryAnswer();
  // Converts the selected language and its tables to Unicode, when the user agrees.
  void ConvertSelectedToUnicode();

  // Whether a typed name may become a new language; tells the user why not.
  bool AcceptNewName(const QString& typed);
  // The row of the font of that name (without regard to case), added when the system lacks it; -1 for none.
  int FontRow(const std::string& fontName);

  ProgramState& state_;
  MessageService& messages_;
  bool showing_ = false;  // the controls are being filled from a language: no preview
};

// Opens the editor modally; true when it was closed with OK. Messages go to the given service, or to the
// program's message dialogs.
bool EditLanguages(ProgramState& state, QWidget* parent, MessageService* messages = nullptr);

}  // namespace nalo
