// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogs that the main window's commands open, behind one interface, so that a test can answer them in
// place of a person.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/tables/RestoreBackupDialog.h"

class QPrinter;
class QWidget;

namespace nalo {

class MessageService;
class ProgramState;
class Entry;
class ExchangeImport;
class EntrySource;
class Language;
struct ViewSource;
class SearchTarget;

class MainDialogs {
 public:
  virtual ~MainDialogs() = default;
  // The first-run choice of the interface-language file.
  virtual std::string FirstUILang() = 0;
  // True when the user confirmed a pair; both languages are then set. editLanguages tells whether the user
  // left the dialog for the language editor instead (it offers that while no language is defined).
  virtual bool SelectLanguagePair(Language*& language1, Language*& language2, bool& editLanguages) = 0;
  // True when the user chose a table; name is then its file name.
  virtual bool SelectTableFile(std::string& name) = 0;
  // True when the entry was edited and closed with OK; the entry is then changed.
  virtual bool RunEntryEditor(Entry& entry) = 0;
  // True when an identifier was confirmed; the three parts are then replaced.
  virtual bool FindIDDialog(std::int32_t& id1, std::int32_t& id2, std::int32_t& id3) = 0;
  // Find, which leaves its hits in target; it stays open until the user closes it.
  virtual void FindEntries(SearchTarget& target) = 0;
  // The column widths of the entry list, shown in a dialog of the given client width; true on OK with both
  // widths replaced.
  virtual bool ColumnSize(int clientWidth, int& width1, int& width2) = 0;
  // The language editor; true when closed with OK.
  virtual bool EditLanguages() = 0;
  // The test settings on the working source; true when the user chose Proceed, and the pair's test profile
  // then holds the settings. view tells which entries a command of the Table menu starts from.
  virtual bool TestSettings(EntrySource& working, const ViewSource& view) = 0;
  // The test of the pair's test profile, whose entry source is counted and open.
  virtual void RunTest() = 0;
  // The show settings on the working source, like the test settings; the pair's show profile then holds them.
  virtual bool ShowSettings(EntrySource& working, const ViewSource& view) = 0;
  // The show of the pair's show profile, whose entry source is counted and open.
  virtual void RunShow() = 0;
  // The system's print dialog for printer; true when the user chose to print.
  virtual bool ChoosePrinter(QPrinter& printer) = 0;
  // The system's page set-up dialog for printer.
  virtual void SetUpPrinter(QPrinter& printer) = 0;
  // The print settings dialog.
  virtual void EditPrintSettings() = 0;
  // The statistics of the current pair's reviews.
  virtual void ShowStatistics() = 0;
  // The review settings dialog; true when closed with OK.
  virtual bool EditReviewSettings() = 0;
  // The import dialog on a read exchange file. run imports under the names that the user confirmed and answers
  // whether the dialog may close.
  virtual void ImportTable(const ExchangeImport& import,
                           const std::function<bool(const std::string& language1, const std::string& language2,
                                                    const std::string& table)>& run) = 0;
  // Import from file: a vocabulary file of another program chosen, read and made a new table of the pair.
  // Answers the new table's file name (Windows-1252), or nothing when no table was created.
  virtual std::optional<std::string> ImportFromFile() = 0;
  // Export to file: the entries written into a vocabulary file of another program that the user names.
  // start: as the export's own (a folder, or a file in it offered as the name), then the folder chosen.
  virtual void ExportToFile(const std::vector<Entry>& entries, std::filesystem::path& start) = 0;
  // Restore from backup: the backup of a table of the pair that the user chose, tableName first; nothing when
  // the user cancelled or the pair has no backups of tables.
  virtual std::optional<BackupChoice> RestoreFromBackup(const std::string& tableName) = 0;
};

// The program's real dialogs.
class ProgramDialogs : public MainDialogs {
 public:
  ProgramDialogs(ProgramState& state, MessageService& messages) : state_(state), messages_(messages) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::string FirstUILang() override;
  bool SelectLanguagePair(Language*& language1, Language*& language2, bool& editLanguages) override;
  bool SelectTableFile(std::string& name) override;
  bool RunEntryEditor(Entry& entry) override;
  bool FindIDDialog(std::int32_t& id1, std::int32_t& id2, std::int32_t& id3) override;
  void FindEntries(SearchTarget& target) override;
  bool ColumnSize(int clientWidth, int& width1, int& width2) override;
  bool EditLanguages() override;
  bool TestSettings(EntrySource& working, const ViewSource& view) override;
  void RunTest() override;
  bool ShowSettings(EntrySource& working, const ViewSource& view) override;
  void RunShow() override;
  bool ChoosePrinter(QPrinter& printer) override;
  void SetUpPrinter(QPrinter& printer) override;
  void EditPrintSettings() override;
  void ShowStatistics() override;
  bool EditReviewSettings() override;
  void ImportTable(const ExchangeImport& import,
                   const std::function<bool(const std::string& language1, const std::string& language2,
                                            const std::string& table)>& run) override;
  std::optional<std::string> ImportFromFile() override;
  void ExportToFile(const std::vector<Entry>& entries, std::filesystem::path& start) override;
  std::optional<BackupChoice> RestoreFromBackup(const std::string& tableName) override;

 private:
  // The character map of a language, for the fields that offer it.
  std::function<char32_t(const Language& language, char32_t atCaret, QWidget* parent)> CharacterMapPicker();

  ProgramState& state_;
  MessageService& messages_;
  QWidget* parent_ = nullptr;
};

}  // namespace nalo
