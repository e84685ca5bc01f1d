// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Entry-list files (*.lst): references to entries, stored by identifier. A list is meaningful only within the
// pair it was written for: it names no table and no language.

#include <filesystem>
#include <optional>

#include "core/data/Entry.h"
#include "core/data/EntryRef.h"
#include "core/data/LanguageRegistry.h"
#include "core/io/ByteStream.h"

namespace nalo {

// A count as a VarInt, then each reference as three Int32 parts.
[[nodiscard]] bool WriteRefList(const RefList& refs, const std::filesystem::path& path);
// Appends the references of an entry-list file in memory; throws StreamError on damaged data, keeping the
// references before it.
[[nodiscard]] bool ReadRefsFrom(ByteReader& in, RefList& refs);
// Clears refs and reads the file; on damaged data the answer is false and the references before the damage
// stay. Read references have an empty cache.
[[nodiscard]] bool ReadRefList(RefList& refs, const std::filesystem::path& path);
// The stored number of references; nullopt when the file can't be read or states more references than it
// holds.
std::optional<int> ReadRefCount(const std::filesystem::path& path);

// A copy of the entry that ref names, its FilePath set to its table, or nullopt. A cached reference reads only
// its cached table and takes the entry at the cached index without comparing identifiers again. Otherwise the
// tables of the current pair are searched in ListTablePaths order (unreadable ones skipped), and the first
// match fills the cache.
std::optional<Entry> ResolveRef(LanguageRegistry& reg, EntryRef& ref);
// ResolveRef for each reference in order, appending every entry found; references whose entry is gone are
// skipped. Each table is read at most once.
void ResolveRefs(LanguageRegistry& reg, RefList& refs, Entries& entries);

}  // namespace nalo
