// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lock by which a running program claims its program folder. The program takes it with Qt's QLockFile,
// which writes the lock file as lines: the process id, the program's name and the host name. nalo-tool, which
// links no Qt, reads that file to leave the folder alone while the program runs.

#include <filesystem>
#include <string_view>

namespace nalo {

inline constexpr std::string_view kProgramLockFile = "nalo.lock";

// Whether a running program holds the lock of the program folder: its lock file names a process of this host
// that is alive and still runs the program that took the lock. A lock left by a program that ended (its
// process is gone, or its id now belongs to another program) is stale and holds nothing; a lock taken on
// another host can't be checked and counts as held.
[[nodiscard]] bool ProgramHoldsFolder(const std::filesystem::path& programFolder);

}  // namespace nalo
