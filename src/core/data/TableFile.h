// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Table files: the entries of one named table of a language pair.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"
#include "core/io/ByteStream.h"
#include "core/io/SafeFile.h"

namespace nalo {

inline constexpr std::string_view kTableMagic = "NALOWTABLE";
inline constexpr std::int32_t kTableVersion = 1;

struct TableReadResult {
  bool ok = false;
  // The file stores its languages in the order (language 2, language 1) of the current pair.
  bool swapped = false;
};

// The start of a table file: its entry count and the lower-case names of the languages it stores, first and second.
struct TableHeader {
  std::size_t Count = 0;
  std::string First, Second;
};
// nullopt for another kind of file or an unknown version; throws StreamError when the data ends first.
std::optional<TableHeader> ReadTableHeader(ByteReader& in);
// Whether the lower-case names that a table stores belong to the pair (lang1, lang2); swapped is set when they
// stand in the order (language 2, language 1).
[[nodiscard]] bool TableOrderOfPair(const std::string& first, const std::string& second, const Language& lang1,
                                    const Language& lang2, bool& swapped);
// One entry at the reader's position, the file's first lists on side 2 when swapped; throws StreamError when its
// bytes can't be an entry.
void ReadTableEntry(ByteReader& in, Entry& entry, bool swapped);

// Reads a table into list (cleared first). The names stored in the file must be those of the current pair,
// in either order; they are only compared, never used to build a path. When no pair is set, the two stored
// languages become the pair (then reg.PairChosenByTable runs), provided both are registered and are not one
// language. With a read
// limit k >= 0 the read stops after the entry with index k. After a damaged entry the answer is false and
// list holds the entries before it.
TableReadResult ReadTable(LanguageRegistry& reg, const std::filesystem::path& path, Entries& list, int readLimit = -1);
// The same on bytes in memory; never throws on damaged data.
TableReadResult ReadTableFrom(ByteReader& in, LanguageRegistry& reg, Entries& list, int readLimit = -1);
// Reads the table at path one entry at a time into an entry of the caller's, with the names checked as by
// ReadTable, so that a table of any size takes little memory. It opens only a table whose every entry can be
// read: a caller never acts on part of a damaged table.
class TableReader {
 public:
  TableReader(LanguageRegistry& reg, const std::filesystem::path& path);
  // Where a reader stood in a table that it checked: a reader made with it reads on from there, without
  // checking the file again, as long as the file is still the version that was checked.
  struct Place {
    FileStamp Stamp;
    std::uint64_t Offset = 0;  // of the next entry in the file
    std::size_t Left = 0;      // the entries from there to the end
    bool Swapped = false;
  };
  // window: the size of the pieces read, smaller for a reader that reads only a few entries.
  TableReader(const std::filesystem::path& path, const Place& place, std::size_t window = 1 << 20);
  ~TableReader();
  TableReader(const TableReader&) = delete;
  TableReader& operator=(const TableReader&) = delete;

  [[nodiscard]] bool IsOpen() const { return file_ != nullptr; }
  // The file stores the pair in the order (language 2, language 1).
  [[nodiscard]] bool Swapped() const { return swapped_; }
  std::size_t Count() const { return count_; }
  // Reads the next entry into entry, its lists and identifier; FilePath and Modified stay. False after the
  // last entry, and when the file changed since it was checked and can't be read on (Failed).
  [[nodiscard]] bool Next(Entry& entry);
  [[nodiscard]] bool Failed() const { return failed_; }
  // Where the reader stands now; only of an open reader.
  Place Here() const;

 private:
  std::unique_ptr<FileRecords> file_;
  std::size_t count_ = 0;
  std::size_t read_ = 0;
  bool swapped_ = false;
  bool failed_ = false;
};

// Reads the table at path with a TableReader and hands each entry to visit in file order; the entry lives
// only during its visit. Nothing is visited unless every entry can be read. begin, when given, learns the
// table's order before the first entry.
TableReadResult ForEachTableEntry(LanguageRegistry& reg, const std::filesystem::path& path,
                                  const std::function<void(const Entry& entry)>& visit,
                                  const std::function<void(bool swapped)>& begin = {});

// Replaces the file at path with the table of list, in the order (language 2, language 1) when swapped.
// False when no pair is set or the file can't be written; the previous file then stays as it was.
[[nodiscard]] bool WriteTable(const LanguageRegistry& reg, const std::filesystem::path& path, const Entries& list,
                              bool swapped);
// The same for count entries that entryAt(i) hands over in file order, for entries that don't stand in one
// list: they are written in one pass, without being copied.
using EntryAt = std::function<const Entry&(std::size_t i)>;
[[nodiscard]] bool WriteTable(const LanguageRegistry& reg, const std::filesystem::path& path, std::size_t count,
                              const EntryAt& entryAt, bool swapped);
[[nodiscard]] bool WriteTableTo(ByteSink& out, const LanguageRegistry& reg, const Entries& list, bool swapped);
[[nodiscard]] bool WriteTableTo(ByteSink& out, const LanguageRegistry& reg, std::size_t count, const EntryAt& entryAt,
                                bool swapped);

// Writes a new table of entries that come one at a time, however many they are: each goes as it comes into an
// unnamed temporary file beside the table, and Finish writes the table, its count first, from there through the
// registry's ReplaceFile, as WriteTable does. A spool that isn't finished leaves nothing behind.
class TableSpool {
 public:
  TableSpool(const LanguageRegistry& reg, std::filesystem::path path);
  ~TableSpool();
  TableSpool(const TableSpool&) = delete;
  TableSpool& operator=(const TableSpool&) = delete;

  // False when the entry can't be kept (the disk is full, or a table can't count so many).
  [[nodiscard]] bool Add(const Entry& entry);
  std::size_t Count() const { return count_; }
  // False when no pair is set or the table can't be written; the previous file then stays as it was.
  [[nodiscard]] bool Finish();

 private:
  const LanguageRegistry& reg_;
  std::filesystem::path path_;
  int fd_ = -1;
  std::unique_ptr<FileSink> sink_;
  std::size_t count_ = 0;
  bool failed_ = false;
};

// The number of entries that the header states, without reading the entries or checking the names; -1 when
// the file can't be read or is not a table of a known version.
int ReadTableCount(const std::filesystem::path& path);

// Reads every table of the pair (a, b), a's lists on side 1, and calls visit for each entry in file order
// until visit sets stop. Tables that can't be read are skipped; the current pair is neither needed nor
// changed. Entries live only during their visit. True when every entry was visited.
[[nodiscard]] bool ForEachPairEntry(const LanguageRegistry& reg, const Language& a, const Language& b,
                                    const std::function<void(const Entry& entry, bool& stop)>& visit);

}  // namespace nalo
