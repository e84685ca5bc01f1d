#pragma once
// Every data file is read through ReadFileWith and replaced through WriteFileWith.

#include <filesystem>
#include <functional>

#include "core/io/ByteStream.h"

namespace nalo {

using StreamReader = std::function<bool(ByteReader&)>;
using StreamWriter = std::function<bool(ByteSink&)>;

// Reads the whole file and hands it to reader. Answers false when the file can't be read or the reader
// fails or throws.
bool ReadFileWith(const std::filesystem::path& path, const StreamReader& reader);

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
