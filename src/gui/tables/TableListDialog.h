// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Choosing several table files of the current pair in a check list, and keeping such choices as named file
// lists of the pair.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "gui/dialogs/DialogBase.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace nalo {

class MessageService;
class ProgramState;

class TableListDialog : public DialogBase {
  Q_OBJECT

 public:
  TableListDialog(ProgramState& state, MessageService& messages, QWidget* parent = nullptr);

  // Checks exactly the listed files named in selection (table names joined by ";", "\;" inside a name).
  void CheckSelection(const std::string& selection);
  // The checked names in list order, joined by ";".
  std::string CheckedSelection() const;

  QListWidget* TableList;
  QMenu* PopupMenu;
  QAction* SelectAllAction;
  QAction* SelectNoneAction;
  QAction* InvertSelectionAction;
  QAction* RandomSelectAction;
  QLabel* FileListLabel;
  QComboBox* FileListCombo;
  QPushButton* AddButton;
  QPushButton* DeleteButton;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* HelpButton;

 private:
  void FillWidgets();
  void FollowChecks();
  void CheckAll();
  void CheckNone();
  void InvertChecks();
  void CheckAtRandom();
  void CheckFileList(int index);
  void AddFileList();
  void DeleteFileList();
  void ShowHelp();
  void UpdateOkButton();
  // Gives every item the check that checked answers for its current one, then updates OkButton once.
  void SetEveryCheck(const std::function<bool(bool)>& checked);
  std::vector<std::string> CheckedNames() const;

  ProgramState& state_;
  MessageService& messages_;
  std::vector<std::string> names_;  // the names of TableList's items, in item order
};

// Opens the dialog with the files of selection checked. On OK replaces selection with the checked names and
// answers true; on Cancel leaves it alone. Named file lists added or deleted stay changed either way. Messages
// go to the given service, or to the program's message dialogs.
bool SelectTableFiles(ProgramState& state, std::string& selection, QWidget* parent, MessageService* messages = nullptr);

}  // namespace nalo
