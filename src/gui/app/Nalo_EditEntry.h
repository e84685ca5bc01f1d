#pragma once
// The entry editor: the expressions and descriptions of one entry in both languages, each expression line
// normalised when its memo is left.

#include <functional>

#include "data/StreamUtil.h"
#include "interface/NaloDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace nalo {

class MessageService;
class ProgramState;
class TLangMemo;
class TNaloEntry;
class TNaloLang;

// Opens the character map of a language over parent; answers the chosen byte of the language's code page,
// or 0 when none was chosen.
using CharacterMap = std::function<unsigned char(const TNaloLang& language, QWidget* parent)>;

class TFEntry : public TNaloDialog {
  Q_OBJECT

 public:
  // The pair of state must be chosen.
  TFEntry(ProgramState& state, MessageService& messages, CharacterMap characterMap, QWidget* parent = nullptr);

  void ShowEntry(const TNaloEntry& entry);
  // The memos into entry: expressions canonicalized, descriptions as they stand; the entry counts as modified.
  void StoreEntry(TNaloEntry& entry) const;

  QLabel* LL1;
  QLabel* LL2;
  QLabel* LL1Title;
  QLabel* LL2Title;
  TLangMemo* ML1;
  TLangMemo* ML2;
  QPushButton* BtnTestL1;
  QPushButton* BtnTestL2;
  QLabel* LL1Desc;
  QLabel* LL2Desc;
  TLangMemo* ML1Desc;
  TLangMemo* ML2Desc;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;
  QLineEdit* EEntryID;
  // Set by Ctrl+Enter, which closes the editor with OK.
  bool ConfirmNext = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  const TNaloLang& LanguageOf(const TLangMemo* memo) const;
  // Normalises every line of an expression memo and offers to enclose the omit expressions in braces.
  void MLExit(TLangMemo* memo);
  // Moves the focus to target; an expression memo that had it is left as if the user had moved there.
  void LeaveFocusFor(QWidget* target);
  void OpenCharacterMap(TLangMemo* memo);
  void BtnOKClick();
  void BtnTestClick(QPushButton* button, TLangMemo* memo);
  void BtnHelpClick();

  ProgramState& state_;
  MessageService& messages_;
  CharacterMap characterMap_;
  // While the dialog itself moves the focus, it runs the exit handling itself, once.
  bool movingFocus_ = false;
};

// Opens the editor on entry. True when it was closed with OK; only then is the entry changed.
bool RunEntryEditor(ProgramState& state, TNaloEntry& entry, QWidget* parent, MessageService& messages,
                    CharacterMap characterMap);

}  // namespace nalo
