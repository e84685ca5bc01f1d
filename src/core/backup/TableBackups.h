// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The backups of a language pair as a user looks for them: by table name, also of a table that was erased,
// and restored as the file they keep or as a new table.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/backup/BackupStore.h"
#include "core/data/LanguageRegistry.h"

namespace nalo {

// The copies of the pair's table of that file name (compared without regard to case) from either folder of the
// pair (a, b), also of a table that was erased; newest first.
std::vector<Backup> TableBackups(const BackupStore& store, const LanguageRegistry& reg, const Language& a,
                                 const Language& b, std::string_view tableName);
// The file names (Windows-1252) of the pair's tables of which copies are kept, also of erased tables: each
// name once, whatever its case, sorted without regard to case.
std::vector<std::string> BackedUpTableNames(const BackupStore& store, const LanguageRegistry& reg, const Language& a,
                                            const Language& b);
// The copies of every file of the pair: what both pair folders held (tables, configuration, last wrong answers)
// and the language files of a and b; newest first. The languages need not be registered any more.
std::vector<Backup> PairBackups(const BackupStore& store, const LanguageRegistry& reg, const Language& a,
                                const Language& b);

struct BackupRestore {
  enum class Result { Restored, NotATable, NameRefused, NameTaken, NotWritten };
  Result Status = Result::Restored;
  std::filesystem::path Path;  // the file restored, or that would have been
};

// Restores a copy as the file it keeps; with a typed name, which only a copy of a table takes, as a new table of
// that name (made a file name as a new table's) in the folder of the table it keeps. What a restore replaces is
// kept first.
BackupRestore RestoreBackup(BackupStore& store, const Backup& backup, std::optional<std::string_view> typedName);

}  // namespace nalo
