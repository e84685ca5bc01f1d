// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/backup/TableBackups.h"

#include <algorithm>
#include <iterator>

#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

// Finds the backups of a language pair and restores one of them. A pair's tables may lie in either
// of two folders, a/b and b/a, so the searches start from InPairFolders, which joins the copies of
// both, and then filter by the original's name or add the language files. They look only at what
// BackupStore lists, which is why erased tables turn up as well. RestoreBackup makes its checks
// before anything is written and leaves the writing, and the keeping of what is replaced, to the
// store.
void Append(std::vector<Backup>& to, std::vector<Backup> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

std::vector<Backup> InPairFolders(const BackupStore& store, const LanguageRegistry& reg, const Language& a,
                                  const Language& b) {
  // Each folder's copies come newest first, but the joined list is not in order as a whole;
  // callers that promise an order sort it again.
  std::vector<Backup> copies = store.BackupsIn(PairFolder(reg, a, b));
  Append(copies, store.BackupsIn(PairFolder(reg, b, a)));
  return copies;
}

}  // namespace

std::vector<Backup> TableBackups(const BackupStore& store, const LanguageRegistry& reg, const Language& a,
                                 const Language& b, std::string_view tableName) {
  std::vector<Backup> copies = InPairFolders(store, reg, a, b);
  const std::string wanted = LowerNameText(tableName);
  std::erase_if(copies, [&wanted](const Backup& copy) {
    const std::optional<std::string> name = PathNameToAnsi(copy.Original.filename());
    // An original whose name has no ANSI form can't match a table name, so its copies are dropped.
    return !name || LowerNameText(*name) != wanted;
  });
  SortNewestFirst(copies);
  return copies;
}

std::vector<std::string> BackedUpTableNames(const BackupStore& store, const LanguageRegistry& reg, const Language& a,
                                            const Language& b) {
  std::vector<std::string> names;
  for (const Backup& copy : InPairFolders(store, reg, a, b)) {
    const std::optional<std::string> name = PathNameToAnsi(copy.Original.filename());
    if (!name || LowerAnsi(copy.Original.extension().string()) != ".dat") continue;
    const std::string key = LowerAnsi(*name);
    // The first spelling met is the one listed. For "Animals.dat" and "animals.dat" that is the
    // newest copy's in folder a/b, or in b/a if a/b has none.
    if (std::none_of(names.begin(), names.end(), [&key](const std::string& n) { return LowerAnsi(n) == key; }))
      names.push_back(*name);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& x, const std::string& y) { return LowerAnsi(x) < LowerAnsi(y); });
  return names;
}

std::vector<Backup> PairBackups(const BackupStore& store, const LanguageRegistry& reg, const Language& a,
                                const Language& b) {
  std::vector<Backup> copies = InPairFolders(store, reg, a, b);
  Append(copies, store.BackupsOf(reg.LanguageFilePath(a)));
  Append(copies, store.BackupsOf(reg.LanguageFilePath(b)));
  SortNewestFirst(copies);
  return copies;
}

BackupRestore RestoreBackup(BackupStore& store, const Backup& backup, std::optional<std::string_view> typedName) {
  using Result = BackupRestore::Result;
  BackupRestore restore;
  restore.Path = backup.Original;
  if (typedName) {
    if (ReadTableCount(backup.File) < 0) {
      restore.Status = Result::NotATable;
      return restore;
    }
    if (CheckTableName(*typedName) != TableNameCheck::Ok) {
      restore.Status = Result::NameRefused;
      return restore;
    }
    // The table's pair folder a/b, and b/a beside it.
    const fs::path folder = backup.Original.parent_path();
    // For a folder X/A/B this puts together X, B and A, giving X/B/A.
    const fs::path other = folder.parent_path().parent_path() / folder.filename() / folder.parent_path().filename();
    const std::string name = TableFileNameOf(*typedName);
    // Set before the check, so that a refusal for a taken name can still say which file was meant.
    restore.Path = folder / AnsiToPath(name);
    // Both folders are searched, since a table of that name in either one would clash with the new
    // one.
    if (NameTakenInFolders(folder, other, name)) {
      restore.Status = Result::NameTaken;
      return restore;
    }
  }
  // Without a typed name the original may still exist; the store then keeps its present content
  // before it overwrites it.
  if (!store.Restore(backup, restore.Path)) restore.Status = Result::NotWritten;
  return restore;
}

}  // namespace nalo
