// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Table menu's commands: opening, making, renaming and erasing tables, the pair's lists and entry-list files,
// exchange files and the files of other programs, and printing. The menu's Show and Test are training commands.

#include <filesystem>
#include <string>

#include <QString>

#include "core/interface/TextId.h"
#include "gui/main/CommandGroup.h"

class QPrinter;

namespace nalo {

class TableCommands : public CommandGroup {
 public:
  explicit TableCommands(MainWindow& window);

  void OpenTable();
  void CloseView();
  void NewTable();
  void RenameTable();
  void EraseTable();
  void OpenLastWrong();
  void OpenLeaflet();
  void SaveEntryList();
  void OpenEntryList();
  void ExportTable();
  void ImportTable();
  void ExportToFile();
  void ImportFromFile();
  void Print();
  void RestoreFromBackup();
  // A table that could be read only in part: how much of it, and the offer to open that as a new table.
  void OfferRescue(const std::filesystem::path& damaged);

 private:
  bool AskTableName(TextId caption, TextId prompt, std::string& name, const QString& proposed = {});
  // Offers the table's name for a PDF file, in the folder of the PDF file last written.
  void ProposePdfName(QPrinter& printer) const;

  // Where the exchange file dialogs start: the user's home, then the folder of the exchange file last chosen.
  std::filesystem::path exchangeFolder_;
  // Where the export to other programs' files starts: the user's home, then the folder of the file last chosen.
  std::filesystem::path exportFolder_;
  // The file name of the table last erased, which Restore from backup offers first while no table is open.
  std::string erasedName_;
};

}  // namespace nalo
