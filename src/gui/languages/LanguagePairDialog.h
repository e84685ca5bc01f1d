// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language-pair dialog: language 1 on the left, language 2 on the right, each list showing in grey the
// languages that share no tables with the choice on the other side.

#include <QWidget>
#include <vector>

#include "gui/dialogs/DialogBase.h"

class QLabel;
class QPushButton;

namespace nalo {

class MessageService;
class ProgramState;
class IconListWidget;
class Language;

class LanguagePairDialog : public DialogBase {
  Q_OBJECT

 public:
  LanguagePairDialog(ProgramState& state, MessageService& messages, QWidget* parent = nullptr);

  // Selects the items of both languages; an unset language leaves its list without selection.
  void SelectLanguages(const Language* language1, const Language* language2);
  // The language of a list's selected item, or none.
  Language* SelectedLanguage1() const;
  Language* SelectedLanguage2() const;
  // The dialog was left through EditLanguagesButton.
  bool EditLanguagesChosen() const { return editLanguagesChosen_; }

  IconListWidget* Language1List;
  IconListWidget* Language2List;
  // Shown only while no language is defined: where languages are made, and a button that goes there.
  QLabel* NoLanguageLabel;
  QPushButton* EditLanguagesButton;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* HelpButton;

 private:
  void FillWidgets();
  void FollowLanguage1Choice();
  void FollowLanguage2Choice();
  void ShowHelp();
  // Colours list against the selection of other, then repaints it.
  void ColorList(IconListWidget* list, const IconListWidget* other);
  void UpdateOkButton();

  ProgramState& state_;
  MessageService& messages_;
  std::vector<Language*> languages_;  // the language of each row, the same in both lists
  bool editLanguagesChosen_ = false;
};

// Opens the dialog with the given languages selected (either may be unset). On OK sets both and answers true;
// otherwise changes nothing. Messages go to the given service, or to the program's message dialogs. With
// editLanguages given, a dialog without languages offers the language editor; editLanguages tells whether the
// user chose it.
bool SelectLanguagePair(ProgramState& state, Language*& language1, Language*& language2, QWidget* parent,
                        MessageService* messages = nullptr, bool* editLanguages = nullptr);

}  // namespace nalo
