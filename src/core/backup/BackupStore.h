// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The backups of the program folder: before a table, a language or a pair configuration is replaced for the
// first time in a learner's day, and when one is erased, its content goes to backups/ below the program
// folder, at the same relative path under a dated name. A retention of daily and weekly copies and a limit on
// their size keep the folder from growing without end.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Clock.h"
#include "core/data/FileKeeper.h"
#include "core/settings/IniFile.h"

namespace nalo {

// Why a copy was made; the word ends its file name.
enum class BackupReason {
  Daily,    // "day": the day's first version, before it was replaced
  Erase,    // "erase": the file itself, taken away when it was erased
  Restore,  // "restore": the version that a restore replaced
};

// One kept copy of a file.
struct Backup {
  std::filesystem::path File;      // the copy, below backups/
  std::filesystem::path Original;  // where the file it keeps lies, or lay
  UtcTime Made;                    // to the second, UTC
  int Sequence = 1;                // tells apart copies of one file made in the same second
  BackupReason Reason = BackupReason::Daily;
  // The copy's path relative to backups/, with "/": how a user names it.
  std::string Id;
};

// Newest first; copies made in one second by their sequence.
void SortNewestFirst(std::vector<Backup>& copies);
// The word of a reason ("day", "erase", "restore").
std::string_view ReasonWord(BackupReason reason);
// A time as ISO 8601 in UTC: 2024-05-01T09:30:12Z.
std::string UtcText(UtcTime time);

// What is kept of each file's daily copies: the newest of each of the last DailyCopies days that have such
// copies, and of each of the last WeeklyCopies weeks (Monday to Sunday). The copies that erasing and restoring
// keep are a user's deliberate steps and stay whatever a later day brings. Of the whole folder never more than
// MaxBytes are kept, the oldest copies of any kind going first.
struct BackupRetention {
  int DailyCopies = 7;
  int WeeklyCopies = 8;
  std::uint64_t MaxBytes = std::uint64_t{1} << 30;
  // [Backups] Days, Weeks and MaxMB of settings.ini; a value that is missing or below 0 keeps its default.
  static BackupRetention FromSettings(const IniFile& ini);
};

class BackupStore final : public FileKeeper {
 public:
  // The backups of programFolder, dated by clock, which must outlive the store.
  BackupStore(std::filesystem::path programFolder, const Clock& clock);

  std::filesystem::path Folder() const { return programFolder_ / "backups"; }
  // Replaces the retention that is otherwise read from the program folder's settings.ini when first needed.
  void SetRetention(const BackupRetention& retention) { retention_ = retention; }

  // Keeps the file's content unless a copy of this learner's day exists. Files outside the program folder are
  // not kept.
  void BeforeReplace(const std::filesystem::path& path) override;
  // Moves the file into backups/; false when that failed and the file stays where it was.
  [[nodiscard]] bool Erase(const std::filesystem::path& path) override;

  // Every copy of the files that lay in originalFolder (a folder of the program folder), newest first.
  std::vector<Backup> BackupsIn(const std::filesystem::path& originalFolder) const;
  // The copies of one file, newest first.
  std::vector<Backup> BackupsOf(const std::filesystem::path& original) const;
  // The copy that id names; nullopt for an id that names none, or names a path outside backups/.
  std::optional<Backup> FindBackup(std::string_view id) const;

  // Writes the copy's content to target (its original, or a new file), keeping target's content first when it
  // exists. False when target could not be written; it then stays as it was.
  [[nodiscard]] bool Restore(const Backup& backup, const std::filesystem::path& target);

  // The file of which a copy could not be kept, the first time that happened; answered once, so that the user
  // hears of it once however many copies fail.
  std::optional<std::filesystem::path> TakeFailure();

 private:
  // path relative to the program folder ("." for the folder itself); nullopt for a path outside it or inside
  // backups/.
  std::optional<std::filesystem::path> RelativePath(const std::filesystem::path& path) const;
  // A new, unused name for a copy of the file at relative, made now.
  Backup NewBackup(const std::filesystem::path& relative, BackupReason reason) const;
  // Copies the file's content into a new backup; nullopt (and a noted failure) when it couldn't.
  std::optional<Backup> KeepCopy(const std::filesystem::path& path, const std::filesystem::path& relative,
                                 BackupReason reason);
  // Removes the daily copies of original that the retention no longer keeps, then the oldest copies while the
  // folder is larger than allowed; kept is never removed.
  void Prune(const std::filesystem::path& original, const Backup& kept);
  const BackupRetention& Retention();
  // The learner's day of a time by the store's clock.
  int DayOf(UtcTime time) const;
  void NoteFailure(const std::filesystem::path& path);

  std::filesystem::path programFolder_;
  const Clock& clock_;
  std::optional<BackupRetention> retention_;
  std::optional<std::filesystem::path> failure_;
  bool failureReported_ = false;
};

}  // namespace nalo
