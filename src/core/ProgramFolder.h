#pragma once
// Where the program keeps its files: langs/, data/, settings.ini and the interface languages.

#include <filesystem>

namespace nalo {

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// NALO_HOME when set, else the executable's folder; when that folder is not writable (an installed program),
// the user's data folder ($XDG_DATA_HOME/nalo, else ~/.local/share/nalo).
std::filesystem::path FindProgramFolder(const std::filesystem::path& executableFolder);

}  // namespace nalo
