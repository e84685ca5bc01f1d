#pragma once
// References to entries by identifier, and the entry-list files (*.lst) that store them. A list is meaningful
// only within the pair it was written for: it names no table and no language.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Entry.h"
#include "core/data/Language.h"
#include "core/io/ByteStream.h"

namespace nalo {

struct EntryRef {
  std::int32_t ID1 = 0;
  std::int32_t ID2 = 0;
  std::int32_t ID3 = 0;
  // Where the entry was last found: a cache in memory only, never stored.
  std::string FilePath;  // UTF-8 path of its table; empty while unknown
  int Index = -1;        // its position in that table; -1 while unknown
};

using RefList = std::vector<EntryRef>;

// Appends a reference to entry, with an empty cache.
void RefFromEntry(const Entry& entry, RefList& refs);
// RefFromEntry for each entry in order; refs is not cleared first.
void RefsFromEntries(RefList& refs, const Entries& entries);
inline void CopyRefs(const RefList& source, RefList& target) {
  target = source;
}
inline void ClearRefs(RefList& refs) {
  refs.clear();
}
inline void DeleteRefAt(RefList& refs, std::size_t i) {
  refs.erase(refs.begin() + static_cast<std::ptrdiff_t>(i));
}
bool RefMatches(const Entry& entry, const EntryRef& ref);
// The index of the first reference to entry, or -1.
int IndexOfRef(const Entry& entry, const RefList& refs);

// A count as a VarInt, then each reference as three Int32 parts.
bool WriteRefList(const RefList& refs, const std::filesystem::path& path);
// Appends the references of an entry-list file in memory; throws StreamError on damaged data, keeping the
// references before it.
bool ReadRefsFrom(ByteReader& in, RefList& refs);
// Clears refs and reads the file; on damaged data the answer is false and the references before the damage
// stay. Read references have an empty cache.
bool ReadRefList(RefList& refs, const std::filesystem::path& path);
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
