// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/MainDialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

#include "gui/entries/CharacterMap.h"
#include "gui/entries/ColumnWidthsDialog.h"
#include "gui/entries/EntryEditor.h"
#include "gui/entries/FindByIdDialog.h"
#include "gui/languages/LanguageEditor.h"
#include "gui/languages/LanguagePairDialog.h"
#include "gui/main/FirstRunDialog.h"
#include "gui/printing/PrintSettingsDialog.h"
#include "gui/review/ReviewSettingsDialog.h"
#include "gui/review/StatisticsWindow.h"
#include "gui/search/FindDialog.h"
#include "gui/tables/ImportTableDialog.h"
#include "gui/tables/OtherProgramExport.h"
#include "gui/tables/OtherProgramImportDialog.h"
#include "gui/tables/TableChoiceDialog.h"
#include "gui/training/ShowSettingsDialog.h"
#include "gui/training/ShowWindow.h"
#include "gui/training/TestSettingsDialog.h"
#include "gui/training/TestWindow.h"

namespace nalo {

// Answers the main window's requests for dialogs by passing each one to a free function or, for
// printing, to a Qt dialog run here. The calls share the program state, the message service and
// the parent widget, which stays null until SetParent is called. State and messages are held by
// reference, so both must outlive this object. Results come back through the return value,
// reference arguments or the shared state.
std::string ProgramDialogs::FirstUILang() {
  return SelectFirstUILang(state_, parent_);
}

// The nalo:: prefix is needed here and wherever a member shares its name with the free function:
// without it the lookup finds the member, whose parameters don't fit the call.
bool ProgramDialogs::SelectLanguagePair(Language*& language1, Language*& language2, bool& editLanguages) {
  return nalo::SelectLanguagePair(state_, language1, language2, parent_, &messages_, &editLanguages);
}

bool ProgramDialogs::SelectTableFile(std::string& name) {
  return nalo::SelectTableFile(state_, name, parent_, &messages_);
}

std::optional<BackupChoice> ProgramDialogs::RestoreFromBackup(const std::string& tableName) {
  return ChooseBackup(state_, tableName, parent_, &messages_);
}

// The returned picker captures this object, not copies of its members, so it must not be called
// after the object is gone.
CharacterPicker ProgramDialogs::CharacterMapPicker() {
  return [this](const Language& language, char32_t atCaret, QWidget* parent) {
    // Uses the parent handed in by the caller instead of parent_, so the map belongs to the window
    // that asked for it.
    return RunCharacterMap(state_, language, parent, &messages_, atCaret);
  };
}

bool ProgramDialogs::RunEntryEditor(Entry& entry) {
  return nalo::RunEntryEditor(state_, entry, parent_, messages_, CharacterMapPicker());
}

bool ProgramDialogs::FindIDDialog(std::int32_t& id1, std::int32_t& id2, std::int32_t& id3) {
  return nalo::FindIDDialog(state_, id1, id2, id3, parent_, &messages_);
}

void ProgramDialogs::FindEntries(SearchTarget& target) {
  nalo::FindEntries(state_, target, parent_, &messages_);
}

bool ProgramDialogs::ColumnSize(int clientWidth, int& width1, int& width2) {
  return ColumnSizeDialog(state_, clientWidth, width1, width2, parent_, &messages_);
}

bool ProgramDialogs::EditLanguages() {
  return nalo::EditLanguages(state_, parent_, &messages_);
}

bool ProgramDialogs::TestSettings(EntrySource& working, const ViewSource& view) {
  return RunTestSettings(state_, working, view, parent_, &messages_);
}

void ProgramDialogs::RunTest() {
  nalo::RunTest(state_, parent_, &messages_, nullptr, CharacterMapPicker());
}

bool ProgramDialogs::ShowSettings(EntrySource& working, const ViewSource& view) {
  return RunShowSettings(state_, working, view, parent_, &messages_);
}

void ProgramDialogs::RunShow() {
  nalo::RunShow(state_, parent_, &messages_);
}

bool ProgramDialogs::ChoosePrinter(QPrinter& printer) {
  // The dialog works on the caller's printer, so the choices accepted there are in force when this
  // returns true.
  QPrintDialog dialog(&printer, parent_);
  // A print always holds the whole list.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                    QAbstractPrintDialog::PrintCollateCopies);
  // Cancelling gives false, and the caller must then not print.
  return dialog.exec() == QDialog::Accepted;
}

void ProgramDialogs::SetUpPrinter(QPrinter& printer) {
  QPageSetupDialog dialog(&printer, parent_);
  // The result is dropped because the caller has nothing to decide: OK puts the page layout into
  // the printer, Cancel leaves it as it was.
  dialog.exec();
}

void ProgramDialogs::EditPrintSettings() {
  nalo::EditPrintSettings(state_, parent_, &messages_);
}

void ProgramDialogs::ShowStatistics() {
  nalo::ShowStatistics(state_, parent_, &messages_);
}

bool ProgramDialogs::EditReviewSettings() {
  return nalo::EditReviewSettings(state_, parent_, &messages_);
}

void ProgramDialogs::ImportTable(const ExchangeImport& import, const ImportRun& run) {
  RunImportTable(state_, import, run, parent_, &messages_);
}

std::optional<std::string> ProgramDialogs::ImportFromFile() {
  return nalo::ImportFromFile(state_, parent_, &messages_);
}

// The entries are only read, while start is passed on by address so that the export can update the
// caller's path.
void ProgramDialogs::ExportToFile(const std::vector<Entry>& entries, std::filesystem::path& start) {
  // It reports either outcome itself.
  static_cast<void>(nalo::ExportToFile(state_, entries, parent_, &messages_, nullptr, &start));
}

}  // namespace nalo
