// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Item menu's changes to the entries of the main window's view, each kept as a step of the view's
// history, and their undo and redo. The window asks the user and shows what comes back; every change of an
// entry that can be undone goes through here.

#include <functional>
#include <string>
#include <string_view>

#include "core/data/LanguageRegistry.h"
#include "core/view/EditHistory.h"
#include "core/view/EntryTransfer.h"
#include "core/view/EntryView.h"

namespace nalo {

// What undo or redo did: the outcome, and the entry of the view to select afterwards (none when the step left
// none changed in the view).
struct UndoneStep {
  ViewOutcome Outcome;
  const Entry* Touched = nullptr;
};

class EntryEditing {
 public:
  EntryEditing(EntryView& view, EntryTransfer& transfer, LanguageRegistry& languages)
      : view_(view), transfer_(transfer), languages_(languages) {}

  // A new entry that edit fills; it joins the view only when edit answers true, so that no write of the view
  // meanwhile takes a half-made one. None when the view can't take entries or edit answered false.
  Entry* Add(const std::function<bool(Entry&)>& edit);
  // edit changes the entry in place; answers whether it did.
  bool Edit(Entry* entry, const std::function<bool(Entry&)>& edit);
  void Swap(Entry* entry);
  // Delete, and Cut once its item text is on the clipboard.
  ViewOutcome Delete(const Entry* entry, EditKind kind = EditKind::Delete);
  ViewOutcome CopyToTable(const Entry* entry, const std::string& tableName, bool move);
  // The merge that EntryTransfer::MergeInto does on the user's answer.
  ViewOutcome MergeInto(Entry* target, bool yes);
  AddedItem PasteText(std::string_view utf8);
  AddedItem ImportItemFile(const std::filesystem::path& path);

  // The steps that undo and redo would take, or none; a view opened since the step was made has none.
  const EditStep* NextUndo();
  const EditStep* NextRedo();
  UndoneStep Undo();
  UndoneStep Redo();

 private:
  // The history of the view as it is open now.
  EditHistory& History();
  void Record(EditKind kind, const Entry& about, std::vector<ViewEntryChange> changes,
              std::vector<TableChange> tables = {});
  AddedItem RecordAdded(AddedItem item, EditKind kind);

  EntryView& view_;
  EntryTransfer& transfer_;
  LanguageRegistry& languages_;
  EditHistory history_;
  std::uint64_t historyClosings_ = 0;
};

}  // namespace nalo
