// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/WriterLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace nalo {
namespace {

// A lock of the whole file on its own open file (not on the process, as plain record locks are): two holders
// in one process exclude each other too, and closing another descriptor of the file releases nothing.
bool TryLock(int fd, short type) {
  struct flock whole = {};
  whole.l_type = type;
  whole.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

}  // namespace

WriterLock::WriterLock(std::filesystem::path programFolder) : lockFile_(std::move(programFolder) / kWriterLockFile) {}

WriterLock::~WriterLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool WriterLock::Acquire() {
  if (depth_ > 0) {
    ++depth_;
    return true;
  }
  short type = F_WRLCK;
  int fd = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    type = F_RDLCK;
    fd = ::open(lockFile_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fd < 0) {
    depth_ = 1;
    return true;
  }
  const auto deadline = std::chrono::steady_clock::now() + Wait;
  auto pause = std::chrono::milliseconds(1);
  while (!TryLock(fd, type)) {
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
      // A file system without such locks: the writers there go on as they would without the lock.
      ::close(fd);
      depth_ = 1;
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return false;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  fd_ = fd;
  depth_ = 1;
  return true;
}

void WriterLock::Release() {
  if (depth_ == 0 || --depth_ > 0) return;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace nalo
