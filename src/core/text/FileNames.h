// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names of languages and tables, and the file-system names made of them. A stored name that fits Windows-1252 is
// held in it, byte for byte as ever; any other is held as UTF-8. A stored name is read as UTF-8 when it is valid
// UTF-8 with at least one sequence of several bytes, else as Windows-1252. Names on disk are UTF-8.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalo {

// A stored name as UTF-8, for the screen, the terminal and the file system.
std::string NameToUtf8(std::string_view name);
// The stored form of a name given in UTF-8: in NFC, in Windows-1252 when it fits, else as UTF-8. None for
// malformed UTF-8.
std::optional<std::string> NameFromUtf8(std::string_view utf8);
// Whether a stored name reads as UTF-8.
[[nodiscard]] bool IsUtf8Name(std::string_view name);
// The lower-case form of a stored name, as tables and item texts store the names of their languages: Windows-1252
// lower case for a Windows-1252 name, the Unicode case folding for a UTF-8 one; itself in the stored form.
std::string LowerNameText(std::string_view name);
// What two names share when they differ only in case: the Unicode case folding of their UTF-8 (ß and ss, Σ, σ and
// ς alike). No two languages, and no two tables of a pair, may share it.
std::string NameFoldKey(std::string_view name);
[[nodiscard]] bool SameNameNoCase(std::string_view a, std::string_view b);

// The on-disk form of a stored name.
std::filesystem::path AnsiToPath(std::string_view name);

// The most bytes that one file or folder name may have on the file systems in use (in its on-disk form).
inline constexpr std::size_t kMaxFileNameBytes = 255;
// The length in bytes of the on-disk form of a stored name.
std::size_t PathNameBytes(std::string_view name);

// The stored form of a name found on disk, which leads back to it: in Windows-1252 when it fits, else its UTF-8
// as it is; empty when it is not valid UTF-8.
std::optional<std::string> PathNameToAnsi(const std::filesystem::path& name);

// Names (without folder) of the files and folders in folder that match the wildcard pattern (* and ?,
// without regard to ASCII case), in the order the file system returns them. Anything else (a pipe, a device,
// a dangling link) is left out. A missing or unreadable folder lists nothing.
std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder, std::string_view pattern);

}  // namespace nalo
