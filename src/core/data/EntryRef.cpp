// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/EntryRef.h"

#include <algorithm>

namespace nalo {

void RefFromEntry(const Entry& entry, RefList& refs) {
  // The entry's own FilePath is left out on purpose of the cache's rule: with a path but index -1,
  // ResolveRef would look only in that table and find nothing.
  refs.push_back(EntryRef{entry.ID1, entry.ID2, entry.ID3, std::string(), -1});
}

void RefsFromEntries(RefList& refs, const Entries& entries) {
  for (const Entry& entry : entries) RefFromEntry(entry, refs);
}

bool RefMatches(const Entry& entry, const EntryRef& ref) {
  // The cached path and index play no part, so a reference matches wherever its entry was last
  // found.
  return entry.SameID(ref.ID1, ref.ID2, ref.ID3);
}

int IndexOfRef(const Entry& entry, const RefList& refs) {
  const auto it =
      std::find_if(refs.begin(), refs.end(), [&entry](const EntryRef& ref) { return RefMatches(entry, ref); });
  return it == refs.end() ? -1 : static_cast<int>(it - refs.begin());
}

// Searches from the front, so among entries with the same identifier the earliest is answered.
int IndexOfEntry(const Entries& entries, const EntryRef& ref) {
  const auto it =
      std::find_if(entries.begin(), entries.end(), [&ref](const Entry& entry) { return RefMatches(entry, ref); });
  return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}

}  // namespace nalo
