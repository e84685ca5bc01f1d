// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One writer at a time in a program folder. The program and every nalo-tool hold this lock around each of
// their read-change-write steps (read a table, add an entry, rename the new file over the old one), so that no
// writer renames its file over what another one read and changed meanwhile. It is an advisory lock on a file
// of the program folder, held through an open file, so the kernel releases it when its process ends: a killed
// writer leaves no stale lock behind.

#include <chrono>
#include <filesystem>
#include <string_view>

namespace nalo {

inline constexpr std::string_view kWriterLockFile = "nalo-writer.lock";

// How long a writer waits for another one before it gives up: a writer holds the lock for one step only,
// which takes well under a second even for a large table.
inline constexpr std::chrono::milliseconds kWriterLockWait{5000};

class WriterLock {
 public:
  explicit WriterLock(std::filesystem::path programFolder);
  ~WriterLock();
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;

  // Takes the lock, waiting for another writer at most Wait; false when it is still held then.
  // Calls nest: a step that locks inside another step that holds the lock goes on, and the lock is released
  // by the last Release. In a folder where the lock file can't be created, nothing can be written either:
  // a reader there takes the lock to share it with other readers, or does without it when there is no file.
  [[nodiscard]] bool Acquire();
  void Release();
  [[nodiscard]] bool Held() const { return depth_ > 0; }

  const std::filesystem::path& LockFile() const { return lockFile_; }

  // How long Acquire waits for another writer.
  std::chrono::milliseconds Wait = kWriterLockWait;

 private:
  std::filesystem::path lockFile_;
  int fd_ = -1;
  int depth_ = 0;
};

// Holds a WriterLock for a scope: `if (const WriterLockHold hold{lock}; !hold) ...` answers a busy writer.
class [[nodiscard]] WriterLockHold {
 public:
  explicit WriterLockHold(WriterLock& lock) : lock_(lock), held_(lock.Acquire()) {}
  ~WriterLockHold() {
    if (held_) lock_.Release();
  }
  WriterLockHold(const WriterLockHold&) = delete;
  WriterLockHold& operator=(const WriterLockHold&) = delete;
  explicit operator bool() const { return held_; }

 private:
  WriterLock& lock_;
  bool held_;
};

}  // namespace nalo
