// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/EntryEditing.h"

#include <utility>

namespace nalo {

// Carries out changes to view entries and records each as a step holding copies of the entries
// before and after, so a step stays usable when the entry itself is gone. A change goes to the
// view or the transfer object first, and Record runs only once it took effect. Recording, undo and
// redo all reach the history through this accessor, which empties it when the view's closings
// count has moved on, so steps of an earlier view are never applied to the present one.
EditHistory& EntryEditing::History() {
  if (view_.Closings() != historyClosings_) {
    history_.Clear();
    historyClosings_ = view_.Closings();
  }
  return history_;
}

void EntryEditing::Record(EditKind kind, const Entry& about, std::vector<ViewEntryChange> changes,
                          std::vector<TableChange> tables) {
  EditStep step;
  step.Kind = kind;
  step.Word = about.Expression1(0);
  step.ViewChanges = std::move(changes);
  step.TableChanges = std::move(tables);
  History().Record(std::move(step));
}

// The step has no Before, which makes undo delete the entry and redo put the After copy back.
Entry* EntryEditing::Add(const std::function<bool(Entry&)>& edit) {
  if (!view_.CanCreateEntries()) return nullptr;
  Entry made = view_.NewEntry();
  if (!edit(made)) return nullptr;
  Entry* entry = view_.AddViewEntry(std::move(made));
  if (entry) Record(EditKind::Add, *entry, {{std::nullopt, *entry}});
  return entry;
}

// True means that edit accepted, even if nothing differs; the view is told in either case, but a
// step is kept only for a real difference. When edit answers false, the entry is not restored from
// the copy here.
bool EntryEditing::Edit(Entry* entry, const std::function<bool(Entry&)>& edit) {
  Entry before = *entry;
  if (!edit(*entry)) return false;
  view_.EntryEdited(entry);
  // The editor closed with OK on an unchanged entry: there is nothing to undo.
  if (!SameStoredEntry(before, *entry)) Record(EditKind::Edit, *entry, {{std::move(before), *entry}});
  return true;
}

void EntryEditing::Swap(Entry* entry) {
  Entry before = *entry;
  view_.SwapEntryLanguages(entry);
  Record(EditKind::Swap, before, {{std::move(before), *entry}});
}

// The entry is copied first because the pointer may not outlive the deletion. A failed deletion
// records nothing.
ViewOutcome EntryEditing::Delete(const Entry* entry, EditKind kind) {
  Entry before = *entry;
  ViewOutcome outcome = view_.DeleteEntry(entry);
  if (outcome.Ok) Record(kind, before, {{before, std::nullopt}});
  return outcome;
}

// Whether a move took the entry out is judged by the view's size, not by the outcome. Going from
// 10 entries to 9 records a view change and a table change; staying at 10 records no step, even if
// the other table was written. A copy records the table change alone.
ViewOutcome EntryEditing::CopyToTable(const Entry* entry, const std::string& tableName, bool move) {
  Entry before = *entry;
  const std::size_t viewCount = view_.ViewEntries.size();
  TableChange written;
  ViewOutcome outcome = transfer_.CopyToTable(entry, tableName, move, &written);
  // A moved entry that left the view is a step also when the view's table could not be written at once: that
  // write is tried again as any change's.
  const bool left = view_.ViewEntries.size() < viewCount;
  if (written.Table.empty() || (move && !left)) return outcome;
  std::vector<ViewEntryChange> changes;
  if (move) changes.push_back({before, std::nullopt});
  Record(move ? EditKind::Move : EditKind::Copy, before, std::move(changes), {std::move(written)});
  return outcome;
}

// Without a yes, or without two different entries, the call is passed on and no step is kept.
// Otherwise both entries are copied beforehand, since the merge removes one and alters the other.
// Undo walks the changes backwards: the target gets its old state first, then the source returns.
ViewOutcome EntryEditing::MergeInto(Entry* target, bool yes) {
  const Entry* source = view_.MergeSource;
  if (!yes || !source || !target || source == target) return transfer_.MergeInto(target, yes);
  Entry merged = *source;
  Entry before = *target;
  const std::size_t viewCount = view_.ViewEntries.size();
  ViewOutcome outcome = transfer_.MergeInto(target, yes);
  // Merged once the source left the view, also when the target's file could not be written at once.
  if (view_.ViewEntries.size() < viewCount)
    Record(EditKind::Merge, merged, {{merged, std::nullopt}, {std::move(before), *target}});
  return outcome;
}

// An item that added no entry passes through unrecorded.
AddedItem EntryEditing::RecordAdded(AddedItem item, EditKind kind) {
  if (item.Added) Record(kind, *item.Added, {{std::nullopt, *item.Added}});
  return item;
}

AddedItem EntryEditing::PasteText(std::string_view utf8) {
  return RecordAdded(transfer_.PasteText(utf8), EditKind::Paste);
}

AddedItem EntryEditing::ImportItemFile(const std::filesystem::path& path) {
  return RecordAdded(transfer_.ImportItemFile(path), EditKind::ImportItem);
}

const EditStep* EntryEditing::NextUndo() {
  return History().NextUndo();
}

const EditStep* EntryEditing::NextRedo() {
  return History().NextRedo();
}

// With no step left, Touched stays null and the outcome is a default one.
UndoneStep EntryEditing::Undo() {
  UndoneStep undone;
  undone.Outcome = History().Undo(view_, languages_, undone.Touched);
  return undone;
}

UndoneStep EntryEditing::Redo() {
  UndoneStep undone;
  undone.Outcome = History().Redo(view_, languages_, undone.Touched);
  return undone;
}

}  // namespace nalo
