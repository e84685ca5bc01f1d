// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/backup/BackupStore.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

#include "PairFixture.h"
#include "core/backup/TableBackups.h"
#include "core/data/LanguageEdits.h"
#include "core/view/EntryView.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The pair's files written with a store of backups whose clock the test sets, in UTC.
class BackupTest : public PairFixture {
 protected:
  // The zone member has set TZ before this body runs, so tzset makes the C library take up UTC.
  // From here on, writes through state.Languages hand the file they replace to store.
  BackupTest() {
    ::tzset();
    state.Languages.Keeper = &store;
  }
  ~BackupTest() override { ::tzset(); }

  // Tables of different counts differ in their bytes, so a test can tell from a copy which version
  // it holds.
  bool WriteNumbered(const fs::path& path, int count, const std::string& prefix = "w") {
    return WriteTable(state.Languages, path, Numbered(1, count, prefix), false);
  }
  // The days (of the month) of the copies of path, newest first.
  std::vector<unsigned> CopyDays(const fs::path& path) const {
    std::vector<unsigned> found;
    // The day is the calendar day in UTC, not the learner's day, and the month is dropped, so the
    // copies compared must come from one month. The order is the one BackupsOf returns.
    for (const Backup& copy : store.BackupsOf(path))
      found.push_back(static_cast<unsigned>(year_month_day(floor<days>(copy.Made)).day()));
    return found;
  }

  ScopedEnv zone{"TZ", "UTC"};
  FixedClock clock{sys_days(2024y / May / 1) + 12h};
  // Members are initialized in the order of their declaration, so clock must stay above store,
  // which is built from it. Moving clock.now later changes the time the store sees.
  BackupStore store{home.Path(), clock};
};

// Each kind of file is written four times. Write 1 creates it, write 2 makes the copy of May 1,
// write 3 makes none, and write 4 makes the copy of May 2.
TEST_F(BackupTest, ADaysFirstReplacementKeepsWhatTheFileHeldAndTheDaysLaterOnesDont) {
  LanguageRegistry& reg = state.Languages;
  ASSERT_TRUE(EnsurePairFolders(reg, english, german));
  const fs::path table = Folder(english, german) / "words.dat";
  struct Writer {
    const char* What;
    fs::path Path;
    std::function<bool(int version)> Write;
  };
  // Each lambda puts the version into something the file records, so that every write gives other
  // bytes and the copies can be told apart.
  const Writer writers[] = {
      {"table", table, [&](int version) { return WriteNumbered(table, version); }},
      {"language", reg.LanguageFilePath(english),
       [&](int version) {
         english.FontSize = version;
         return reg.WriteLanguageFile(english);
       }},
      {"configuration", CfgPath(reg, english, german),
       [&](int version) {
         state.Workspace.ColumnWidth1 = version;
         return state.Workspace.SaveWorkspace();
       }},
  };
  const sys_days may1 = 2024y / May / 1;
  for (const Writer& writer : writers) {
    // The writer before left the clock on May 2, so each one starts again at 10:00 on May 1.
    clock.now = may1 + 10h;
    ASSERT_TRUE(writer.Write(1)) << writer.What;
    EXPECT_TRUE(store.BackupsOf(writer.Path).empty()) << writer.What << ": a new file has nothing to keep";
    const std::string first = ReadBytes(writer.Path);
    clock.now = may1 + 12h;
    ASSERT_TRUE(writer.Write(2));
    clock.now = may1 + days(1) + 3h + 59min;  // still the learner's day of May 1
    ASSERT_TRUE(writer.Write(3));
    std::vector<Backup> copies = store.BackupsOf(writer.Path);
    // Version 2 is in no copy: it was replaced at 03:59 on May 2, when the day of May 1 already
    // had its copy, made at noon from version 1.
    ASSERT_EQ(copies.size(), 1u) << writer.What;
    EXPECT_EQ(copies[0].Reason, BackupReason::Daily);
    EXPECT_EQ(ReadBytes(copies[0].File), first) << writer.What;

    const std::string third = ReadBytes(writer.Path);
    // The next day begins at 04:00 sharp. Its copy holds version 3, the content just before write
    // 4, and comes first in the list because it is newer.
    clock.now = may1 + days(1) + 4h;
    ASSERT_TRUE(writer.Write(4));
    copies = store.BackupsOf(writer.Path);
    ASSERT_EQ(copies.size(), 2u) << writer.What;
    EXPECT_EQ(ReadBytes(copies[0].File), third) << writer.What;
    EXPECT_EQ(copies[0].Original, writer.Path);
  }
  // An Id is the path of the copy below the backups folder: the path of the original, then the
  // time of the copy in UTC, then its reason.
  EXPECT_EQ(store.BackupsOf(table)[0].Id, "data/English/German/words.dat.20240502T040000Z.day");
  EXPECT_EQ(store.BackupsOf(table)[0].File, home / "backups/data/English/German/words.dat.20240502T040000Z.day");
}

TEST_F(BackupTest, TheNewestDailyCopyOfEachOfTheLastDaysAndWeeksIsKept) {
  struct Case {
    int Days, Weeks;
    std::vector<unsigned> Kept;  // days of January 2024, which began on a Monday
  };
  // With 3 days and 2 weeks, the days keep 21, 20 and 19. The weeks keep their newest copies: 21,
  // a Sunday, for the week from the 15th, and 14 for the week before. A copy chosen by both counts
  // is listed once. With 0 and 0 only the copy just made is left.
  const Case cases[] = {
      {3, 2, {21, 20, 19, 14}},
      {7, 8, {21, 20, 19, 18, 17, 16, 15, 14, 7}},
      {0, 0, {21}},
  };
  ASSERT_TRUE(EnsurePairFolders(state.Languages, english, german));
  for (const Case& c : cases) {
    // A gigabyte is far more than these small tables need, so the days and weeks alone decide what
    // is kept.
    store.SetRetention({c.Days, c.Weeks, std::uint64_t{1} << 30});
    // Each case has a table of its own, so copies left by the case before don't show up in its
    // result.
    const fs::path path = Folder(english, german) / ("t" + std::to_string(c.Days) + ".dat");
    // This write creates the file and keeps nothing. The first copy is therefore the one made on
    // January 1.
    clock.now = sys_days(2023y / December / 31) + 12h;
    ASSERT_TRUE(WriteNumbered(path, 1));
    for (unsigned day = 1; day <= 21; ++day) {
      clock.now = sys_days(2024y / January / day) + 12h;
      ASSERT_TRUE(WriteNumbered(path, static_cast<int>(day)));
    }
    EXPECT_EQ(CopyDays(path), c.Kept) << c.Days << " days, " << c.Weeks << " weeks";
  }
}

TEST_F(BackupTest, TheOldestCopiesGoFirstWhenTheFolderOutgrowsItsSize) {
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 50, "a"));
  const fs::path b = WriteTableHere("b.dat", Numbered(1, 50, "b"));
  // Both tables have as many entries with prefixes of the same length, so one size serves for the
  // copies of either.
  const std::uint64_t size = fs::file_size(a);
  // There is room for three copies and a half. Of the eight made in the order a1, b1, a2, b2, a3,
  // b3, a4, b4, the last three stay: b3, a4 and b4. The 100 days and weeks rule nothing out here.
  store.SetRetention({100, 100, 3 * size + size / 2});
  for (unsigned day = 1; day <= 4; ++day) {
    clock.now = sys_days(2024y / May / day) + 10h;
    ASSERT_TRUE(WriteNumbered(a, 50, "a"));
    // The hour between the two writes makes b's copy the newer one of each day, so the order of
    // removal is certain.
    clock.now += 1h;
    ASSERT_TRUE(WriteNumbered(b, 50, "b"));
  }
  EXPECT_EQ(CopyDays(a), (std::vector<unsigned>{4}));
  EXPECT_EQ(CopyDays(b), (std::vector<unsigned>{4, 3}));

  // The copy just made stays even when it alone is larger than allowed.
  store.SetRetention({100, 100, 1});
  clock.now = sys_days(2024y / May / 5) + 10h;
  ASSERT_TRUE(WriteNumbered(a, 50, "a"));
  EXPECT_EQ(CopyDays(a), (std::vector<unsigned>{5}));
  // The limit covers the copies of all tables together, so a write to a removes those of b too.
  EXPECT_TRUE(CopyDays(b).empty());
}

TEST(BackupRetention, IsReadFromTheSettings) {
  struct Case {
    const char* Ini;
    int Days, Weeks;
    std::uint64_t MaxBytes;
  };
  // A zero is a valid count, but a negative number or a word gives the default. MaxMB counts units
  // of 2^20 bytes: 5 gives 5242880, and 4096 gives 2^32, which needs the 64-bit type.
  const Case cases[] = {
      {"", 7, 8, std::uint64_t{1} << 30},
      {"[Backups]\nDays=3\nWeeks=0\nMaxMB=5\n", 3, 0, 5u << 20},
      {"[Backups]\nDays=-1\nWeeks=x\nMaxMB=4096\n", 7, 8, std::uint64_t{4096} << 20},
  };
  for (const Case& c : cases) {
    IniFile ini;
    ini.Parse(c.Ini);
    const BackupRetention retention = BackupRetention::FromSettings(ini);
    EXPECT_EQ(retention.DailyCopies, c.Days) << c.Ini;
    EXPECT_EQ(retention.WeeklyCopies, c.Weeks) << c.Ini;
    EXPECT_EQ(retention.MaxBytes, c.MaxBytes) << c.Ini;
  }
}

TEST_F(BackupTest, ACopyThatCantBeKeptStopsNoWriteAndIsReportedOnce) {
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 2, "a"));
  const fs::path b = WriteTableHere("b.dat", Numbered(1, 2, "b"));
  // A plain file in the place of the folder makes every copy fail, while the tables themselves can
  // still be written.
  WriteBytes(home / "backups", "a file where the folder would be");
  ASSERT_TRUE(WriteNumbered(a, 3));
  ASSERT_TRUE(WriteNumbered(b, 4));
  Entries read;
  EXPECT_TRUE(ReadTable(state.Languages, a, read).ok);
  EXPECT_EQ(read.size(), 3u);
  // Both writes failed to keep a copy, but only the first path is reported, and taking it clears
  // the report.
  EXPECT_EQ(store.TakeFailure(), a);
  EXPECT_EQ(store.TakeFailure(), std::nullopt);
}

TEST_F(BackupTest, AnErasedTableComesBackAsItselfOrUnderANewName) {
  const fs::path words = WriteTableHere("Words.dat", Numbered(1, 3, "w"));
  const std::string erased = ReadBytes(words);
  EntryView view{state.Languages, state.Workspace, state.Random, state.SavedRefs, state.Writers};
  // The file is called Words.dat: tables are found whatever the case of their names, here and in
  // TableBackups below.
  ASSERT_TRUE(view.EraseTable("words.dat").Ok);
  EXPECT_FALSE(fs::exists(words));
  // A new table of the same name, changed later that day, leaves the erased one as it was.
  ASSERT_TRUE(WriteNumbered(words, 7));
  clock.now += 1h;
  ASSERT_TRUE(WriteNumbered(words, 8));

  const std::vector<Backup> copies = TableBackups(store, state.Languages, english, german, "WORDS.DAT");
  // The erasure kept the table of 3 entries. Writing 7 entries made a new file with nothing to
  // keep, and writing 8 kept those 7 as the daily copy, since an erasure's copy doesn't count as
  // the day's.
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].Reason, BackupReason::Daily);
  const Backup& erasure = copies[1];
  EXPECT_EQ(erasure.Reason, BackupReason::Erase);
  EXPECT_EQ(ReadBytes(erasure.File), erased);

  using Result = BackupRestore::Result;
  const BackupRestore beside = RestoreBackup(store, erasure, "Saved");
  EXPECT_EQ(beside.Status, Result::Restored);
  EXPECT_EQ(beside.Path, Folder(english, german) / "Saved.dat");
  EXPECT_EQ(ReadBytes(beside.Path), erased);
  // Saved.dat exists by now, and a name that differs only in case counts as taken.
  EXPECT_EQ(RestoreBackup(store, erasure, "SAVED").Status, Result::NameTaken);
  EXPECT_EQ(RestoreBackup(store, erasure, " ").Status, Result::NameRefused);

  // Restoring over the table keeps what it replaces.
  const std::string replaced = ReadBytes(words);
  clock.now += 1h;
  // Without a new name the copy goes back to its original path, even though a table is there.
  const BackupRestore back = RestoreBackup(store, erasure, std::nullopt);
  EXPECT_EQ(back.Status, Result::Restored);
  EXPECT_EQ(back.Path, words);
  EXPECT_EQ(ReadBytes(words), erased);
  const std::vector<Backup> after = store.BackupsOf(words);
  ASSERT_FALSE(after.empty());
  // The day already had its daily copy, but a restore makes one of its own all the same.
  EXPECT_EQ(after[0].Reason, BackupReason::Restore);
  EXPECT_EQ(ReadBytes(after[0].File), replaced);
}

TEST_F(BackupTest, ErasingALanguageKeepsEveryFileOfItsPairsAndItsLanguageFile) {
  LanguageRegistry& reg = state.Languages;
  ASSERT_TRUE(reg.WriteLanguageFile(german));
  const fs::path here = WriteTableHere("here.dat", Numbered(1, 2, "h"));
  const fs::path there = WriteTableIn(german, english, "there.dat", Numbered(1, 3, "t"));
  ASSERT_TRUE(state.Workspace.SaveWorkspace());
  const fs::path config = CfgPath(reg, english, german);
  const std::vector<fs::path> files = {here, there, config, reg.LanguageFilePath(german)};
  std::vector<std::string> contents;
  // The contents must be read before the erasure, which deletes the files.
  for (const fs::path& file : files) contents.push_back(ReadBytes(file));

  const LanguageErasure erasure = EraseLanguage(reg, german);
  EXPECT_TRUE(erasure.FilesDeleted);
  EXPECT_TRUE(erasure.FoldersRemoved);
  for (const fs::path& file : files) EXPECT_FALSE(fs::exists(file)) << file;

  // The language is gone from the registry; its files are found by its name.
  Language gone;
  gone.Name = "German";
  const std::vector<Backup> copies = PairBackups(store, reg, english, gone);
  // Four copies, with one found below for each of four different files, leave no room for a copy
  // of anything else.
  ASSERT_EQ(copies.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const auto copy =
        std::find_if(copies.begin(), copies.end(), [&](const Backup& b) { return b.Original == files[i]; });
    ASSERT_NE(copy, copies.end()) << files[i];
    EXPECT_EQ(copy->Reason, BackupReason::Erase);
    // The erasure removed folders as well, so restoring must also work where the folder of the
    // original is gone.
    EXPECT_EQ(RestoreBackup(store, *copy, std::nullopt).Status, BackupRestore::Result::Restored);
    EXPECT_EQ(ReadBytes(files[i]), contents[i]) << files[i];
  }
}

TEST_F(BackupTest, AnIdNamesACopyInsideTheBackupsAndNothingElse) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 2, "w"));
  ASSERT_TRUE(WriteNumbered(words, 3));
  const std::vector<Backup> copies = store.BackupsOf(words);
  ASSERT_EQ(copies.size(), 1u);
  const std::optional<Backup> found = store.FindBackup(copies[0].Id);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->File, copies[0].File);
  EXPECT_EQ(found->Original, words);

  WriteBytes(home / "backups/data/English/German/notes.txt", "not a copy");
  // This file exists and is named like a copy, so only its place outside the backups can be the
  // reason to refuse it.
  WriteBytes(home / "outside.dat.20240501T120000Z.day", "outside");
  // Refused in turn are a name without time and reason, a step out of the folder, an absolute
  // path, a well-formed name with no file behind it, and an empty id.
  for (const std::string& id :
       {std::string("data/English/German/notes.txt"), std::string("../outside.dat.20240501T120000Z.day"),
        (home / "outside.dat.20240501T120000Z.day").string(),
        std::string("data/English/German/words.dat.20240501T120000Z.erase"), std::string()})
    EXPECT_FALSE(store.FindBackup(id)) << id;
  EXPECT_EQ(store.BackupsIn(Folder(english, german)).size(), 1u);
}

}  // namespace
}  // namespace nalo::test
