#pragma once
// The Table menu's commands: opening, making, renaming and erasing tables, the pair's lists and entry-list files,
// exchange files and the files of other programs, and printing. The menu's Show and Test are training commands.

#include <filesystem>
#include <string>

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

 private:
  bool AskTableName(TextId caption, TextId prompt, std::string& name);
  // Offers the table's name for a PDF file, in the folder of the PDF file last written.
  void ProposePdfName(QPrinter& printer) const;

  // Where the exchange file dialogs start: the user's home, then the folder of the exchange file last chosen.
  std::filesystem::path exchangeFolder_;
  // Where the export to other programs' files starts: the user's home, then the folder of the file last chosen.
  std::filesystem::path exportFolder_;
};

}  // namespace nalo
