// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProgramLock.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <string>
#include <vector>

#include "core/io/SafeFile.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

// A lock file holds three or four short lines.
constexpr std::size_t kLockFileLimit = 4096;

std::vector<std::string> LockLines(const fs::path& path) {
  std::vector<std::string> lines;
  // An unreadable lock file holds no lines, which is the answer.
  static_cast<void>(ReadFileWith(
      path,
      [&lines](ByteReader& in) {
        std::string line;
        for (const char c : in.Take(in.Remaining())) {
          if (c != '\n') {
            line += c;
            continue;
          }
          lines.push_back(std::move(line));
          line.clear();
        }
        if (!line.empty()) lines.push_back(std::move(line));
        return true;
      },
      kLockFileLimit));
  return lines;
}

std::string ThisHost() {
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

// The file name of the executable that process pid runs, as QLockFile records it; empty when it can't be told.
std::string ProgramNameOf(long pid) {
  std::error_code ec;
  std::string target = fs::read_symlink(fs::path("/proc") / std::to_string(pid) / "exe", ec).string();
  if (ec) return {};
  constexpr std::string_view kDeleted = " (deleted)";
  if (target.ends_with(kDeleted)) target.resize(target.size() - kDeleted.size());
  return fs::path(target).filename().string();
}

}  // namespace

bool ProgramHoldsFolder(const fs::path& programFolder) {
  const std::vector<std::string> lines = LockLines(programFolder / kProgramLockFile);
  if (lines.empty()) return false;
  long pid = 0;
  const std::string& pidText = lines[0];
  const auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
  if (error != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) return false;
  if (lines.size() > 2 && !lines[2].empty() && lines[2] != ThisHost()) return true;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
  // The id of an ended program may have passed to another one.
  const std::string running = ProgramNameOf(pid);
  if (lines.size() > 1 && !running.empty() && running != fs::path(lines[1]).filename().string()) return false;
  return true;
}

}  // namespace nalo
