#include "core/io/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

namespace nalo {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kSinkBuffer = 1 << 16;

bool ReadWhole(int fd, std::string& data) {
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.append(chunk, static_cast<std::size_t>(got));
  }
}

bool IsReadOnly(const fs::path& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return false;
  constexpr auto kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return fs::is_directory(st) || (st.permissions() & kAnyWrite) == fs::perms::none || ::access(path.c_str(), W_OK) != 0;
}

// Closes and removes the temporary file unless it was handed over.
class TempFile {
 public:
  explicit TempFile(const fs::path& target) {
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    std::string pattern = (target.parent_path() / name).string();
    fd_ = ::mkstemp(pattern.data());
    path_ = pattern;
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.c_str());
  }
  int Fd() const { return fd_; }
  // Makes the content durable and moves it over target.
  bool ReplaceTarget(const fs::path& target, mode_t mode) {
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) return false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return false;
    if (::rename(path_.c_str(), target.c_str()) != 0) return false;
    kept_ = true;
    SyncFolder(target.parent_path());
    return true;
  }

 private:
  static void SyncFolder(const fs::path& folder) {
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  fs::path path_;
  int fd_ = -1;
  bool kept_ = false;
};

}  // namespace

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

FileRecords::FileRecords(const fs::path& path, std::size_t window) {
  // Opened without blocking, so that a FIFO without writer can't stop the program; only regular files stay.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) return;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  fileSize_ = static_cast<std::uint64_t>(st.st_size);
  window_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_ + 1, std::max<std::size_t>(window, 1))));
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

bool ReadFileWith(const fs::path& path, const StreamReader& reader) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string data;
  bool ok = false;
  try {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      data.reserve(static_cast<std::size_t>(st.st_size));
      ok = ReadWhole(fd, data);
    }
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
  FileRecords file(path, maxBytes);
  if (!file.IsOpen()) return std::nullopt;
  const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(file.Remaining(), maxBytes));
  std::string head;
  try {
    file.ReadRecord([&](ByteReader& in) { head = in.Take(size); });
  } catch (const StreamError&) {
    return std::nullopt;  // the file shrank while it was read
  }
  return head;
}

bool WriteFileWith(const fs::path& path, const StreamWriter& writer) {
  // Writing through a link replaces the file it points to, not the link.
  std::error_code ec;
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    target = fs::canonical(path, ec);
    if (ec) return false;
  }
  if (IsReadOnly(target)) return false;
  mode_t mode = 0666 & ~[] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;

  TempFile temp(target);
  if (temp.Fd() < 0) return false;
  try {
    FileSink sink(temp.Fd());
    if (!writer(sink)) return false;
    sink.Flush();
  } catch (const std::exception&) {
    return false;
  }
  return temp.ReplaceTarget(target, mode);
}

}  // namespace nalo
