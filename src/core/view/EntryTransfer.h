// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Entries leaving and joining the main window's view: as item text (the clipboard and item files), into
// another table of the pair, and merged into one another. It decides what is refused and in which order files
// are written, so that a failure loses no entry; the window only asks the user and shows the messages.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/Random.h"
#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"
#include "core/view/EntryView.h"

namespace nalo {

// More is not read of the clipboard or an item file: an item text of this size already holds far more
// than any entry that a person typed.
inline constexpr std::size_t kItemTextLimit = std::size_t{1} << 20;

// What a paste or an import did: the entry it added to the view, or none with the reason in Outcome.
struct AddedItem {
  ViewOutcome Outcome;
  const Entry* Added = nullptr;
};

// An entry that went into a table file other than the view's own.
struct TableChange {
  std::filesystem::path Table;
  Entry Added;
};

// What the window does when the selection names a row while an entry waits to be merged.
enum class MergeStep {
  None,     // nothing waits, or no row is selected
  Ended,    // the same entry was selected: merge mode ends without a question
  AskUser,  // the question whether to merge into the selected entry
};

class EntryTransfer {
 public:
  EntryTransfer(EntryView& view, LanguageRegistry& languages, RandomSource& random)
      : view_(view), languages_(languages), random_(random) {}

  // The item text of entry, language 1 of the pair first: UTF-8, every line ended by CR LF.
  [[nodiscard]] std::string ItemTextOf(const Entry& entry) const;

  // Paste of a text as the clipboard holds it (UTF-8): a new entry of the view with a fresh identifier. A text
  // that is not an item text, or an item with a character that a side's language can't hold, adds nothing and
  // says so; so does a view that can't take entries.
  AddedItem PasteText(std::string_view utf8);
  // Import of an item file (UTF-8, or the 8-bit text of an older one), of which at most kItemTextLimit bytes
  // are read.
  AddedItem ImportItemFile(const std::filesystem::path& path);
  // Export of entry's item text into a file; a file that can't be written is reported with its path.
  [[nodiscard]] ViewOutcome ExportItemFile(const Entry& entry, const std::filesystem::path& path) const;

  // Move to table and Copy to table: entry into the pair's table of that file name. The table the entry comes
  // from is refused (in a table view the view's own, in a mixed view the entry's own file): the view's later
  // write would undo the copy. The target is written first; a move then removes the entry from the view (in a
  // mixed view from its file at once), so a failure leaves the entry at least where it was. A copy gets a new
  // identifier, a moved entry keeps its own. written, when given, tells what the target gained.
  ViewOutcome CopyToTable(const Entry* entry, const std::string& tableName, bool move, TableChange* written = nullptr);
  // The table that the table dialog of Move and Copy offers first for entry: preferred (the one chosen last)
  // unless it is the entry's own or gone, else the first other table of the pair in the dialog's order; empty
  // when there is none.
  std::string TargetTableFor(const Entry* entry, const std::string& preferred) const;

  // Open its table: the whole table of an entry of a mixed view replaces the view.
  ViewOutcome OpenOwnTable(const Entry* entry);

  // Merge: entry waits to be merged into the next entry that the user selects.
  void StartMerge(const Entry* entry) { view_.MergeSource = entry; }
  void AbortMerge() { view_.MergeSource = nullptr; }
  // The merge check for the row the user selected (selected: its entry, or none). Merge mode ends when
  // the same entry, or another copy of it with the same identifier, is selected; merging them would erase both.
  MergeStep CheckMerge(const Entry* selected);
  // After the question: on yes the waiting entry's lines are appended to target's, and the waiting entry is
  // removed (in a mixed view from its file at once, before target changes: when that fails nothing is
  // merged; target's file is then written at once too). Merge mode ends either way.
  ViewOutcome MergeInto(Entry* target, bool yes);

 private:
  // A new entry of the view (which takes entries) from an item text (ItemTextFormOf tells its form).
  AddedItem AddItem(std::string_view text);

  EntryView& view_;
  LanguageRegistry& languages_;
  RandomSource& random_;
};

}  // namespace nalo
