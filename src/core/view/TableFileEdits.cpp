// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/TableFileEdits.h"

#include <functional>

#include "core/data/TableFile.h"

namespace nalo {
namespace fs = std::filesystem;

namespace {

// Edits a table file by reading it whole, applying the change in memory and writing it whole
// again. A failed read returns before the change runs, so nothing is written over a file that
// could not be read; passing read.swapped on keeps the stored order of languages.
ViewOutcome ChangeTableFile(LanguageRegistry& reg, const fs::path& path, const std::function<void(Entries&)>& change) {
  ViewOutcome outcome;
  Entries table;
  const TableReadResult read = ReadTable(reg, path, table);
  if (!read.ok) {
    outcome.Fail(ViewMessage::PathError(TextId::ErrorTableNotRead, path));
    return outcome;
  }
  change(table);
  if (!WriteTable(reg, path, table, read.swapped))
    outcome.Fail(ViewMessage::PathError(TextId::ErrorFileNotWritten, path));
  return outcome;
}

}  // namespace

ViewOutcome AddToTableFile(LanguageRegistry& reg, const fs::path& path, const Entry& entry) {
  return ChangeTableFile(reg, path, [&entry](Entries& table) {
    // The marks are cleared on the copy in the table; the caller's entry stays as it is.
    Entry& stored = table.emplace_back(entry);
    stored.FilePath.clear();
    stored.Modified = false;
  });
}

ViewOutcome RemoveFromTableFile(LanguageRegistry& reg, const fs::path& path, const Entry& entry) {
  return ChangeTableFile(reg, path, [&entry](Entries& table) {
    std::erase_if(table, [&entry](const Entry& e) { return e.SameID(entry); });
  });
}

}  // namespace nalo
