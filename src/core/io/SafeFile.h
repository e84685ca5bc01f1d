#pragma once
// Every data file is read through ReadFileWith and replaced through WriteFileWith.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>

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
bool ReadFileWith(const std::filesystem::path& path, const StreamReader& reader, std::size_t maxBytes = kWholeFile);

// Writes through writer into a temporary file beside path and renames it over path only when the writer
// succeeded and every byte reached the disk, so a failed write leaves the previous file as it was. A read-only
// existing target, and one that is not a regular file (a folder, a device, a pipe), answers false and is not
// touched; a link to a regular file is written through. Temporary files that earlier writes left behind in
// the folder (a process killed while writing) are removed first.
bool WriteFileWith(const std::filesystem::path& path, const StreamWriter& writer);

// Whether name is one of the temporary files that WriteFileWith creates.
bool IsWriterTempName(const std::filesystem::path& name);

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
