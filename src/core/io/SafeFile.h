// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every data file is read through ReadFileWith and replaced through WriteFileWith.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/io/ByteStream.h"

namespace nalo {

using StreamReader = std::function<bool(ByteReader&)>;
using StreamWriter = std::function<bool(ByteSink&)>;

inline constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

// Opens path for reading, without blocking on a named pipe or a device: -1 unless path is a regular file (or a
// link to one).
int OpenRegularFile(const std::filesystem::path& path);

// Reads the file, at most its first maxBytes, and hands the bytes to reader. Answers false when the file
// can't be read or isn't a regular file, or the reader fails or throws.
[[nodiscard]] bool ReadFileWith(const std::filesystem::path& path, const StreamReader& reader,
                                std::size_t maxBytes = kWholeFile);

// At most maxBytes from the start of a regular file; none when it can't be opened or read or isn't a regular
// file (a FIFO or a device is never waited on).
std::optional<std::string> ReadFileHead(const std::filesystem::path& path, std::size_t maxBytes);

// Writes through writer into a temporary file beside path and renames it over path only when the writer
// succeeded and every byte reached the disk, so a failed write leaves the previous file as it was. A read-only
// existing target, and one that is not a regular file (a folder, a device, a pipe), answers false and is not
// touched; a link to a regular file is written through. Temporary files that earlier writes left behind in
// the folder (a process killed while writing) are removed first.
[[nodiscard]] bool WriteFileWith(const std::filesystem::path& path, const StreamWriter& writer);

// Files replaced together, as one step: each new content goes into a temporary file beside its target first, and
// only when every one is complete are they renamed over their targets. Each old file keeps a second name until
// then; should a rename fail, the files renamed before it get their old content back. Either every file has its
// new content or every file keeps its old one (short of a crash during the renames).
class FileBatch {
 public:
  FileBatch();
  // Temporary files that were not committed are removed.
  ~FileBatch();
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;

  // Writes the new content of path through writer into its temporary file, with the rules of WriteFileWith (a
  // read-only target or one that is no regular file fails). False when it fails, or failed for an earlier file.
  [[nodiscard]] bool Add(const std::filesystem::path& path, const StreamWriter& writer);
  // Renames every temporary file over its target; false when the batch failed, every file then as it was.
  [[nodiscard]] bool Commit();
  // The file that failed, as it was named to Add; empty while none did.
  const std::filesystem::path& FailedPath() const { return failedPath_; }

 private:
  struct Pending;
  [[nodiscard]] bool Failed(const std::filesystem::path& path);

  std::vector<Pending> pending_;
  std::filesystem::path failedPath_;
};

// Whether an existing file or folder refuses to be written: no write permission at all (which holds even for
// the superuser, who would be let through by the system) or none for this user.
[[nodiscard]] bool IsReadOnly(const std::filesystem::path& path);

// Whether name is one of the temporary files that WriteFileWith creates.
[[nodiscard]] bool IsWriterTempName(const std::filesystem::path& name);

// One version of a file as it lies on disk. WriteFileWith renames a new file over the old one, which changes
// the inode; a change in place changes the size or the modification time.
struct FileStamp {
  bool Exists = false;
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = 0;
  std::int64_t ModifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::filesystem::path& path);

// Where a reader takes its records from, one at a time: bytes in memory, or a file read piece by piece.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // Runs read on the bytes not yet consumed and consumes what it took. read must leave nothing behind when it
  // throws: a source may run it again from the same place once it holds more of the data. Throws StreamError
  // when the data ends before read is done.
  virtual void ReadRecord(const std::function<void(ByteReader&)>& read) = 0;
  // The bytes not yet consumed, also those a file has not handed over yet.
  virtual std::uint64_t Remaining() const = 0;
};

// The records of bytes in memory.
class MemoryRecords : public RecordSource {
 public:
  explicit MemoryRecords(ByteReader& in) : in_(in) {}
  void ReadRecord(const std::function<void(ByteReader&)>& read) override { read(in_); }
  std::uint64_t Remaining() const override { return in_.Remaining(); }

 private:
  ByteReader& in_;
};

// The records of a file, read a piece at a time, so that a reader of a large file holds only the piece that
// the current record needs. Only regular files are read: a FIFO or a device is refused without blocking.
class FileRecords : public RecordSource {
 public:
  // window: the size of the first piece (at most the file's size); large enough that reading costs few
  // system calls, small enough to stay unnoticed beside the data read into it. from: the byte at which the
  // records begin.
  explicit FileRecords(const std::filesystem::path& path, std::size_t window = 1 << 20, std::uint64_t from = 0);
  ~FileRecords() override;
  FileRecords(const FileRecords&) = delete;
  FileRecords& operator=(const FileRecords&) = delete;

  [[nodiscard]] bool IsOpen() const { return fd_ >= 0; }
  void ReadRecord(const std::function<void(ByteReader&)>& read) override;
  std::uint64_t Remaining() const override { return fileSize_ > consumed_ ? fileSize_ - consumed_ : 0; }
  // Where in the file the next record begins.
  std::uint64_t Consumed() const { return consumed_; }
  // The version of the file that is read, as StampOf gave it when it was opened.
  const FileStamp& Stamp() const { return stamp_; }

 private:
  // Keeps the unconsumed bytes and adds the next piece of the file; a window that a record fills wholly grows.
  void LoadMore();

  int fd_ = -1;
  FileStamp stamp_;
  std::uint64_t fileSize_ = 0;
  std::uint64_t consumed_ = 0;
  std::string window_;
  std::size_t begin_ = 0;  // the unconsumed bytes are window_[begin_, end_)
  std::size_t end_ = 0;
  bool fileEnded_ = false;
};

// A sink writing to an open file descriptor through a buffer; Put and Flush throw StreamError on failure.
class FileSink : public ByteSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  void Put(std::string_view bytes) override;
  void Flush();

 private:
  int fd_;
  std::string buffer_;
};

}  // namespace nalo
