// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/TableRecovery.h"

#include <string>

#include "core/backup/TableBackups.h"
#include "core/backup/TableRescue.h"
#include "core/data/PairFolders.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;

namespace {

// Brings a rescued or restored table into the view in the same steps: check the typed name, write
// under the writers' lock, then translate the result status into a message or open the file
// written. A restore also closes the view before it writes. The lock lives in an inner block in
// both, so it is released before OpenWritten has the view open the table.
ViewOutcome Failed(ViewMessage message) {
  ViewOutcome outcome;
  outcome.Fail(std::move(message));
  return outcome;
}

// The fallback text serves the case where the rescue or restore refuses a name that
// RefusedTableNameText accepts.
ViewOutcome RefusedName(std::string_view typedName) {
  return Failed(ViewMessage::NameError(RefusedTableNameText(typedName).value_or(TextId::RefusedTableNameBlank), {}));
}

// Opens the table written at path, keeping the messages of what came before.
ViewOutcome OpenWritten(EntryView& view, const fs::path& path, ViewOutcome outcome) {
  ViewOutcome opened = view.OpenTable(PathNameToAnsi(path.filename()).value_or(std::string()));
  // Success is decided by the opening alone, while the earlier messages stay in front of those
  // from the opening.
  outcome.Ok = opened.Ok;
  outcome.Messages.insert(outcome.Messages.end(), opened.Messages.begin(), opened.Messages.end());
  return outcome;
}

}  // namespace

ViewOutcome RescueIntoNewTable(EntryView& view, const LanguageRegistry& reg, const fs::path& damaged,
                               std::string_view typedName) {
  // Refusing the name here avoids taking the lock for nothing.
  if (RefusedTableNameText(typedName)) return RefusedName(typedName);
  TableRescue rescue;
  {
    const WriterLockHold hold(view.Writers());
    if (!hold) return Failed(ViewMessage::WritersBusy(damaged));
    rescue = RescueTable(reg, damaged, typedName);
  }
  using Result = TableRescue::Result;
  switch (rescue.Status) {
    case Result::Rescued: break;
    case Result::NameRefused: return RefusedName(typedName);
    case Result::NameTaken: return Failed(ViewMessage::PathError(TextId::ErrorTableExists, rescue.Path));
    case Result::NotATable: return Failed(ViewMessage::PathError(TextId::ErrorTableNotRead, damaged));
    case Result::NotWritten: return Failed(ViewMessage::PathError(TextId::ErrorTableNotRescued, rescue.Path));
  }
  return OpenWritten(view, rescue.Path, {});
}

ViewOutcome RestoreIntoView(EntryView& view, BackupStore& store, const LanguageRegistry& reg, const Backup& backup,
                            std::optional<std::string_view> typedName) {
  if (typedName && RefusedTableNameText(*typedName)) return RefusedName(*typedName);
  // This comes after the name check, so a refused name leaves the view as it was.
  ViewOutcome outcome = view.CloseForReplace();
  // Without a pair the outcome of the closing is returned as it stands, and nothing is restored.
  if (!outcome.Ok || !reg.HasPair()) return outcome;
  BackupRestore restore;
  {
    const WriterLockHold hold(view.Writers());
    if (!hold) {
      outcome.Fail(ViewMessage::WritersBusy(backup.Original));
      return outcome;
    }
    restore = RestoreBackup(store, backup, typedName);
  }
  using Result = BackupRestore::Result;
  switch (restore.Status) {
    // The outcome is handed over so that messages from closing the view are shown before those
    // from opening the table.
    case Result::Restored: return OpenWritten(view, restore.Path, std::move(outcome));
    case Result::NotATable: outcome.Fail(ViewMessage::PathError(TextId::ErrorTableNotRead, backup.File)); break;
    case Result::NameRefused: return RefusedName(typedName.value_or(std::string_view()));
    case Result::NameTaken: outcome.Fail(ViewMessage::PathError(TextId::ErrorTableExists, restore.Path)); break;
    case Result::NotWritten: outcome.Fail(ViewMessage::PathError(TextId::ErrorBackupNotRestored, restore.Path)); break;
  }
  return outcome;
}

}  // namespace nalo
