#pragma once
// File-system names: stored names are Windows-1252 bytes, names on disk are UTF-8.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalo {

// The on-disk form of a stored 8-bit name.
std::filesystem::path AnsiToPath(std::string_view name);

// The most bytes that one file or folder name may have on the file systems in use (in its on-disk form).
inline constexpr std::size_t kMaxFileNameBytes = 255;
// The length in bytes of the on-disk form of a stored name.
std::size_t PathNameBytes(std::string_view name);

// The stored form of a name found on disk; empty when it holds a character outside Windows-1252.
std::optional<std::string> PathNameToAnsi(const std::filesystem::path& name);

// Names (without folder) of the files and folders in folder that match the wildcard pattern (* and ?,
// without regard to ASCII case), in the order the file system returns them. Anything else (a pipe, a device,
// a dangling link) is left out. A missing or unreadable folder lists nothing.
std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder, std::string_view pattern);

}  // namespace nalo
