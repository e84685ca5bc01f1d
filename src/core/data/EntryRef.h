// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// References to entries by identifier.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/Entry.h"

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
inline void ClearRefs(RefList& refs) {
  refs.clear();
}
[[nodiscard]] bool RefMatches(const Entry& entry, const EntryRef& ref);
// The index of the first reference to entry, or -1.
int IndexOfRef(const Entry& entry, const RefList& refs);
// The index of the first entry that ref names, or -1.
int IndexOfEntry(const Entries& entries, const EntryRef& ref);

}  // namespace nalo
