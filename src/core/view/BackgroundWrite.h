// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bytes made ready on the caller's thread, written over their file on a thread of their own: the safe writer's
// flush to the disk doesn't hold up a window. The writing thread holds the writers' lock through a hold of its
// own, so that every other writer of the program and of nalo-tool waits for it as for any writer.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "core/io/SafeFile.h"

namespace nalo {

class BackgroundWrite {
 public:
  enum class Result { Written, ChangedOnDisk, WritersBusy, Failed };
  struct Done {
    std::filesystem::path Path;
    Result Outcome = Result::Failed;
    // The file as written; only with Written.
    FileStamp Stamp;
  };

  BackgroundWrite() = default;
  ~BackgroundWrite() { static_cast<void>(Wait()); }
  BackgroundWrite(const BackgroundWrite&) = delete;
  BackgroundWrite& operator=(const BackgroundWrite&) = delete;

  // Writes bytes over path unless the file is no longer as expected (another writer replaced it meanwhile).
  // The lock file lies in lockFolder; lockWait is how long the thread waits for another writer. finished, when
  // set, is called on the writing thread once the write is done. A write still running is waited for first.
  void Start(std::filesystem::path path, std::string bytes, FileStamp expected, std::filesystem::path lockFolder,
             std::chrono::milliseconds lockWait, std::function<void()> finished);
  // Waits for the write and answers how it went; none when no write was started since the last Wait.
  [[nodiscard]] std::optional<Done> Wait();

 private:
  std::thread thread_;
  Done done_;
};

}  // namespace nalo
