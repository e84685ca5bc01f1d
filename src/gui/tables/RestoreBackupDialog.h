// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Restoring a table of the current pair from one of its backups: the table chosen by name (also one that was
// erased), its backups newest first with their dates and entry counts, and a preview of the chosen one's
// entries in the languages' fonts.

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "core/backup/BackupStore.h"
#include "gui/dialogs/DialogBase.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace nalo {

class MessageService;
class ProgramState;

// The backup that the user chose, and the new table's name (Windows-1252) when it is restored as a new table.
struct BackupChoice {
  Backup Copy;
  std::optional<std::string> NewName;
};

class RestoreBackupDialog : public DialogBase {
  Q_OBJECT

 public:
  // Lists the backed-up tables of the current pair, tableName (a file name) chosen when it has backups.
  RestoreBackupDialog(ProgramState& state, MessageService& messages, const std::string& tableName,
                      QWidget* parent = nullptr);

  // The choice once the dialog was closed by one of the restore buttons.
  const std::optional<BackupChoice>& Choice() const { return choice_; }

  QComboBox* TableCombo;
  QListWidget* BackupList;
  QTreeWidget* Preview;
  QPushButton* RestoreButton;
  QPushButton* RestoreAsButton;
  QPushButton* CancelButton;

 private:
  void FillWidgets(const std::string& tableName);
  void ListBackups();
  void ShowPreview();
  // Restore: the table itself, after the question when a file of its name would be replaced.
  void RestoreAsTable();
  void RestoreAsNewTable();
  const Backup* SelectedBackup() const;

  ProgramState& state_;
  MessageService& messages_;
  std::vector<std::string> names_;  // TableCombo's items, in item order
  std::vector<Backup> backups_;     // BackupList's items, in item order
  std::optional<BackupChoice> choice_;
};

// Opens the dialog on the pair's tables with backups, tableName chosen; says so and answers nothing when there
// are none. Messages go to the given service, or to the program's message dialogs.
std::optional<BackupChoice> ChooseBackup(ProgramState& state, const std::string& tableName, QWidget* parent,
                                         MessageService* messages = nullptr);

}  // namespace nalo
