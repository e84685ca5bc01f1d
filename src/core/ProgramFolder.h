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

// NALO_HOME when set, else the executable's folder; when that folder is not writable (an installed program),
// the user's data folder ($XDG_DATA_HOME/nalo, else ~/.local/share/nalo).
std::filesystem::path FindProgramFolder(const std::filesystem::path& executableFolder);

// Makes folder usable as the program folder when it is not the installation's own folder: creates it, and
// copies lang/ and every doc_* folder of the installation into it, leaving files that are there already
// (a user's own interface language survives an update). False when the folder can't be created.
bool PrepareProgramFolder(const std::filesystem::path& folder, const std::filesystem::path& installFolder);

}  // namespace nalo
