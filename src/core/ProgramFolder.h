// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program keeps its files: langs/, data/, settings.ini and the interface languages.

#include <filesystem>

namespace nalo {

// The settings file of the main window, the interface language and printing.
inline std::filesystem::path SettingsFile(const std::filesystem::path& programFolder) {
  return programFolder / "settings.ini";
}

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// Where the interface languages and help pages come with the program: beside the executable in a build, and
// share/nalo beside its bin/ folder in an installation (bin/ holds no lang/ of its own there).
std::filesystem::path InstallFolder(const std::filesystem::path& executableFolder);

// NALO_HOME when set, else the executable's folder; for an installed program, or when the executable's folder is
// not writable, the user's data folder ($XDG_DATA_HOME/nalo, else ~/.local/share/nalo), so that the user's
// files never land among the installed ones (an installation into ~/.local has a writable bin/).
std::filesystem::path FindProgramFolder(const std::filesystem::path& executableFolder);

// Whether a file can be created in folder (a read-only folder or file system can't take one), found by
// creating an unnamed file that vanishes when it is closed.
[[nodiscard]] bool CanWriteFolder(const std::filesystem::path& folder);

// Makes folder usable as the program folder when it is not the installation's own folder: creates it, and
// copies lang/ and every doc_* folder of the installation into it, leaving files that are there already
// (a user's own interface language survives an update). False when the folder can't be created.
[[nodiscard]] bool PrepareProgramFolder(const std::filesystem::path& folder,
                                        const std::filesystem::path& installFolder);

}  // namespace nalo
