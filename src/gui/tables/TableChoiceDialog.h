// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Choosing one table file of the current pair by name.

#include <QWidget>
#include <string>
#include <vector>

#include "gui/dialogs/DialogBase.h"

class QPushButton;

namespace nalo {

class MessageService;
class ProgramState;
class IconListWidget;

class TableChoiceDialog : public DialogBase {
  Q_OBJECT

 public:
  TableChoiceDialog(ProgramState& state, MessageService& messages, QWidget* parent = nullptr);

  // Selects the item equal to name without regard to case; none when it isn't listed.
  void SelectName(const std::string& name);
  // The selected table name (Windows-1252), or empty.
  std::string SelectedName() const;

  IconListWidget* TableList;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* HelpButton;

 private:
  void FillWidgets();
  void FollowSelection();
  void ConfirmChoice();
  void ShowHelp();
  void UpdateOkButton();

  ProgramState& state_;
  MessageService& messages_;
  std::vector<std::string> names_;  // the names of TableList's items, in item order
};

// Opens the dialog with name preselected. On OK replaces name with the chosen table name (Windows-1252) and
// answers true; on Cancel leaves it alone. Messages go to the given service, or to the program's message
// dialogs.
bool SelectTableFile(ProgramState& state, std::string& name, QWidget* parent, MessageService* messages = nullptr);

}  // namespace nalo
