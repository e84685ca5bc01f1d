// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/EditHistory.h"

#include <functional>

#include "core/view/TableFileEdits.h"

namespace nalo {
namespace fs = std::filesystem;

namespace {

// The entry of the view that stands for state: the same identifier from the same file.
Entry* FindInView(const EntryView& view, const Entry& state) {
  for (Entry* entry : view.ViewEntries)
    if (entry->SameID(state) && entry->FilePath == state.FilePath) return entry;
  return nullptr;
}

ViewOutcome Busy(const fs::path& path) {
  ViewOutcome outcome;
  outcome.Fail(ViewMessage::WritersBusy(path));
  return outcome;
}

// An entry of a table view joins the view's table when the view is written. An entry of a mixed view goes back
// into its own file at once, as its removal went out of it at once.
ViewOutcome PutIntoView(EntryView& view, LanguageRegistry& reg, const Entry& state, const Entry*& touched) {
  if (view.MixedView && !state.FilePath.empty()) {
    const WriterLockHold hold(view.Writers());
    if (!hold) return Busy(state.FilePath);
    ViewOutcome outcome = AddToTableFile(reg, state.FilePath, state);
    if (!outcome.Ok) return outcome;
    Entry* added = view.ViewEntries.Append(state);
    added->Modified = false;
    view.RefreshEntryRows(added);
    touched = added;
    return outcome;
  }
  Entry* added = view.ViewEntries.Append(state);
  view.EntryEdited(added);
  touched = added;
  return {};
}

// Brings one entry of the view from the state from to the state to.
ViewOutcome ChangeInView(EntryView& view, LanguageRegistry& reg, const std::optional<Entry>& from,
                         const std::optional<Entry>& to, const Entry*& touched) {
  if (!from) return PutIntoView(view, reg, *to, touched);
  Entry* entry = FindInView(view, *from);
  if (!entry) {
    // The view no longer holds it (another program changed its table, or it was left out when the view was
    // written); nothing is done rather than something else.
    ViewOutcome outcome;
    outcome.Fail(ViewMessage::Information(TextId::InfoNoEntryWithId));
    return outcome;
  }
  if (!to) {
    if (touched == entry) touched = nullptr;
    return view.DeleteEntry(entry);
  }
  *entry = *to;
  view.EntryEdited(entry);
  touched = entry;
  return {};
}

ViewOutcome ChangeTable(EntryView& view, LanguageRegistry& reg, const TableChange& change, bool add) {
  const WriterLockHold hold(view.Writers());
  if (!hold) return Busy(change.Table);
  return add ? AddToTableFile(reg, change.Table, change.Added) : RemoveFromTableFile(reg, change.Table, change.Added);
}

// A step that takes an entry between files writes the view at once, as the command itself does, so that the
// entry stands in one file only: a table view that an entry joins or leaves through another table, and a mixed
// view whose merge took an entry out of its file and into another entry.
ViewOutcome WriteAtOnce(EntryView& view, const EditStep& step) {
  const bool between =
      view.MixedView ? step.Kind == EditKind::Merge : !step.TableChanges.empty() && !step.ViewChanges.empty();
  if (!between) return {};
  return view.WritePendingChanges();
}

// Takes the last step of from; it goes to the end of to when that worked.
ViewOutcome TakeStep(std::deque<EditStep>& from, std::deque<EditStep>& to,
                     const std::function<ViewOutcome(const EditStep&)>& take) {
  if (from.empty()) return {};
  EditStep step = std::move(from.back());
  from.pop_back();
  ViewOutcome outcome = take(step);
  if (outcome.Ok) to.push_back(std::move(step));
  return outcome;
}

}  // namespace

ViewOutcome EditStep::Undo(EntryView& view, LanguageRegistry& reg, const Entry*& touched) const {
  touched = nullptr;
  for (auto change = ViewChanges.rbegin(); change != ViewChanges.rend(); ++change)
    if (ViewOutcome outcome = ChangeInView(view, reg, change->After, change->Before, touched); !outcome.Ok)
      return outcome;
  if (ViewOutcome outcome = WriteAtOnce(view, *this); !outcome.Ok) return outcome;
  for (auto change = TableChanges.rbegin(); change != TableChanges.rend(); ++change)
    if (ViewOutcome outcome = ChangeTable(view, reg, *change, false); !outcome.Ok) return outcome;
  return {};
}

ViewOutcome EditStep::Redo(EntryView& view, LanguageRegistry& reg, const Entry*& touched) const {
  touched = nullptr;
  for (const TableChange& change : TableChanges)
    if (ViewOutcome outcome = ChangeTable(view, reg, change, true); !outcome.Ok) return outcome;
  for (const ViewEntryChange& change : ViewChanges)
    if (ViewOutcome outcome = ChangeInView(view, reg, change.Before, change.After, touched); !outcome.Ok)
      return outcome;
  return WriteAtOnce(view, *this);
}

void EditHistory::Record(EditStep step) {
  undone_.clear();
  done_.push_back(std::move(step));
  if (done_.size() > kMaxSteps) done_.pop_front();
}

void EditHistory::Clear() {
  done_.clear();
  undone_.clear();
}

ViewOutcome EditHistory::Undo(EntryView& view, LanguageRegistry& reg, const Entry*& touched) {
  return TakeStep(done_, undone_, [&](const EditStep& step) { return step.Undo(view, reg, touched); });
}

ViewOutcome EditHistory::Redo(EntryView& view, LanguageRegistry& reg, const Entry*& touched) {
  return TakeStep(undone_, done_, [&](const EditStep& step) { return step.Redo(view, reg, touched); });
}

}  // namespace nalo
