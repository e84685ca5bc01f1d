// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lists of table names as one text, and the named file lists of a pair ("name=value" lines whose value is
// such a text).
//
// Names are joined by ";". Inside a name, ";" is written "\;" and "\" is written "\\", so that every name, also
// one ending in a backslash, comes back as it was. A backslash before any other character stands for itself.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/ByteStream.h"

namespace nalo {

std::vector<std::string> SplitTableNames(std::string_view text);
std::string JoinTableNames(const std::vector<std::string>& names);

// For each of names, whether selection (a joined text) names it; compared without regard to case.
std::vector<bool> NamesInSelection(const std::vector<std::string>& names, std::string_view selection);

// A name that a new named file list may get: not empty, and free of tab, blank, "=" and no-break space.
[[nodiscard]] bool IsFileListName(std::string_view name);

// Stores value under name in the "name=value" lines: the line of the list of that name (compared without regard
// to case) keeps its name and gets the value, else a new line is appended.
void StoreFileList(TextList& lines, std::string_view name, std::string_view value);
// The value of the list of that name (compared without regard to case); nullopt when there is none.
std::optional<std::string> FileListValue(const TextList& lines, std::string_view name);
// Removes the line of the list of that name (compared without regard to case); false when there is none.
[[nodiscard]] bool RemoveFileList(TextList& lines, std::string_view name);

}  // namespace nalo
