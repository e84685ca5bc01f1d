// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One entry into or out of a table file that is read, changed and written back at once, in the order of
// languages that the file stores. The caller holds the writers' lock around each.

#include <filesystem>

#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"
#include "core/view/EntryView.h"

namespace nalo {

// Appends entry (without its FilePath and modified mark) to the table at path.
ViewOutcome AddToTableFile(LanguageRegistry& reg, const std::filesystem::path& path, const Entry& entry);
// Removes every entry with entry's identifier from the table at path.
ViewOutcome RemoveFromTableFile(LanguageRegistry& reg, const std::filesystem::path& path, const Entry& entry);

}  // namespace nalo
