// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Item menu's commands: adding, editing, deleting and swapping entries, merging one into another, moving and
// copying them to other tables, the clipboard and item files, and Find and Find by ID, whose hits fill the list.

#include <QString>
#include <filesystem>
#include <string>

#include "core/view/EntryEditing.h"
#include "core/view/EntryTransfer.h"
#include "gui/main/CommandGroup.h"
#include "gui/search/SearchTarget.h"

namespace nalo {

class EntryCommands : public CommandGroup, private SearchTarget {
 public:
  explicit EntryCommands(MainWindow& window);

  void AddEntry();
  void DeleteEntry();
  void EditEntry();
  void SwapLanguages();
  void StartMerge();
  void AbortMerge();
  // While an entry waits to be merged: the question whether to merge it into the entry the user selected.
  void RunMergeCheck();
  void OpenEntryTable();
  void MoveEntry();
  void CopyEntry();
  void CutItem();
  void CopyItem();
  void PasteItem();
  void ExportItem();
  void ImportItem();
  void Find();
  void FindById();
  void Undo();
  void Redo();
  // The undo and redo items name the steps that they would take, and are enabled while there are any.
  void UpdateUndoItems();

 private:
  // After a paste or an import: the messages, or the new entry selected and in sight.
  void ShowAddedItem(const AddedItem& item);
  // After an undo or a redo: the messages, and the entry it changed selected and in sight.
  void ShowUndoneStep(const UndoneStep& step);
  // "Undo delete of 'house'": the menu text of a step, or of no step.
  QString StepItemText(const EditStep* step, TextId withStep, TextId without) const;
  QString ItemFileFilter() const;
  // The merge question, naming both entries by their expressions.
  QString MergeQuestion(const Entry& marked, const Entry& selected) const;
  bool EmptyForHits() override;
  void AddHit(const Entry& entry) override;
  int HitCount() const override;
  void ShowHits() override;

  EntryTransfer transfer_;
  EntryEditing editing_;
  // Where the item file dialogs start: the user's home, then the folder of the item file last chosen.
  std::filesystem::path itemFolder_;
  // The table last chosen for Move or Copy, offered first again while it is not the entry's own.
  std::string lastTarget_;
};

}  // namespace nalo
