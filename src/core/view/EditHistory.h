// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the user did to the entries of the main window's view, step by step, so that each step can be undone
// and done again: the entries of the view before and after it, and the entries it put into other tables.
// A step brings the view and those tables from one state to the other; the view writes what it changed as
// it writes any change.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"
#include "core/view/EntryTransfer.h"
#include "core/view/EntryView.h"

namespace nalo {

// What a step did, which names it in the menu.
enum class EditKind { Add, Edit, Delete, Swap, Merge, Move, Copy, Paste, Cut, ImportItem };

// One entry of the view before and after a step; none where it was not in the view.
struct ViewEntryChange {
  std::optional<Entry> Before;
  std::optional<Entry> After;
};

class EditStep {
 public:
  EditKind Kind = EditKind::Edit;
  // The first expression of language 1 of the entry that the step is about, as the entry stores it.
  std::string Word;
  // In the order in which the step made them.
  std::vector<ViewEntryChange> ViewChanges;
  std::vector<TableChange> TableChanges;

  // Take back the step, or make it again. Entries of other tables go first where they are added and last
  // where they are removed, so that a failure leaves an entry in two places rather than in none; a table view
  // that an entry joins or leaves that way is written at once, before the entry leaves the other table. A
  // failure stops the step where it is. touched is the entry of the view that the step left changed, if any.
  ViewOutcome Undo(EntryView& view, LanguageRegistry& reg, const Entry*& touched) const;
  ViewOutcome Redo(EntryView& view, LanguageRegistry& reg, const Entry*& touched) const;
};

// The steps of the view as it is open now: the last kMaxSteps that can be undone, and those undone since the
// last new step, which can be done again.
class EditHistory {
 public:
  static constexpr std::size_t kMaxSteps = 100;

  void Record(EditStep step);
  void Clear();
  [[nodiscard]] const EditStep* NextUndo() const { return done_.empty() ? nullptr : &done_.back(); }
  [[nodiscard]] const EditStep* NextRedo() const { return undone_.empty() ? nullptr : &undone_.back(); }
  // The step that is undone or done again; it moves to the other list when that worked, and is dropped when it
  // failed (what it would undo is no longer as it left it).
  ViewOutcome Undo(EntryView& view, LanguageRegistry& reg, const Entry*& touched);
  ViewOutcome Redo(EntryView& view, LanguageRegistry& reg, const Entry*& touched);

 private:
  std::deque<EditStep> done_;
  std::deque<EditStep> undone_;
};

}  // namespace nalo
