// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's dialogs answered from scripts, so that a test acts as the user.

#include <QPrinter>
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Entry.h"
#include "core/data/EntrySource.h"
#include "core/data/LanguageRegistry.h"
#include "core/view/EntryView.h"
#include "gui/main/MainDialogs.h"
#include "gui/tables/ImportTableDialog.h"

namespace nalo::test {

// Answers the main window's dialogs from queues; an empty queue cancels.
class ScriptedDialogs : public MainDialogs {
 public:
  std::string FirstUILang() override {
    ++FirstRuns;
    return FirstFile;
  }
  bool SelectLanguagePair(Language*& language1, Language*& language2, bool& editLanguages) override {
    ++PairDialogs;
    editLanguages = ChooseEditLanguages;
    ChooseEditLanguages = false;
    if (!Pair1 || editLanguages) return false;
    language1 = Pair1;
    language2 = Pair2;
    return true;
  }
  bool SelectTableFile(std::string& name) override {
    Preselected.push_back(name);
    if (Tables.empty()) return false;
    name = Tables.front();
    Tables.pop_front();
    return true;
  }
  bool RunEntryEditor(Entry& entry) override {
    if (!Edit) return false;
    Edit(entry);
    return true;
  }

  bool FindIDDialog(std::int32_t& id1, std::int32_t& id2, std::int32_t& id3) override {
    if (FindID.empty()) return false;
    id1 = FindID[0];
    id2 = FindID[1];
    id3 = FindID[2];
    return true;
  }

  void FindEntries(SearchTarget& target) override {
    if (Find) Find(target);
  }

  bool ColumnSize(int clientWidth, int& width1, int& width2) override {
    ColumnClientWidth = clientWidth;
    if (ColumnWidths.empty()) return false;
    width1 = ColumnWidths[0];
    width2 = ColumnWidths[1];
    return true;
  }
  bool EditLanguages() override { return EditLanguagesAnswer && EditLanguagesAnswer(); }
  bool TestSettings(EntrySource& working, const ViewSource& view) override {
    TestViews.push_back(view);
    WorkingKinds.push_back(working.Kind);
    return Proceed;
  }
  void RunTest() override {
    if (DuringTest) DuringTest();
  }
  bool ShowSettings(EntrySource&, const ViewSource& view) override {
    ShowViews.push_back(view);
    return static_cast<bool>(DuringShow);
  }
  void RunShow() override { DuringShow(); }

  bool ChoosePrinter(QPrinter& printer) override {
    OfferedPdfFiles.push_back(printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString());
    if (PrintTo.empty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(PrintTo.string()));
    return true;
  }
  void SetUpPrinter(QPrinter&) override { ++PrinterSetups; }
  void EditPrintSettings() override { ++PrintSettingsRuns; }
  void ShowStatistics() override { ++StatisticsRuns; }
  bool EditReviewSettings() override { return ReviewSettingsAnswer && ReviewSettingsAnswer(); }
  void ImportTable(const ExchangeImport& import, const ImportRun& run) override {
    if (Import) return Import(import, run);
    // Each set of names in turn, as a user trying again would; none left: Cancel.
    while (!ImportNames.empty()) {
      const std::array<std::string, 3> names = ImportNames.front();
      ImportNames.pop_front();
      if (run(names[0], names[1], names[2])) return;
    }
  }
  std::optional<std::string> ImportFromFile() override {
    if (!DuringImport) return std::nullopt;
    return DuringImport();
  }
  void ExportToFile(const std::vector<Entry>& entries, std::filesystem::path& start) override {
    Exported.push_back(entries);
    ExportStarts.push_back(start);
  }
  std::optional<BackupChoice> RestoreFromBackup(const std::string& tableName) override {
    RestoreOffered.push_back(tableName);
    if (!Restore) return std::nullopt;
    return Restore(tableName);
  }

  int FirstRuns = 0;
  int PairDialogs = 0;
  // The next pair dialog is left for the language editor.
  bool ChooseEditLanguages = false;
  // The PDF file that the print dialog chooses; empty: Cancel.
  std::filesystem::path PrintTo;
  // The PDF file that each print dialog offered (empty: none, or a printer that prints on paper).
  std::vector<QString> OfferedPdfFiles;
  int PrinterSetups = 0;
  int PrintSettingsRuns = 0;
  int StatisticsRuns = 0;
  // Acts as the user of the review settings; answers whether OK closed them. None: Cancel.
  std::function<bool()> ReviewSettingsAnswer;
  std::vector<std::int32_t> FindID;
  std::vector<int> ColumnWidths;
  int ColumnClientWidth = -1;
  // Acts as the user in the language editor; answers whether it was closed with OK. None: Cancel.
  std::function<bool()> EditLanguagesAnswer;
  std::string FirstFile = "en.txt";
  Language* Pair1 = nullptr;
  Language* Pair2 = nullptr;
  std::deque<std::string> Tables;
  std::vector<std::string> Preselected;
  std::function<void(Entry&)> Edit;
  std::vector<ViewSource> TestViews;
  std::vector<std::uint8_t> WorkingKinds;
  bool Proceed = false;
  std::function<void()> DuringTest;  // acts as the test; none: Abort in the settings
  std::vector<ViewSource> ShowViews;
  std::function<void()> DuringShow;  // acts as the show; none: Abort in the settings
  // Acts as the user of Find.
  std::function<void(SearchTarget&)> Find;
  // The names typed in the import dialog: language 1, language 2, table.
  std::deque<std::array<std::string, 3>> ImportNames;
  // Acts as the user of the import dialog in place of ImportNames.
  std::function<void(const ExchangeImport&, const ImportRun&)> Import;
  // Acts as the import from a file and answers the new table's name; none: Cancel.
  std::function<std::optional<std::string>()> DuringImport;
  std::vector<std::vector<Entry>> Exported;
  std::vector<std::filesystem::path> ExportStarts;
  std::vector<std::string> RestoreOffered;
  // Acts as the user of Restore from backup; none: Cancel.
  std::function<std::optional<BackupChoice>(const std::string& tableName)> Restore;
};

}  // namespace nalo::test
