// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first-run choice of the interface language: one line per interface-language file, named in its own
// language.

#include <QWidget>
#include <string>
#include <vector>

#include "gui/dialogs/DialogBase.h"

class QListWidget;
class QPushButton;

namespace nalo {

class ProgramState;

class FirstRunDialog : public DialogBase {
  Q_OBJECT

 public:
  explicit FirstRunDialog(ProgramState& state, QWidget* parent = nullptr);

  // The file name of the selected line, or kDefaultInterfaceFile when no line is selected.
  std::string ChosenFile() const;

  QListWidget* LanguageList;
  QPushButton* OkButton;

 private:
  void FillWidgets();
  void FollowLanguageChoice();
  void ConfirmChoice();

  ProgramState& state_;
  std::vector<std::string> files_;  // the file name of each line, in line order
};

// Runs the first-run dialog and answers the chosen interface-language file name (a name in lang/), or
// kDefaultInterfaceFile when no line was selected, however the dialog was closed.
std::string SelectFirstUILang(ProgramState& state, QWidget* parent = nullptr);

}  // namespace nalo
