// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/EntryListFile.h"
#include "core/data/LanguageRegistry.h"

#include <map>
#include <span>
#include <tuple>

#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/io/SafeFile.h"

namespace nalo {
namespace {

// Three Int32 parts.
constexpr std::size_t kRefBytes = 12;

using IDKey = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

// Both overloads put the parts in the same order, so that a reference and its entry meet under one
// key.
IDKey KeyOf(const EntryRef& ref) {
  return {ref.ID1, ref.ID2, ref.ID3};
}
IDKey KeyOf(const Entry& entry) {
  return {entry.ID1, entry.ID2, entry.ID3};
}

// A copy is needed because the caller reads the next table into the same list.
Entry FoundEntry(const Entry& entry, const std::string& path) {
  Entry copy = entry;
  copy.FilePath = path;
  return copy;
}

// Resolves every reference of refs into found (same positions). Each table is read at most once: the cached
// tables first, then the pair's tables in one pass for the references without a cache.
void ResolveAll(LanguageRegistry& reg, std::span<EntryRef* const> refs, std::vector<std::optional<Entry>>& found) {
  // Every position starts as nullopt and keeps that unless an entry is found for it.
  found.assign(refs.size(), std::nullopt);
  std::map<std::string, std::vector<std::size_t>> byCachedPath;
  // Several references may name the same entry, so each identifier keeps all their positions.
  std::map<IDKey, std::vector<std::size_t>> wanted;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    if (refs[i]->FilePath.empty())
      wanted[KeyOf(*refs[i])].push_back(i);
    else
      byCachedPath[refs[i]->FilePath].push_back(i);
  }

  Entries table;
  for (const auto& [path, indexes] : byCachedPath) {
    // References cached to an unreadable table stay unresolved: they aren't in wanted, so the
    // search below doesn't look for them elsewhere.
    if (!ReadTable(reg, path, table).ok) continue;
    for (const std::size_t i : indexes) {
      const int index = refs[i]->Index;
      // An index of -1, or one past the end of a table that has become shorter, leaves the
      // position empty.
      if (index >= 0 && static_cast<std::size_t>(index) < table.size())
        found[i] = FoundEntry(table[static_cast<std::size_t>(index)], path);
    }
  }

  // The languages are dereferenced next, so a pair must be there. The cached references above are
  // resolved either way.
  if (wanted.empty() || !reg.HasPair()) return;
  std::vector<std::filesystem::path> paths;
  ListTablePaths(reg, *reg.Language1, *reg.Language2, paths);
  for (const std::filesystem::path& path : paths) {
    if (wanted.empty()) break;
    if (!ReadTable(reg, path, table).ok) continue;
    const std::string pathText = path.string();
    for (std::size_t index = 0; index < table.size() && !wanted.empty(); ++index) {
      const auto match = wanted.find(KeyOf(table[index]));
      if (match == wanted.end()) continue;
      // Every reference with this identifier gets its own copy, and its cache is filled so that a
      // later call reads this table alone.
      for (const std::size_t i : match->second) {
        refs[i]->FilePath = pathText;
        refs[i]->Index = static_cast<int>(index);
        found[i] = FoundEntry(table[index], pathText);
      }
      // Dropping the identifier makes the first match win over later entries that share it, and
      // lets both loops stop once nothing is wanted.
      wanted.erase(match);
    }
  }
}

}  // namespace

bool WriteRefList(const RefList& refs, const std::filesystem::path& path) {
  return WriteFileWith(path, [&refs](ByteSink& out) {
    // The count goes first because ReadRefsFrom relies on it to know how many references follow.
    // The cached path and index are not written.
    WriteVarInt(out, static_cast<std::int32_t>(refs.size()));
    for (const EntryRef& ref : refs) {
      WriteInt32(out, ref.ID1);
      WriteInt32(out, ref.ID2);
      WriteInt32(out, ref.ID3);
    }
    return true;
  });
}

bool ReadRefsFrom(ByteReader& in, RefList& refs) {
  const std::int32_t n = ReadVarInt(in);
  // Must come before the cast, which would turn -1 into the largest possible count.
  if (n < 0) return false;
  const auto count = static_cast<std::size_t>(n);
  // A damaged count reserves no more than the bytes can hold; the references before the damage still stay.
  refs.reserve(refs.size() + std::min(count, in.Remaining() / kRefBytes));
  for (std::size_t i = 0; i < count; ++i) {
    // The three parts are read into a local reference first, so when the data ends within one, the
    // throw leaves only complete references in refs.
    EntryRef ref;
    ref.ID1 = ReadInt32(in);
    ref.ID2 = ReadInt32(in);
    ref.ID3 = ReadInt32(in);
    refs.push_back(std::move(ref));
  }
  return true;
}

bool ReadRefList(RefList& refs, const std::filesystem::path& path) {
  // ReadRefsFrom appends, so the list is emptied here, and it is so even when the file then can't
  // be read.
  refs.clear();
  return ReadFileWith(path, [&refs](ByteReader& in) { return ReadRefsFrom(in, refs); });
}

std::optional<int> ReadRefCount(const std::filesystem::path& path) {
  std::optional<int> count;
  // An unreadable file leaves the count empty, which is the answer.
  static_cast<void>(ReadFileWith(path, [&count](ByteReader& in) {
    // Only the count is read, not the references. If ReadCount throws, the assignment doesn't
    // happen and count stays empty.
    count = static_cast<int>(ReadCount(in, kRefBytes));
    return true;
  }));
  return count;
}

std::optional<Entry> ResolveRef(LanguageRegistry& reg, EntryRef& ref) {
  // Points at the caller's reference, so a match found by the search fills that reference's own
  // cache.
  EntryRef* const one[] = {&ref};
  std::vector<std::optional<Entry>> found;
  ResolveAll(reg, one, found);
  return std::move(found.front());
}

void ResolveRefs(LanguageRegistry& reg, RefList& refs, Entries& entries) {
  // The pointers lead into refs, so the caches are filled in the caller's list, and refs must not
  // change size until ResolveAll is done.
  std::vector<EntryRef*> pointers;
  pointers.reserve(refs.size());
  for (EntryRef& ref : refs) pointers.push_back(&ref);
  std::vector<std::optional<Entry>> found;
  ResolveAll(reg, pointers, found);
  // Entries follow the order of refs, not of the tables, but positions can differ: if the second
  // of three references isn't found, the third one's entry comes second.
  for (std::optional<Entry>& entry : found)
    if (entry) entries.push_back(std::move(*entry));
}

}  // namespace nalo
