// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rescue of a damaged table: what can still be read of it (every entry before the damage, and the entries
// after it, found again where an entry begins), and a new table of those entries beside the damaged one, which
// stays as it is.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"

namespace nalo {

// The bytes [Begin, End) of a file.
struct ByteRange {
  std::uint64_t Begin = 0;
  std::uint64_t End = 0;
  bool operator==(const ByteRange&) const = default;
};

struct RescuedTable {
  // A table of the current pair, whole or damaged; also a file that starts as a table does but whose header is
  // damaged. False for anything else (another pair's table, another kind of file), which has nothing to rescue.
  bool IsTable = false;
  // The languages stand in the order (language 2, language 1); for a damaged header, as the folder has them.
  bool Swapped = false;
  // Every entry that the header states was read, and nothing was left out.
  bool Whole = false;
  // The number of entries that the header states; -1 when the header is damaged.
  int StatedCount = -1;
  // The entries found, in file order.
  Entries Found;
  std::size_t EntriesBeforeDamage = 0;
  // The stretches of the file that hold no entry that could be read: the first begins where the first entry
  // that can't be read begins (a table cut short ends in an empty stretch at its end). Empty for a whole table.
  std::vector<ByteRange> Damaged;
};

// Reads what can be read of the table at path; nothing without a pair. When the header can't tell the order of
// the languages, it is that of the folder in which the table lies.
RescuedTable ReadDamagedTable(const LanguageRegistry& reg, const std::filesystem::path& path);
// The same on bytes in memory, for a table of the pair (lang1, lang2); swappedIfUnknown is the order when the
// header can't tell it.
RescuedTable ReadDamagedTableFrom(std::string_view bytes, const Language& lang1, const Language& lang2,
                                  bool swappedIfUnknown);

struct TableRescue {
  enum class Result { Rescued, NotATable, NameRefused, NameTaken, NotWritten };
  Result Status = Result::Rescued;
  // The new table (also when its name was taken).
  std::filesystem::path Path;
  RescuedTable Read;
};

// Writes what can be read of the table at damaged as a new table named typedName (made a file name as a new
// table's) in the same folder, in the same order of languages; the damaged file is not touched.
TableRescue RescueTable(const LanguageRegistry& reg, const std::filesystem::path& damaged, std::string_view typedName);

}  // namespace nalo
