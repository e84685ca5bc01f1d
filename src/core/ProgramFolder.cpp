#include "ProgramFolder.h"

#include <unistd.h>

#include <cstdlib>

namespace nalo {
namespace fs = std::filesystem;

fs::path ExecutableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

fs::path FindProgramFolder(const fs::path& executableFolder) {
  if (const char* home = std::getenv("NALO_HOME"); home && *home) return fs::path(home);
  if (::access(executableFolder.c_str(), W_OK) == 0) return executableFolder;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "nalo";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : ".") / ".local/share/nalo";
}

}  // namespace nalo
