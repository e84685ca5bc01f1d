// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProgramFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <system_error>

namespace nalo {
namespace fs = std::filesystem;

// Settles where the program's files live and gets that folder ready. InstallFolder derives the
// place of the shipped interface files from the executable's folder, and FindProgramFolder takes
// an answer that differs from that folder as the sign of an installation. PrepareProgramFolder
// then fills the chosen folder from the shipped one. When the link to the running executable can't
// be read, the current folder stands in for its folder.
fs::path ExecutableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

fs::path InstallFolder(const fs::path& executableFolder) {
  std::error_code ec;
  const fs::path shared = executableFolder.parent_path() / "share/nalo";
  // For /usr/bin the shared folder is /usr/share/nalo. With lang/ in neither place, the
  // executable's folder remains the answer.
  if (!fs::is_directory(executableFolder / "lang", ec) && fs::is_directory(shared / "lang", ec)) return shared;
  return executableFolder;
}

fs::path FindProgramFolder(const fs::path& executableFolder) {
  if (const char* home = std::getenv("NALO_HOME"); home && *home) return fs::path(home);
  if (InstallFolder(executableFolder) == executableFolder && ::access(executableFolder.c_str(), W_OK) == 0)
    return executableFolder;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "nalo";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : ".") / ".local/share/nalo";
}

bool CanWriteFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // A file system without unnamed files answers by the access rights alone.
  if (errno == EOPNOTSUPP || errno == EISDIR) return ::access(folder.c_str(), W_OK) == 0;
  return false;
}

bool PrepareProgramFolder(const fs::path& folder, const fs::path& installFolder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Whether the folder exists now decides, not the error code of its creation.
  if (!fs::is_directory(folder, ec)) return false;
  if (fs::equivalent(folder, installFolder, ec)) return true;
  for (fs::directory_iterator it(installFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // rfind from position 0 matches only at the start of the name.
    if (!it->is_directory(ec) || (name != "lang" && name.rfind("doc_", 0) != 0)) continue;
    // A file that can't be copied leaves the program without that language, which it survives.
    std::error_code copyError;
    // The copy has its own error code, because an error in ec would end the loop before the
    // remaining folders.
    fs::copy(it->path(), folder / name, fs::copy_options::recursive | fs::copy_options::skip_existing, copyError);
  }
  return true;
}

}  // namespace nalo
