// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bringing a table back into the main window's view: what can still be read of a damaged table, as a new table
// beside it, and a backup, as the table it keeps or as a new one. Each step holds the writers while it writes,
// answers the messages for the window, and opens the table it wrote.

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/backup/BackupStore.h"
#include "core/data/LanguageRegistry.h"
#include "core/view/EntryView.h"

namespace nalo {

// Writes what can be read of the damaged table of the current pair as a new table of the typed name, and opens
// it. The damaged file is not touched.
ViewOutcome RescueIntoNewTable(EntryView& view, const LanguageRegistry& reg, const std::filesystem::path& damaged,
                               std::string_view typedName);

// Restores the backup of a table of the current pair as the table it keeps, or with a typed name as a new table,
// and opens the table restored. The view is written and closed first, so that what it changed is in the file
// that the restore keeps before replacing it.
ViewOutcome RestoreIntoView(EntryView& view, BackupStore& store, const LanguageRegistry& reg, const Backup& backup,
                            std::optional<std::string_view> typedName);

}  // namespace nalo
