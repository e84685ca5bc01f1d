// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/backup/BackupStore.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <set>
#include <system_error>

#include "core/ProgramFolder.h"
#include "core/io/SafeFile.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// Keeps earlier versions of files as dated copies below backups/, with the copies' file names as
// their only index: nothing else records what was kept, when or why. BeforeReplace copies a file,
// Erase moves it away, and Restore first copies what it is about to overwrite. All three take a
// free name from NewBackup, and once a copy is made they call Prune, which thins the old ones but
// spares the new one. Listing and pruning read the names back through ParseBackupName, so it and
// BackupFileName must change together. The store also holds the retention, loaded on first need,
// and the first failure to keep a copy.
constexpr std::string_view kBackupsFolder = "backups";
// Must hold every reason: ParseBackupName recognises only the words of these, and NewBackup looks
// only for these when it tests whether a sequence number is free.
constexpr BackupReason kReasons[] = {BackupReason::Daily, BackupReason::Erase, BackupReason::Restore};
// YYYYMMDDTHHMMSSZ
constexpr std::size_t kStampSize = 16;

std::string StampText(UtcTime time) {
  // Rounded down rather than towards zero, so that the time of day below stays within 0 to 24
  // hours for times before 1970 too.
  const sys_seconds at = floor<seconds>(time);
  const year_month_day date(floor<days>(at));
  const hh_mm_ss clock(at - floor<days>(at));
  char text[64];  // room for any year the format could print
  std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

// Digits only, no sign.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  // from_chars would accept a minus sign, so the first character is checked here. An empty text,
  // trailing characters ("12a") and a value too large for int all give nullopt.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The time of a stamp, and the sequence number that may follow it ("-2").
std::optional<std::pair<UtcTime, int>> ParseStamp(std::string_view text) {
  if (text.size() < kStampSize || text[8] != 'T' || text[kStampSize - 1] != 'Z') return std::nullopt;
  int sequence = 1;
  if (text.size() > kStampSize) {
    // "20240501T093012Z-2" has 18 characters: the one at 16 is the dash and the rest, "2", is the
    // sequence. The first copy of a second carries no number, so "-1" is refused like any other
    // number below 2.
    const std::optional<int> n = text[kStampSize] == '-' ? Number(text.substr(kStampSize + 1)) : std::nullopt;
    if (!n || *n < 2) return std::nullopt;
    sequence = *n;
  }
  const auto y = Number(text.substr(0, 4)), mo = Number(text.substr(4, 2)), d = Number(text.substr(6, 2));
  // The offsets step over the T at position 8: hours at 9, minutes at 11, seconds at 13.
  const auto h = Number(text.substr(9, 2)), mi = Number(text.substr(11, 2)), s = Number(text.substr(13, 2));
  if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  const year_month_day date{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
  // Refuses days that the calendar lacks, such as 20240230, which sys_days would otherwise turn
  // into a day in March.
  if (!date.ok()) return std::nullopt;
  return std::pair{UtcTime(sys_days(date) + hours(*h) + minutes(*mi) + seconds(*s)), sequence};
}

// A copy's file name: the original's name, the stamp and the reason, joined by dots.
std::string BackupFileName(const std::string& original, UtcTime made, int sequence, BackupReason reason) {
  std::string name = original;
  name.append(".").append(StampText(made));
  // Sequence 1 stays unwritten: a second copy of a.dat in one second becomes
  // a.dat.20240501T093012Z-2.day, the first has no "-2".
  if (sequence > 1) name.append("-").append(std::to_string(sequence));
  return name.append(".").append(ReasonWord(reason));
}

// The parts of a copy's file name (read from its end, so that the original's name may hold anything).
struct NameParts {
  std::string Original;
  UtcTime Made;
  int Sequence = 1;
  BackupReason Reason = BackupReason::Daily;
};

std::optional<NameParts> ParseBackupName(const std::string& name) {
  const std::size_t reasonDot = name.rfind('.');
  // A dot at 0 leaves no room for a stamp, and reasonDot - 1 below would wrap round and search the
  // whole name again.
  if (reasonDot == std::string::npos || reasonDot == 0) return std::nullopt;
  // In "my.list.dat.20240501T093012Z.day" the last dot precedes "day" and the one before it
  // precedes the stamp, which leaves "my.list.dat" as the original's name.
  const std::size_t stampDot = name.rfind('.', reasonDot - 1);
  if (stampDot == std::string::npos || stampDot == 0) return std::nullopt;
  NameParts parts;
  const std::string_view word = std::string_view(name).substr(reasonDot + 1);
  const auto* reason =
      std::find_if(std::begin(kReasons), std::end(kReasons), [word](BackupReason r) { return ReasonWord(r) == word; });
  if (reason == std::end(kReasons)) return std::nullopt;
  const auto stamp = ParseStamp(std::string_view(name).substr(stampDot + 1, reasonDot - stampDot - 1));
  if (!stamp) return std::nullopt;
  parts.Original = name.substr(0, stampDot);
  parts.Made = stamp->first;
  parts.Sequence = stamp->second;
  parts.Reason = *reason;
  return parts;
}

// Streams the content of from into a new file to, which appears only once it is whole.
bool CopyFileContent(const fs::path& from, const fs::path& to) {
  const int fd = OpenRegularFile(from);
  if (fd < 0) return false;
  const bool copied = WriteFileWith(to, [fd](ByteSink& out) {
    // Read in pieces of 64 KiB, so that a large file never has to fit in memory.
    char chunk[1 << 16];
    for (;;) {
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got == 0) return true;
      // A signal interrupted the read before it delivered anything, so reading again loses no
      // data.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      out.Put(std::string_view(chunk, static_cast<std::size_t>(got)));
    }
  });
  ::close(fd);
  return copied;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to a file doesn't count as a regular file. A
  // missing path or a failed query gives false as well.
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

}  // namespace

void SortNewestFirst(std::vector<Backup>& copies) {
  std::sort(copies.begin(), copies.end(), [](const Backup& a, const Backup& b) {
    // Prune depends on this order twice: it keeps the first copy it meets of a day or week, and
    // walks backwards to remove the oldest. Of two copies made in the same second, sequence 2
    // comes before sequence 1.
    return a.Made != b.Made ? a.Made > b.Made : a.Sequence > b.Sequence;
  });
}

// These words are part of the file names on disk. If one changes, copies already made under the
// old word no longer parse, so they are neither listed nor pruned.
std::string_view ReasonWord(BackupReason reason) {
  switch (reason) {
    case BackupReason::Daily: return "day";
    case BackupReason::Erase: return "erase";
    case BackupReason::Restore: return "restore";
  }
  return "day";
}

std::string UtcText(UtcTime time) {
  const std::string stamp = StampText(time);
  // Cuts the stamp by position: 20240501T093012Z gives "2024", "05", "01T09", "30" and "12Z".
  return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 5) + ":" + stamp.substr(11, 2) + ":" +
         stamp.substr(13);
}

BackupRetention BackupRetention::FromSettings(const IniFile& ini) {
  BackupRetention retention;
  const auto read = [&ini](std::string_view key, int fallback) {
    const int value = ini.ReadInteger("Backups", key, fallback);
    // Zero is a valid setting and not a request for the default: with Days=0 no copy is kept for
    // its day alone.
    return value < 0 ? fallback : value;
  };
  retention.DailyCopies = read("Days", retention.DailyCopies);
  retention.WeeklyCopies = read("Weeks", retention.WeeklyCopies);
  // The default of 1 << 30 bytes is offered as 1024 MB. The value is widened to 64 bits before it
  // is shifted back, as 2048 MB would already overflow an int.
  retention.MaxBytes = static_cast<std::uint64_t>(read("MaxMB", static_cast<int>(retention.MaxBytes >> 20))) << 20;
  return retention;
}

BackupStore::BackupStore(fs::path programFolder, const Clock& clock)
    : programFolder_(std::move(programFolder)), clock_(clock) {}

int BackupStore::DayOf(UtcTime time) const {
  // The offset is asked for the time in question and not for now, so a copy made under another
  // offset isn't dated by today's.
  return LearnerDay(time, clock_.UtcOffset(time));
}

std::optional<fs::path> BackupStore::RelativePath(const fs::path& path) const {
  std::error_code ec;
  // Both paths are compared as text once they are absolute and normalised, so the file need not
  // exist, as after an erase. With the program folder /p, /p/x/../a.dat gives a.dat, while
  // /q/a.dat gives ../q/a.dat and is refused. Paths in backups/ are refused so that copies are
  // never copied themselves.
  const fs::path base = fs::absolute(programFolder_, ec).lexically_normal();
  const fs::path relative = fs::absolute(path, ec).lexically_normal().lexically_relative(base);
  if (ec || relative.empty() || *relative.begin() == ".." || *relative.begin() == kBackupsFolder) return std::nullopt;
  return relative;
}

Backup BackupStore::NewBackup(const fs::path& relative, BackupReason reason) const {
  Backup backup;
  backup.Original = programFolder_ / relative;
  // Cut to the second because the file name holds no more; the time read back from the name then
  // equals this one.
  backup.Made = floor<seconds>(clock_.Now());
  backup.Reason = reason;
  const fs::path folder = Folder() / relative.parent_path();
  const std::string name = relative.filename().string();
  // The sequence orders the copies of one second, whatever their reasons.
  const auto taken = [&](int sequence) {
    std::error_code ec;
    return std::any_of(std::begin(kReasons), std::end(kReasons), [&](BackupReason any) {
      return fs::exists(fs::symlink_status(folder / BackupFileName(name, backup.Made, sequence, any), ec));
    });
  };
  while (taken(backup.Sequence)) ++backup.Sequence;
  backup.File = folder / BackupFileName(name, backup.Made, backup.Sequence, reason);
  backup.Id = backup.File.lexically_relative(Folder()).generic_string();
  return backup;
}

std::optional<Backup> BackupStore::KeepCopy(const fs::path& path, const fs::path& relative, BackupReason reason) {
  const Backup backup = NewBackup(relative, reason);
  std::error_code ec;
  // The error is not looked at: without the folder the copy below fails, and that is what gets
  // noted.
  fs::create_directories(backup.File.parent_path(), ec);
  if (!CopyFileContent(path, backup.File)) {
    NoteFailure(path);
    return std::nullopt;
  }
  return backup;
}

void BackupStore::BeforeReplace(const fs::path& path) {
  // A new file has nothing to keep yet; a target that is not a regular file is refused by the writer.
  if (!IsRegularFile(path)) return;
  const std::optional<fs::path> relative = RelativePath(path);
  if (!relative) return;
  const int today = Today(clock_);
  // Only daily copies count, since one made by an erase or a restore today is not the day's first
  // version. Days are the learner's, not UTC's.
  for (const Backup& backup : BackupsOf(path))
    if (backup.Reason == BackupReason::Daily && DayOf(backup.Made) == today) return;
  // A failed copy does not hold up the replacement. KeepCopy has noted it, and TakeFailure passes
  // it on.
  if (const std::optional<Backup> made = KeepCopy(path, *relative, BackupReason::Daily)) Prune(made->Original, *made);
}

bool BackupStore::Erase(const fs::path& path) {
  std::error_code ec;
  const std::optional<fs::path> relative = RelativePath(path);
  // Only a file's content can be kept and brought back; anything else goes as it always went.
  if (!IsRegularFile(path) || !relative) return fs::remove(path, ec) && !ec;
  const Backup backup = NewBackup(*relative, BackupReason::Erase);
  fs::create_directories(backup.File.parent_path(), ec);
  // rename would silently replace an existing file, which is why NewBackup looks for an unused
  // name first.
  fs::rename(path, backup.File, ec);
  if (ec) {
    // backups/ on another file system: copied, then removed.
    if (!CopyFileContent(path, backup.File)) return false;
    if (!fs::remove(path, ec) || ec) {
      // The original is still there, so the copy goes again and a failed erase leaves no backup
      // behind.
      fs::remove(backup.File, ec);
      return false;
    }
  }
  Prune(backup.Original, backup);
  return true;
}

std::vector<Backup> BackupStore::BackupsIn(const fs::path& originalFolder) const {
  std::vector<Backup> found;
  const std::optional<fs::path> relative = RelativePath(originalFolder);
  if (!relative) return found;
  const fs::path folder = Folder() / *relative;
  for (const fs::path& name : ListFolder(folder, "*")) {
    const std::optional<NameParts> parts = ParseBackupName(name.string());
    // Skips whatever doesn't carry a copy's name, and folders or links that happen to.
    if (!parts || !IsRegularFile(folder / name)) continue;
    Backup backup;
    backup.File = folder / name;
    backup.Original = programFolder_ / *relative / parts->Original;
    backup.Made = parts->Made;
    backup.Sequence = parts->Sequence;
    backup.Reason = parts->Reason;
    backup.Id = (*relative / name).generic_string();
    found.push_back(std::move(backup));
  }
  SortNewestFirst(found);
  return found;
}

std::vector<Backup> BackupStore::BackupsOf(const fs::path& original) const {
  std::vector<Backup> copies = BackupsIn(original.parent_path());
  const fs::path name = original.filename();
  // Names are compared exactly, case included; TableBackups is the search that ignores case.
  std::erase_if(copies, [&name](const Backup& b) { return b.Original.filename() != name; });
  return copies;
}

std::optional<Backup> BackupStore::FindBackup(std::string_view id) const {
  // Normalising first exposes an id that climbs out, as "a/../../b" becomes "../b" and is refused,
  // and lets "./name" match "name".
  const fs::path relative = fs::path(std::string(id)).lexically_normal();
  if (relative.empty() || relative.is_absolute() || *relative.begin() == ".." || !relative.has_filename())
    return std::nullopt;
  // The id is matched against the copies actually listed, so a file whose name isn't a copy's is
  // not found even when it lies in backups/.
  for (Backup& backup : BackupsIn(programFolder_ / relative.parent_path()))
    if (backup.File.filename() == relative.filename()) return std::move(backup);
  return std::nullopt;
}

bool BackupStore::Restore(const Backup& backup, const fs::path& target) {
  std::optional<Backup> previous;
  if (IsRegularFile(target)) {
    // A restore that could not keep what it replaces would lose it for good.
    const std::optional<fs::path> relative = RelativePath(target);
    // An existing target outside the program folder has no place in backups/, so previous stays
    // empty and the restore is refused.
    if (relative) previous = KeepCopy(target, *relative, BackupReason::Restore);
    if (!previous) return false;
  }
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  const bool restored = CopyFileContent(backup.File, target);
  // Pruned only after the content is written: Prune spares just the copy it is given, and could
  // otherwise remove the very backup being restored.
  if (previous) Prune(previous->Original, *previous);
  return restored;
}

void BackupStore::Prune(const fs::path& original, const Backup& kept) {
  const BackupRetention& retention = Retention();
  std::set<sys_days> daysSeen;
  std::set<weeks> weeksSeen;
  std::error_code ec;
  // Newest first, so the first copy met of a day or week is the one that stands for it.
  for (const Backup& backup : BackupsOf(original)) {
    if (backup.Reason != BackupReason::Daily) continue;
    const sys_days day{days(DayOf(backup.Made))};
    // Weeks begin on Monday; the days are counted from a Thursday.
    const weeks week = floor<weeks>(day.time_since_epoch() + days(3));
    bool keep = backup.File == kept.File;
    // Only days that have copies use up the number: with DailyCopies 2 and copies of days 10, 5
    // and 1, days 10 and 5 are kept, and day 1 stays only if its week still has a place below.
    if (!daysSeen.contains(day) && daysSeen.size() < static_cast<std::size_t>(retention.DailyCopies)) {
      daysSeen.insert(day);
      keep = true;
    }
    if (!weeksSeen.contains(week) && weeksSeen.size() < static_cast<std::size_t>(retention.WeeklyCopies)) {
      weeksSeen.insert(week);
      keep = true;
    }
    if (!keep) fs::remove(backup.File, ec);
  }

  std::vector<Backup> all;
  std::uintmax_t total = 0;
  for (fs::recursive_directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::optional<NameParts> parts = ParseBackupName(it->path().filename().string());
    if (!parts) continue;
    total += it->file_size(ec);
    // Original and Id stay empty, as the sort and the removal need only the file, its time and its
    // sequence.
    all.push_back(Backup{it->path(), {}, parts->Made, parts->Sequence, parts->Reason, {}});
  }
  SortNewestFirst(all);
  // With a limit of 100 bytes and 130 in total, removing the oldest copies of 20 and 15 leaves 95
  // and ends the loop. The copy just made is passed over, even if it alone exceeds the limit.
  for (auto oldest = all.rbegin(); oldest != all.rend() && total > retention.MaxBytes; ++oldest) {
    if (oldest->File == kept.File) continue;
    const std::uintmax_t bytes = fs::file_size(oldest->File, ec);
    if (!ec && fs::remove(oldest->File, ec)) total -= bytes;
  }
}

const BackupRetention& BackupStore::Retention() {
  // Loaded once and then held, so a later change to settings.ini doesn't reach this store. A
  // retention set beforehand means the file is not read at all.
  if (!retention_) {
    IniFile ini;
    // Without settings the defaults hold.
    static_cast<void>(ini.Load(SettingsFile(programFolder_)));
    retention_ = BackupRetention::FromSettings(ini);
  }
  return *retention_;
}

void BackupStore::NoteFailure(const fs::path& path) {
  // The first failure stays; later ones do not replace it, even after it was reported.
  if (!failure_) failure_ = path;
}

std::optional<fs::path> BackupStore::TakeFailure() {
  if (!failure_ || failureReported_) return std::nullopt;
  // A flag marks the report and failure_ keeps its value, so NoteFailure can't store a second file
  // and have it reported too.
  failureReported_ = true;
  return failure_;
}

}  // namespace nalo
