#pragma once
// Every data file is read through ReadFileWith and replaced through WriteFileWith.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/io/ByteStream.h"

namespace nalo {

using StreamReader = std::function<bool(ByteReader&)>;
using StreamWriter = std::function<bool(ByteSink&)>;

// Reads the whole file and hands it to reader. Answers false when the file can't be read or the reader
// fails or throws.
bool ReadFileWith(const std::filesystem::path& path, const StreamReader& reader);

// At most maxBytes from the start of a regular file; none when it can't be opened or read or isn't a regular
// file (a FIFO or a device is never waited on).
std::optional<std::string> ReadFileHead(const std::filesystem::path& path, std::size_t maxBytes);

// Writes through writer into a new file beside path and renames it over path only when the writer succeeded
// and every byte reached the disk, so a failed write leaves the previous file as it was. A read-only existing
// target answers false and is not touched.
bool WriteFileWith(const std::filesystem::path& path, const StreamWriter& writer);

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
