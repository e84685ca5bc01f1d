// SPDX-License-Identifier: GPL-3.0-or-later
// The review log on any bytes: a file that SQLite takes for a database (the sample log tests/data/reviews-v1.sqlite,
// changed here and there) must be read without a crash, whatever values its rows hold.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/review/ReviewLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("nalo-fuzz-" + std::to_string(::getpid()) + ".sqlite");
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    nalo::ReviewLog log(path, nalo::ReviewLog::Access::Write);
    static_cast<void>(log.Settings());
    const nalo::ReviewPair pair{"english", "german"};
    static_cast<void>(log.Directions(pair));
    static_cast<void>(log.ForEachReview(&pair, [](const nalo::LoggedReview&) {}));
    static_cast<void>(log.Histories());
    static_cast<void>(log.Rebuild());
  }
  return 0;
}
