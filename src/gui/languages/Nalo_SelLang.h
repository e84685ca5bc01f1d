#pragma once
// The language-pair dialog: language 1 on the left, language 2 on the right, each list showing in grey the
// languages that share no tables with the choice on the other side.

#include <QWidget>
#include <vector>

#include "interface/NaloDialog.h"

class QPushButton;

namespace nalo {

class MessageService;
class ProgramState;
class TKelListBox;
class TNaloLang;

class TFLanguages : public TNaloDialog {
  Q_OBJECT

 public:
  TFLanguages(ProgramState& state, MessageService& messages, QWidget* parent = nullptr);

  // Selects the items of both languages; an unset language leaves its list without selection.
  void SelectLanguages(const TNaloLang* language1, const TNaloLang* language2);
  // The language of a list's selected item, or none.
  TNaloLang* SelectedLanguage1() const;
  TNaloLang* SelectedLanguage2() const;

  TKelListBox* LB1;
  TKelListBox* LB2;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

 private:
  void FormCreate();
  void LB1Click();
  void LB2Click();
  void BtnHelpClick();
  // Colours list against the selection of other, then repaints it.
  void ColorList(TKelListBox* list, const TKelListBox* other);
  void UpdateBtnOK();

  ProgramState& state_;
  MessageService& messages_;
  std::vector<TNaloLang*> languages_;  // the language of each row, the same in both lists
};

// Opens the dialog with the given languages selected (either may be unset). On OK sets both and answers true;
// otherwise changes nothing. Messages go to the given service, or to the program's message dialogs.
bool SelectLanguagePair(ProgramState& state, TNaloLang*& language1, TNaloLang*& language2, QWidget* parent,
                        MessageService* messages = nullptr);

}  // namespace nalo
