// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Importing another program's vocabulary file (CSV, TSV, flashcard text, KVTML) as a new table of the current
// pair: the file's format and encoding, which columns fill which part of an entry, and a preview of the first
// rows as they will arrive.

#include <QString>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "core/interchange/OtherProgramTable.h"
#include "gui/dialogs/DialogBase.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace nalo {

class FileChooser;
class InterfaceTexts;
class MessageService;
class ProgramState;

// The rows that the preview reads.
inline constexpr std::size_t kPreviewRows = 20;

class OtherProgramImportDialog : public DialogBase {
  Q_OBJECT

 public:
  // first is what the file gave when it was read with its detected settings.
  OtherProgramImportDialog(ProgramState& state, MessageService& messages, std::filesystem::path file,
                           const OtherProgramReadResult& first, QWidget* parent = nullptr);

  // How the file is read with the choices of the controls; the separator only for CSV.
  OtherProgramReadOptions ReadOptions() const;
  OtherProgramImportChoices ImportChoices() const;
  // After OK: what the import created.
  const OtherProgramImportOutcome& Outcome() const { return outcome_; }
  // After OK: the new table's file name (Windows-1252), as Open table takes it.
  const std::string& TableName() const { return tableName_; }

  QLabel* FormatLabel;
  QComboBox* FormatCombo;
  QLabel* EncodingLabel;
  QComboBox* EncodingCombo;
  QLabel* SeparatorLabel;
  QComboBox* SeparatorCombo;
  QCheckBox* HeaderCheck;
  QLabel* ColumnsLabel;
  QFrame* ColumnsBevel;
  QLabel* ExpressionsLabel;
  QLabel* DescriptionLabel;
  QLabel* Language1Label;
  QLabel* Language2Label;
  QComboBox* Expressions1Combo;
  QComboBox* Description1Combo;
  QComboBox* Expressions2Combo;
  QComboBox* Description2Combo;
  QCheckBox* AsExpressionsCheck;
  QCheckBox* ReplaceCheck;
  QLabel* NameLabel;
  QLineEdit* NameEdit;
  QLabel* PreviewLabel;
  QTableWidget* Preview;
  // Why the file can't be read with the chosen format or encoding; hidden while it can.
  QLabel* ReadErrorLabel;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* HelpButton;

 private:
  void LayOut();
  void ConnectControls();
  void FillWidgets();
  // The file's first rows read again with the controls' choices; detectSeparator lets the reader find it.
  void ReadPreview(bool detectSeparator);
  // The controls follow what was read: format, encoding, separator and the column captions.
  void ShowTableSettings();
  void FillColumnChoices();
  // The column choices in the order expressions 1, description 1, expressions 2, description 2.
  std::array<QComboBox*, 4> MappingCombos() const {
    return {Expressions1Combo, Description1Combo, Expressions2Combo, Description2Combo};
  }
  // The mapping that the column choices show.
  ColumnMapping ChosenMapping() const;
  // The entries that the first rows give under the current choices, skipped rows marked.
  void ShowPreview();
  void ReadWithChosenFormat();
  void ImportTable();
  // True when the typed name may name the new table; otherwise tells the user why.
  bool AcceptName(std::string& name);

  ProgramState& state_;
  MessageService& messages_;
  std::filesystem::path file_;
  OtherProgramTable table_;  // the first rows, as the preview shows them
  bool readable_ = false;
  bool filling_ = false;  // the controls are being set from what was read: their signals are not the user's
  OtherProgramImportOutcome outcome_;
  std::string tableName_;
};

// Why the engine can't read a file, as the user sees it: the interface text of the problem with its row or
// limit, then the path.
QString OtherProgramReadMessage(const InterfaceTexts& texts, const OtherProgramReadError& error,
                                const std::filesystem::path& path);
// What an import did: the entries imported, then the rows skipped, the characters replaced and the rows with
// one side empty, each with its row, column and cause (the first few of them), and what was left out by kind.
QString ImportSummary(const InterfaceTexts& texts, const LanguageRegistry& reg, const OtherProgramEntries& imported);

// Import from file: chooses a file, reads it, runs the dialog and reports what arrived. Answers the new table's
// file name (Windows-1252), or nothing when no table was created. Messages and file dialogs go to the given
// services, or to the program's own.
std::optional<std::string> ImportFromFile(ProgramState& state, QWidget* parent, MessageService* messages = nullptr,
                                          FileChooser* files = nullptr);

}  // namespace nalo
