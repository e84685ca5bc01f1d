// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace nalo {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kSinkBuffer = 1 << 16;

FileStamp StampOfStat(const struct stat& st) {
  return {true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}
// WriteFileWith's temporary files: a short name of their own, so that a target whose name is near the file
// system's limit can still be written.
constexpr std::string_view kTempPrefix = ".nalo-";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kTempRandom = "XXXXXX";

bool ReadAtMost(int fd, std::size_t maxBytes, std::string& data) {
  char chunk[1 << 16];
  while (data.size() < maxBytes) {
    const ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, maxBytes - data.size()));
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.append(chunk, static_cast<std::size_t>(got));
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// A writer holds a lock on its temporary file until the file has its final name, so a temporary file that
// can be locked was left by a writer that ended before its rename.
void RemoveLeftTempFiles(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!IsWriterTempName(it->path().filename())) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(it->path().c_str());
    ::close(fd);
  }
}

// A name of the temporary files' pattern that no file in folder has; empty when none can be made.
fs::path UnusedTempName(const fs::path& folder) {
  std::string pattern = (folder / std::string(kTempPrefix).append(kTempRandom).append(kTempSuffix)).string();
  const int fd = ::mkstemps(pattern.data(), static_cast<int>(kTempSuffix.size()));
  if (fd < 0) return {};
  ::close(fd);
  ::unlink(pattern.c_str());
  return pattern;
}

// Closes and removes the temporary file unless it was handed over.
class TempFile {
 public:
  explicit TempFile(const fs::path& folder) {
    const std::string name = std::string(kTempPrefix).append(kTempRandom).append(kTempSuffix);
    for (int attempt = 0; attempt < 3; ++attempt) {
      std::string pattern = (folder / name).string();
      const int fd = ::mkstemps(pattern.data(), static_cast<int>(kTempSuffix.size()));
      if (fd < 0) return;
      // Another writer may have taken the file for a leftover between its creation and the lock; then the
      // name no longer leads to it, and a new one is made.
      struct stat opened {
      }, named{};
      if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &opened) == 0 && ::stat(pattern.c_str(), &named) == 0 &&
          opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
        fd_ = fd;
        path_ = pattern;
        return;
      }
      ::close(fd);
    }
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_ && !path_.empty()) ::unlink(path_.c_str());
  }
  TempFile(TempFile&& other) noexcept
      : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)), kept_(std::exchange(other.kept_, true)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  TempFile& operator=(TempFile&&) = delete;

  int Fd() const { return fd_; }
  // Makes the content durable and moves it over target. The file is closed, and its lock released, only
  // after the rename.
  bool ReplaceTarget(const fs::path& target, mode_t mode) { return Finish(mode) && MoveTo(target); }
  // The content made durable, with the mode that the target is to have.
  bool Finish(mode_t mode) { return ::fchmod(fd_, mode) == 0 && ::fsync(fd_) == 0; }
  bool MoveTo(const fs::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return false;
    kept_ = true;
    ::close(fd_);
    fd_ = -1;
    SyncFolder(target.parent_path());
    return true;
  }

 private:
  fs::path path_;
  int fd_ = -1;
  bool kept_ = false;
};

}  // namespace

bool IsReadOnly(const fs::path& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return false;
  constexpr auto kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (st.permissions() & kAnyWrite) == fs::perms::none || ::access(path.c_str(), W_OK) != 0;
}

bool IsWriterTempName(const fs::path& name) {
  const std::string text = name.string();
  return text.size() == kTempPrefix.size() + kTempRandom.size() + kTempSuffix.size() && text.starts_with(kTempPrefix) &&
         text.ends_with(kTempSuffix);
}

int OpenRegularFile(const fs::path& path) {
  // Checked before opening too: opening a device or a pipe may have effects of its own.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

FileStamp StampOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return StampOfStat(st);
}

void FileSink::Put(std::string_view bytes) {
  // Writers put a few bytes at a time: they go into a buffer of fixed size that is written when full.
  if (buffer_.capacity() < kSinkBuffer) buffer_.reserve(kSinkBuffer);
  if (buffer_.size() + bytes.size() > kSinkBuffer) Flush();
  buffer_.append(bytes);
  if (buffer_.size() >= kSinkBuffer) Flush();
}

void FileSink::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw StreamError("write failed");
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
}

FileRecords::FileRecords(const fs::path& path, std::size_t window, std::uint64_t from) {
  fd_ = OpenRegularFile(path);
  if (fd_ < 0) return;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || from > static_cast<std::uint64_t>(st.st_size) ||
      (from > 0 && ::lseek(fd_, static_cast<off_t>(from), SEEK_SET) < 0)) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  stamp_ = StampOfStat(st);
  fileSize_ = static_cast<std::uint64_t>(st.st_size);
  consumed_ = from;
  window_.resize(
      static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_ - from + 1, std::max<std::size_t>(window, 1))));
}

FileRecords::~FileRecords() {
  if (fd_ >= 0) ::close(fd_);
}

void FileRecords::ReadRecord(const std::function<void(ByteReader&)>& read) {
  if (fd_ < 0) throw StreamError("file not open");
  for (;;) {
    ByteReader in(std::string_view(window_).substr(begin_, end_ - begin_));
    try {
      read(in);
      begin_ += in.Position();
      consumed_ += in.Position();
      return;
    } catch (const StreamError&) {
      if (fileEnded_) throw;
    }
    LoadMore();
  }
}

void FileRecords::LoadMore() {
  const std::size_t kept = end_ - begin_;
  if (kept == window_.size()) {
    // One record is larger than the window: it grows, but never beyond what the rest of the file can fill.
    const std::uint64_t needed = std::max<std::uint64_t>(kept + 1, Remaining() + 1);
    window_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(2 * window_.size(), needed)));
  }
  std::memmove(window_.data(), window_.data() + begin_, kept);
  begin_ = 0;
  end_ = kept;
  while (end_ < window_.size()) {
    const ssize_t got = ::read(fd_, window_.data() + end_, window_.size() - end_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw StreamError("read failed");
    if (got == 0) {
      fileEnded_ = true;
      return;
    }
    end_ += static_cast<std::size_t>(got);
  }
}

bool ReadFileWith(const fs::path& path, const StreamReader& reader, std::size_t maxBytes) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  std::string data;
  bool ok = false;
  try {
    struct stat st {};
    if (::fstat(fd, &st) == 0) data.reserve(std::min(static_cast<std::size_t>(st.st_size), maxBytes));
    ok = ReadAtMost(fd, maxBytes, data);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  ::close(fd);
  if (!ok) return false;
  try {
    ByteReader in(data);
    return reader(in);
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<std::string> ReadFileHead(const fs::path& path, std::size_t maxBytes) {
  std::string head;
  const auto takeAll = [&head](ByteReader& in) {
    head = std::string(in.Take(in.Remaining()));
    return true;
  };
  if (!ReadFileWith(path, takeAll, maxBytes)) return std::nullopt;
  return head;
}

namespace {

// Where writing path goes, and the mode that the new file gets: a link is written through, and an existing
// file keeps its mode. None for a target that may not be replaced: read-only, or not a regular file.
std::optional<std::pair<fs::path, mode_t>> WritableTarget(const fs::path& path) {
  // Writing through a link replaces the file it points to, not the link.
  std::error_code ec;
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    target = fs::canonical(path, ec);
    if (ec) return std::nullopt;
  }
  mode_t mode = 0666 & ~[] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    mode = st.st_mode & 07777;
  }
  if (IsReadOnly(target)) return std::nullopt;
  return std::make_pair(std::move(target), mode);
}

// The new content of target in a temporary file beside it, written and made durable; none when it fails.
std::optional<TempFile> WrittenTempFile(const fs::path& target, mode_t mode, const StreamWriter& writer) {
  RemoveLeftTempFiles(target.parent_path());
  TempFile temp(target.parent_path());
  if (temp.Fd() < 0) return std::nullopt;
  try {
    FileSink sink(temp.Fd());
    if (!writer(sink)) return std::nullopt;
    sink.Flush();
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!temp.Finish(mode)) return std::nullopt;
  return temp;
}

}  // namespace

bool WriteFileWith(const fs::path& path, const StreamWriter& writer) {
  const auto target = WritableTarget(path);
  if (!target) return false;
  std::optional<TempFile> temp = WrittenTempFile(target->first, target->second, writer);
  return temp && temp->MoveTo(target->first);
}

struct FileBatch::Pending {
  fs::path Path;    // as the caller named it
  fs::path Target;  // where the content goes (through a link)
  TempFile Temp;
  fs::path Kept;  // a second name of the old file while the batch is committed; empty when there was none
};

FileBatch::FileBatch() = default;

FileBatch::~FileBatch() {
  // Uncommitted temporary files go with their objects.
  for (const Pending& pending : pending_)
    if (!pending.Kept.empty()) ::unlink(pending.Kept.c_str());
}

bool FileBatch::Add(const fs::path& path, const StreamWriter& writer) {
  if (!failedPath_.empty()) return false;
  const auto target = WritableTarget(path);
  std::optional<TempFile> temp = target ? WrittenTempFile(target->first, target->second, writer) : std::nullopt;
  if (!temp) {
    failedPath_ = path;
    return false;
  }
  pending_.push_back({path, target->first, std::move(*temp), {}});
  return true;
}

bool FileBatch::Commit() {
  if (!failedPath_.empty()) return false;
  // Every old file gets a second name first, which restores it should a later rename fail. Until all have one,
  // nothing has changed.
  for (Pending& pending : pending_) {
    struct stat st {};
    if (::stat(pending.Target.c_str(), &st) != 0) continue;  // a new file has no old content to keep
    pending.Kept = UnusedTempName(pending.Target.parent_path());
    if (pending.Kept.empty()) return Failed(pending.Path);
    if (::link(pending.Target.c_str(), pending.Kept.c_str()) != 0) {
      pending.Kept.clear();
      return Failed(pending.Path);
    }
  }
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (pending_[i].Temp.MoveTo(pending_[i].Target)) continue;
    // Back to the old content, in every file renamed so far.
    for (std::size_t k = 0; k < i; ++k) {
      if (pending_[k].Kept.empty()) {
        ::unlink(pending_[k].Target.c_str());
      } else if (::rename(pending_[k].Kept.c_str(), pending_[k].Target.c_str()) == 0) {
        pending_[k].Kept.clear();
      }
    }
    return Failed(pending_[i].Path);
  }
  for (Pending& pending : pending_) {
    if (!pending.Kept.empty()) ::unlink(pending.Kept.c_str());
    pending.Kept.clear();
  }
  pending_.clear();
  return true;
}

bool FileBatch::Failed(const fs::path& path) {
  failedPath_ = path;
  return false;
}

}  // namespace nalo
