// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The import of an exchange file: under which of the user's languages its two languages are stored (or which
// new languages are made from them), and the name of the new table.

#include <functional>
#include <string>

#include "gui/dialogs/DialogBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nalo {

class ExchangeImport;
class MessageService;
class ProgramState;

// Imports the read file under the names the user confirmed (each made safe); answers whether the dialog may
// close: the import was done, or it can't be tried again. It reports its own refusals.
using ImportRun =
    std::function<bool(const std::string& language1, const std::string& language2, const std::string& table)>;

class ImportTableDialog : public DialogBase {
  Q_OBJECT

 public:
  ImportTableDialog(ProgramState& state, MessageService& messages, const ExchangeImport& import, ImportRun run,
                    QWidget* parent = nullptr);

  QLabel* InstructionLabel;
  QLabel* Language1Label;
  QLabel* Language2Label;
  // The languages' names as the file stores them.
  QLabel* Found1Label;
  QLabel* Found2Label;
  QLabel* ChoiceTitleLabel;
  QComboBox* Language1Combo;
  QComboBox* Language2Combo;
  QLabel* TableNameLabel;
  QLineEdit* TableNameEdit;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* HelpButton;

 private:
  void FillWidgets(const ExchangeImport& import);
  void RunImport();
  void ShowHelp();
  // The field's text in Windows-1252, made safe and shown so; none after telling which character can't be taken.
  std::optional<std::string> SafeText(QComboBox* combo);
  std::optional<std::string> SafeText(QLineEdit* edit);
  // Asks whether a language of that name, which doesn't exist yet, is to be created.
  bool ConfirmNewLanguage(const std::string& name);

  ProgramState& state_;
  MessageService& messages_;
  ImportRun run_;
};

// The dialog on the read file, until run lets it close or the user cancels.
void RunImportTable(ProgramState& state, const ExchangeImport& import, const ImportRun& run, QWidget* parent,
                    MessageService* messages = nullptr);

}  // namespace nalo
