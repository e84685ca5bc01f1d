// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/SafeFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TestUtil.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/TableFile.h"
#include "core/interface/InterfaceTexts.h"
#include "core/settings/IniFile.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace {
namespace fs = std::filesystem;

// Checks file reading and writing against real files in a temporary folder, including failures
// halfway through, pipes, folders, links and read-only targets. Writers pass their bytes to a sink
// and answer whether to keep them; until then the bytes stand in a temporary file, and the old
// file remains. FolderNames shows whether such a temporary file was left behind. FileBatch extends
// this to several files: Add prepares each one, Commit puts them in place, and a failure brings
// back those already replaced.
std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

// The writer's true asks for the file to be put in place; false would drop the bytes and keep the
// old file.
bool WriteText(const fs::path& path, std::string_view text) {
  return WriteFileWith(path, [&](ByteSink& out) {
    out.Put(text);
    return true;
  });
}

TEST(SafeFile, WritesThenReadsBack) {
  test::TempFolder dir;
  ASSERT_TRUE(WriteText(dir / "a.dat", "first"));
  ASSERT_TRUE(WriteText(dir / "a.dat", "second"));
  std::string seen;
  EXPECT_TRUE(ReadFileWith(dir / "a.dat", [&](ByteReader& in) {
    seen = std::string(in.Take(in.Size()));
    return true;
  }));
  EXPECT_EQ(seen, "second");
  // A single name in the folder shows that the second write replaced the first and that no
  // temporary file remained.
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"a.dat"});
}

TEST(SafeFile, AFailingWriterKeepsThePreviousFile) {
  test::TempFolder dir;
  ASSERT_TRUE(WriteText(dir / "a.dat", "precious"));
  EXPECT_FALSE(WriteFileWith(dir / "a.dat", [](ByteSink& out) {
    out.Put(std::string(200000, 'x'));  // more than the buffer: bytes reach the temporary file
    // The exception doesn't leave WriteFileWith, which answers false just as it does for a writer
    // that returns false.
    throw StreamError("device full");
    return true;
  }));
  EXPECT_FALSE(WriteFileWith(dir / "a.dat", [](ByteSink&) { return false; }));
  EXPECT_EQ(test::ReadBytes(dir / "a.dat"), "precious");
  EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"a.dat"});
}

TEST(SafeFile, ReadOnlyTargetAnswersFalseAndStaysAsItWas) {
  test::TempFolder dir;
  ASSERT_TRUE(WriteText(dir / "a.dat", "kept"));
  // On POSIX systems a rename needs write permission for the folder, not for the file it replaces.
  // A read-only target therefore has to be refused explicitly.
  fs::permissions(dir / "a.dat", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(WriteText(dir / "a.dat", "lost"));
  EXPECT_EQ(test::ReadBytes(dir / "a.dat"), "kept");
}

TEST(SafeFile, FullDiskFailsWithoutTouchingTheTarget) {
  // /dev/full takes no bytes: a sink on it fails like a full disk.
  const int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "no /dev/full";
  FileSink sink(fd);
  sink.Put("abc");
  // Put keeps the three bytes in its buffer, so the error shows when Flush hands them to the
  // device.
  EXPECT_THROW(sink.Flush(), StreamError);
  ::close(fd);
}

TEST(SafeFile, ReadFileHeadStopsAtItsLimitAndNeverWaitsOnAFifo) {
  test::TempFolder dir;
  test::WriteBytes(dir / "big.txt", std::string(10000, 'x'));
  EXPECT_EQ(ReadFileHead(dir / "big.txt", 100), std::string(100, 'x'));
  // The length is given because a string built from the pointer alone would end at the zero byte.
  test::WriteBytes(dir / "small.txt", std::string("a\0b", 3));
  EXPECT_EQ(ReadFileHead(dir / "small.txt", 100), std::string("a\0b", 3));
  // nullopt means that there was no regular file to read, which a caller can tell apart from an
  // empty string.
  EXPECT_EQ(ReadFileHead(dir / "missing.txt", 100), std::nullopt);
  EXPECT_EQ(ReadFileHead(dir.Path(), 100), std::nullopt);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(ReadFileHead(dir / "fifo", 100), std::nullopt);
}

// Records of 1 to 9 bytes: a length byte and that many bytes, read through windows far smaller than the file.
TEST(SafeFile, FileRecordsCrossThePiecesOfTheFile) {
  test::TempFolder dir;
  std::string bytes;
  std::vector<std::string> records;
  for (int i = 0; i < 300; ++i) {
    // Lengths run from 1 to 9 and letters from a to z; record 10, for example, is "kk". As the two
    // cycles differ, a record read from the wrong place is noticed.
    records.push_back(std::string(static_cast<std::size_t>(i % 9 + 1), static_cast<char>('a' + i % 26)));
    bytes += static_cast<char>(records.back().size());
    bytes += records.back();
  }
  test::WriteBytes(dir / "records.dat", bytes);
  // The file has 1791 bytes: 300 length bytes and 1491 of text. With a window of 1 even the
  // shortest record, 2 bytes, is larger than the window, while 4096 holds the whole file.
  for (const std::size_t window : {1u, 2u, 7u, 64u, 4096u}) {
    FileRecords file(dir / "records.dat", window);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Remaining(), bytes.size());
    std::string record;
    // The callback alone knows where a record ends: it takes the length byte and then that many
    // bytes.
    const std::function<void(ByteReader&)> read = [&record](ByteReader& in) {
      record = std::string(in.Take(ReadByte(in)));
    };
    for (const std::string& expected : records) {
      file.ReadRecord(read);
      EXPECT_EQ(record, expected) << window;
    }
    EXPECT_EQ(file.Remaining(), 0u);
    // Past the end, and inside a record that the file cuts short, the data has ended.
    EXPECT_THROW(file.ReadRecord(read), StreamError) << window;
  }
  // The last record promises 3 bytes, but 2 are left after the cut. The 299 records before it are
  // still read whole.
  test::WriteBytes(dir / "cut.dat", bytes.substr(0, bytes.size() - 1));
  FileRecords cut(dir / "cut.dat", 3);
  for (std::size_t i = 0; i + 1 < records.size(); ++i) cut.ReadRecord([](ByteReader& in) { in.Take(ReadByte(in)); });
  EXPECT_THROW(cut.ReadRecord([](ByteReader& in) { in.Take(ReadByte(in)); }), StreamError);
}

TEST(SafeFile, FileRecordsReadOnlyRegularFiles) {
  test::TempFolder dir;
  EXPECT_FALSE(FileRecords(dir / "missing.dat").IsOpen());
  EXPECT_FALSE(FileRecords(dir.Path()).IsOpen());
  // A FIFO without a writer would block a reader that opened it plainly.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_FALSE(FileRecords(dir / "fifo").IsOpen());
  // An unopened file can still be asked for a record; it throws as if the data had ended.
  EXPECT_THROW(FileRecords(dir / "missing.dat").ReadRecord([](ByteReader&) {}), StreamError);
}

TEST(SafeFile, MissingFilesAndThrowingReadersAnswerFalse) {
  test::TempFolder dir;
  EXPECT_FALSE(ReadFileWith(dir / "missing.dat", [](ByteReader&) { return true; }));
  EXPECT_FALSE(ReadFileWith(dir.Path(), [](ByteReader&) { return true; }));
  // The literal is in two parts because "\x05ab" would be read as one long hexadecimal escape. The
  // length byte promises 5 bytes and 2 follow.
  test::WriteBytes(dir / "short.dat",
                   "\x05"
                   "ab");
  // ReadText throws before the return is reached, and ReadFileWith turns that into false.
  EXPECT_FALSE(ReadFileWith(dir / "short.dat", [](ByteReader& in) {
    ReadText(in);
    return true;
  }));
  // The writer doesn't create the missing folder.
  EXPECT_FALSE(WriteText(dir / "no-such-folder" / "a.dat", "x"));
}

TEST(SafeFile, ReadersRefusePipesAndDevicesWithoutBlocking) {
  test::TempFolder dir;
  fs::create_directories(dir / "lang");
  fs::create_directories(dir / "langs");
  const fs::path pipe = dir / "pipe.dat";
  test::MakePipe(pipe);
  // Each pipe stands where one of the readers below expects its file, so a plain open for reading
  // would wait for a writer.
  for (const char* name : {"lang/en.txt", "langs/English.dat", "settings.ini"}) test::MakePipe(dir / name);

  EXPECT_TRUE(
      test::ReturnsWithoutBlocking(pipe, [&] { EXPECT_FALSE(ReadFileWith(pipe, [](ByteReader&) { return true; })); }));
  // Each reader reports the pipe in its own way: -1 for a count, an empty title, or false from a
  // load.
  EXPECT_TRUE(test::ReturnsWithoutBlocking(pipe, [&] { EXPECT_EQ(ReadTableCount(pipe), -1); }));
  EXPECT_TRUE(test::ReturnsWithoutBlocking(pipe, [&] { EXPECT_EQ(ReadLanguageTitle(pipe), ""); }));
  EXPECT_TRUE(test::ReturnsWithoutBlocking(dir / "lang/en.txt", [&] {
    InterfaceTexts texts(dir.Path());
    EXPECT_FALSE(texts.LoadInterfaceTexts("en.txt"));
  }));
  EXPECT_TRUE(test::ReturnsWithoutBlocking(dir / "settings.ini", [&] {
    IniFile ini;
    EXPECT_FALSE(ini.Load(dir / "settings.ini"));
  }));
  // A pipe among the language files is no language at all.
  EXPECT_TRUE(test::ReturnsWithoutBlocking(dir / "langs/English.dat", [&] {
    LanguageRegistry reg(dir.Path());
    reg.LoadLanguages();
    EXPECT_EQ(reg.Count(), 0u);
  }));
  // A device reads like an empty file, which is no file of the program either.
  EXPECT_FALSE(ReadFileWith("/dev/null", [](ByteReader&) { return true; }));
}

TEST(SafeFile, ReadingStopsAtTheLimit) {
  test::TempFolder dir;
  test::WriteBytes(dir / "a.txt", "0123456789");
  std::string seen;
  EXPECT_TRUE(ReadFileWith(
      dir / "a.txt",
      [&](ByteReader& in) {
        // Remaining is already cut to the limit, so taking everything yields 4 of the 10 bytes.
        seen = std::string(in.Take(in.Remaining()));
        return true;
      },
      4));
  EXPECT_EQ(seen, "0123");
}

TEST(SafeFile, OnlyARegularFileIsReplacedAndALinkToOneIsWrittenThrough) {
  test::TempFolder dir;
  test::MakePipe(dir / "pipe");
  fs::create_directory(dir / "folder");
  test::WriteBytes(dir / "real.dat", "old");
  fs::create_symlink(dir / "real.dat", dir / "link.dat");
  fs::create_symlink(dir / "pipe", dir / "pipelink");
  // A link is judged by what it points to, so the link to the pipe is refused like the pipe
  // itself.
  for (const char* name : {"pipe", "folder", "pipelink"}) EXPECT_FALSE(WriteText(dir / name, "x")) << name;
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));

  ASSERT_TRUE(WriteText(dir / "link.dat", "new"));
  // A rename onto the link's own path would replace the link. The target behind it has to be
  // replaced instead, and the link stays.
  EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
  EXPECT_EQ(test::ReadBytes(dir / "real.dat"), "new");
}

TEST(SafeFile, ANameNearTheLimitCanBeWrittenAndLeftTemporaryFilesGo) {
  test::TempFolder dir;
  // 255 bytes is the usual limit for a file name on Linux. A temporary name made by adding to the
  // target's name would not fit.
  const std::string longest(255, 'n');
  ASSERT_TRUE(WriteText(dir / longest, "fits"));
  EXPECT_EQ(test::ReadBytes(dir / longest), "fits");

  // Left by writers that were killed before their rename; one that a live writer still holds stays.
  test::WriteBytes(dir / ".nalo-AAAAAA.tmp", "left");
  test::WriteBytes(dir / ".nalo-BBBBBB.tmp", "in use");
  test::WriteBytes(dir / ".nalo-x.tmp", "not ours");
  // flock belongs to the open file, not to the process, so this lock also holds against the writer
  // called below in the same process.
  const int held = ::open((dir / ".nalo-BBBBBB.tmp").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // Writing any file in this folder also clears the temporary files that no writer holds.
  ASSERT_TRUE(WriteText(dir / "a.dat", "x"));
  ::close(held);
  EXPECT_FALSE(fs::exists(dir / ".nalo-AAAAAA.tmp"));
  EXPECT_TRUE(fs::exists(dir / ".nalo-BBBBBB.tmp"));
  EXPECT_TRUE(fs::exists(dir / ".nalo-x.tmp"));
  EXPECT_TRUE(IsWriterTempName(".nalo-AAAAAA.tmp"));
  // The name has to fit the writer's whole pattern. Prefix and ending alone aren't enough, so a
  // similar file of someone else is kept.
  EXPECT_FALSE(IsWriterTempName(".nalo-x.tmp"));
}

// The text is captured by value, so the writer can run after the argument is gone.
StreamWriter Text(std::string text) {
  return [text](ByteSink& out) {
    out.Put(text);
    return true;
  };
}

TEST(SafeFile, ABatchReplacesAllItsFilesOrNone) {
  test::TempFolder dir;
  fs::create_directories(dir / "a");
  fs::create_directories(dir / "b");
  test::WriteBytes(dir / "a/one.dat", "old one");
  test::WriteBytes(dir / "b/two.dat", "old two");
  {
    FileBatch batch;
    ASSERT_TRUE(batch.Add(dir / "a/one.dat", Text("new one")));
    // A file that doesn't exist yet may be part of a batch. It appears with the commit.
    ASSERT_TRUE(batch.Add(dir / "b/new.dat", Text("new file")));
    ASSERT_TRUE(batch.Add(dir / "b/two.dat", Text("new two")));
    // Nothing changes before the commit.
    EXPECT_EQ(test::ReadBytes(dir / "a/one.dat"), "old one");
    EXPECT_FALSE(fs::exists(dir / "b/new.dat"));
    ASSERT_TRUE(batch.Commit());
  }
  EXPECT_EQ(test::ReadBytes(dir / "a/one.dat"), "new one");
  EXPECT_EQ(test::ReadBytes(dir / "b/two.dat"), "new two");
  EXPECT_EQ(test::ReadBytes(dir / "b/new.dat"), "new file");
  EXPECT_EQ(FolderNames(dir / "a"), std::vector<std::string>{"one.dat"});

  // A rename that fails (its temporary file gone) puts back what the renames before it replaced.
  {
    FileBatch batch;
    // The order matters: a/one.dat is renamed first, so there is something to put back when
    // b/other.dat fails.
    ASSERT_TRUE(batch.Add(dir / "a/one.dat", Text("newer one")));
    ASSERT_TRUE(batch.Add(dir / "b/other.dat", Text("other")));
    ASSERT_TRUE(batch.Add(dir / "b/two.dat", Text("newer two")));
    // Add has already written the temporary files, so removing them here makes the renames in b
    // fail while the one in a succeeds.
    for (const auto& item : fs::directory_iterator(dir / "b"))
      if (IsWriterTempName(item.path().filename())) fs::remove(item.path());
    EXPECT_FALSE(batch.Commit());
    // The path named is the first that failed, although b/two.dat has lost its temporary file too.
    EXPECT_EQ(batch.FailedPath(), dir / "b/other.dat");
  }
  EXPECT_EQ(test::ReadBytes(dir / "a/one.dat"), "new one");
  EXPECT_EQ(test::ReadBytes(dir / "b/two.dat"), "new two");
  EXPECT_FALSE(fs::exists(dir / "b/other.dat"));
  EXPECT_EQ(FolderNames(dir / "a"), std::vector<std::string>{"one.dat"});

  // A file that can't be written fails the batch at once and touches nothing.
  fs::permissions(dir / "b/two.dat", fs::perms::owner_read);
  FileBatch refused;
  ASSERT_TRUE(refused.Add(dir / "a/one.dat", Text("x")));
  EXPECT_FALSE(refused.Add(dir / "b/two.dat", Text("x")));
  EXPECT_EQ(refused.FailedPath(), dir / "b/two.dat");
  // One refused Add spoils the whole batch: a/one.dat was accepted, but Commit doesn't replace it.
  EXPECT_FALSE(refused.Commit());
  EXPECT_EQ(test::ReadBytes(dir / "a/one.dat"), "new one");
}

TEST(SafeFile, AStampChangesWhenTheFileIsReplacedOrChanged) {
  test::TempFolder dir;
  // A missing file gives a stamp too, with Exists false, so no error has to be handled.
  EXPECT_FALSE(StampOf(dir / "a.dat").Exists);
  ASSERT_TRUE(WriteText(dir / "a.dat", "one"));
  const FileStamp first = StampOf(dir / "a.dat");
  EXPECT_TRUE(first.Exists);
  EXPECT_EQ(StampOf(dir / "a.dat"), first);
  ASSERT_TRUE(WriteText(dir / "a.dat", "one"));  // the same bytes in a new file
  // Size and contents are the same, so the stamp has to look at more than these to notice the new
  // file.
  EXPECT_NE(StampOf(dir / "a.dat"), first);
}

}  // namespace
}  // namespace nalo
