// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/TableFile.h"
#include "core/data/LanguageRegistry.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <fstream>
#include <new>

#include "core/data/PairFolders.h"
#include "core/io/SafeFile.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace {

// Three identifier parts and four list counts of at least one byte each.
constexpr std::size_t kMinEntryBytes = 7;

// Magic, version and entry count. False for another kind of file, an unknown version or a count beyond what a
// signed count can state; throws StreamError when the data ends first.
bool ReadHeaderStart(ByteReader& in, std::size_t& count) {
  if (ReadFixedText(in, kTableMagic.size()) != kTableMagic) return false;
  if (ReadVarInt(in) > kTableVersion) return false;
  const std::int32_t n = ReadVarInt(in);
  if (n < 0) return false;
  count = static_cast<std::size_t>(n);
  return true;
}

int HeaderCount(ByteReader& in) {
  std::size_t count = 0;
  return ReadHeaderStart(in, count) ? static_cast<int>(count) : -1;
}

using PairCheck = std::function<bool(const std::string& first, const std::string& second, bool& swapped)>;

// Hands every line of the list that in stands at to take, undecoded. Every entry stores all four lists, so
// data that ends before one of them is a table cut short (an older format that lacks lists doesn't exist for
// tables); reading it as an empty list would report the damage as success and lose the list when the table is
// written back.
template <typename TakeLine>
void ForEachLine(ByteReader& in, const TakeLine& take) {
  if (in.AtEnd()) throw StreamError("entry cut short");
  // A count beyond the data is not refused up front: every line takes at least one byte, so the loop can't
  // outgrow the data.
  const auto lines = static_cast<std::uint32_t>(ReadVarInt(in));
  for (std::uint32_t i = 0; i < lines; ++i) take(in.Take(ReadCount(in, 1)));
}

// The entry's lists in the order the file stores them: the file's first language comes first, and with
// swapped that is language 2.
std::array<EntryField, kEntryFields> FileOrder(bool swapped) {
  using enum EntryField;
  return swapped ? std::array{Expressions2, Expressions1, Description2, Description1}
                 : std::array{Expressions1, Expressions2, Description1, Description2};
}

}  // namespace

// The lists are gone over twice: once to size the entry's block, then to decode every line straight into it.
void ReadTableEntry(ByteReader& in, Entry& entry, bool swapped) {
  entry.ID1 = ReadVarInt(in);
  entry.ID2 = ReadVarInt(in);
  entry.ID3 = ReadVarInt(in);
  const ByteReader lists = in;
  EntryTexts::Writer::Sizes lines{};
  EntryTexts::Writer::Sizes bytes{};
  for (const EntryField field : FileOrder(swapped)) {
    const auto at = static_cast<std::size_t>(field);
    ForEachLine(in, [&](std::string_view raw) {
      ++lines[at];
      bytes[at] += raw.size();
    });
  }
  EntryTexts::Writer texts(lines, bytes);
  in = lists;
  for (const EntryField field : FileOrder(swapped))
    ForEachLine(in,
                [&](std::string_view raw) { ScrambleInto(raw, kTableFileKey, texts.AddToFill(field, raw.size())); });
  entry.SetTexts(texts.Finish());
}

namespace {

// Takes an entry's bytes without decoding them, as ReadTableEntry takes them.
void SkipEntry(ByteReader& in) {
  for (int part = 0; part < 3; ++part) ReadVarInt(in);
  for (std::size_t list = 0; list < kEntryFields; ++list) ForEachLine(in, [](std::string_view) {});
}

// The header: false when the data is not a table of the pair that pairCheck accepts. The entry count is cut to
// the read limit.
bool ReadHeader(RecordSource& source, const PairCheck& pairCheck, int readLimit, std::size_t& count, bool& swapped) {
  std::optional<TableHeader> header;
  source.ReadRecord([&header](ByteReader& in) { header = ReadTableHeader(in); });
  if (!header || !pairCheck(header->First, header->Second, swapped)) return false;
  count = header->Count;
  if (readLimit >= 0) count = std::min(count, static_cast<std::size_t>(readLimit) + 1);
  return true;
}

// Entries are read straight into list, so a table is never held twice in memory.
TableReadResult ReadTableWith(RecordSource& source, const PairCheck& pairCheck, Entries& list, int readLimit) {
  TableReadResult result;
  list.clear();
  try {
    std::size_t count = 0;
    if (!ReadHeader(source, pairCheck, readLimit, count, result.swapped)) return result;
    // A damaged count can't reserve more than the remaining bytes could hold; a table cut short still yields
    // the entries before the cut, so the count itself is not refused.
    list.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, source.Remaining() / kMinEntryBytes)));
    Entry* entry = nullptr;
    const bool swapped = result.swapped;
    const std::function<void(ByteReader&)> readEntry = [&entry, swapped](ByteReader& in) {
      ReadTableEntry(in, *entry, swapped);
    };
    for (std::size_t i = 0; i < count; ++i) {
      entry = &list.emplace_back();
      try {
        source.ReadRecord(readEntry);
      } catch (const StreamError&) {
        list.pop_back();
        throw;
      }
    }
    result.ok = true;
  } catch (const std::exception&) {
    // Damaged data, or an entry that memory can't hold: the entries before it stay.
  }
  return result;
}

TableReadResult ReadTableOfPair(const std::filesystem::path& path, const PairCheck& pairCheck, Entries& list,
                                int readLimit) {
  list.clear();
  FileRecords file(path);
  if (!file.IsOpen()) return {};
  return ReadTableWith(file, pairCheck, list, readLimit);
}

// The stored names must be those of the current pair; with no pair set, they choose it.
PairCheck CurrentPairCheck(LanguageRegistry& reg) {
  return [&reg](const std::string& first, const std::string& second, bool& swapped) {
    if (reg.HasPair()) return TableOrderOfPair(first, second, *reg.Language1, *reg.Language2, swapped);
    const int index1 = reg.FindLanguage(first);
    const int index2 = reg.FindLanguage(second);
    // A pair needs two different languages, as the pair dialog says.
    if (index1 < 0 || index2 < 0 || index1 == index2) return false;
    reg.Language1 = &reg.At(static_cast<std::size_t>(index1));
    reg.Language2 = &reg.At(static_cast<std::size_t>(index2));
    if (reg.PairChosenByTable) reg.PairChosenByTable();
    return true;
  };
}

// Whether every entry of the table at path can be read: the entries are taken without being decoded.
bool WholeTableReadable(const std::filesystem::path& path, const PairCheck& pairCheck) {
  FileRecords file(path);
  if (!file.IsOpen()) return false;
  try {
    std::size_t count = 0;
    bool swapped = false;
    if (!ReadHeader(file, pairCheck, -1, count, swapped)) return false;
    const std::function<void(ByteReader&)> skip = SkipEntry;
    for (std::size_t i = 0; i < count; ++i) file.ReadRecord(skip);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void WriteEntry(ByteSink& out, const Entry& entry, bool swapped) {
  WriteVarInt(out, entry.ID1);
  WriteVarInt(out, entry.ID2);
  WriteVarInt(out, entry.ID3);
  for (const EntryField field : FileOrder(swapped)) WriteTextList(out, entry.Lines(field), kTableFileKey);
}

EntryAt EntryOf(const Entries& list) {
  return [&list](std::size_t i) -> const Entry& { return list[i]; };
}

}  // namespace

bool TableOrderOfPair(const std::string& first, const std::string& second, const Language& lang1, const Language& lang2,
                      bool& swapped) {
  const std::string name1 = lang1.LowerName();
  const std::string name2 = lang2.LowerName();
  const auto ofPair = [&](const std::string& name) { return name == name1 || name == name2; };
  if (!ofPair(first) || !ofPair(second)) return false;
  swapped = second == name1 && first == name2;
  return true;
}

std::optional<TableHeader> ReadTableHeader(ByteReader& in) {
  TableHeader header;
  if (!ReadHeaderStart(in, header.Count)) return std::nullopt;
  header.First = LowerNameText(ReadScrambledText(in, kTableFileKey));
  header.Second = LowerNameText(ReadScrambledText(in, kTableFileKey));
  return header;
}

TableReadResult ReadTableFrom(ByteReader& in, LanguageRegistry& reg, Entries& list, int readLimit) {
  MemoryRecords records(in);
  return ReadTableWith(records, CurrentPairCheck(reg), list, readLimit);
}

TableReadResult ReadTable(LanguageRegistry& reg, const std::filesystem::path& path, Entries& list, int readLimit) {
  return ReadTableOfPair(path, CurrentPairCheck(reg), list, readLimit);
}

TableReader::TableReader(LanguageRegistry& reg, const std::filesystem::path& path) {
  const PairCheck pairCheck = CurrentPairCheck(reg);
  if (!WholeTableReadable(path, pairCheck)) return;
  auto file = std::make_unique<FileRecords>(path);
  if (!file->IsOpen()) return;
  try {
    if (!ReadHeader(*file, pairCheck, -1, count_, swapped_)) return;
  } catch (const StreamError&) {
    return;  // the file changed since it was checked
  }
  file_ = std::move(file);
}

TableReader::TableReader(const std::filesystem::path& path, const Place& place, std::size_t window) {
  auto file = std::make_unique<FileRecords>(path, window, place.Offset);
  if (!file->IsOpen() || file->Stamp() != place.Stamp) return;
  count_ = place.Left;
  swapped_ = place.Swapped;
  file_ = std::move(file);
}

TableReader::~TableReader() = default;

TableReader::Place TableReader::Here() const {
  return {file_->Stamp(), file_->Consumed(), count_ - read_, swapped_};
}

bool TableReader::Next(Entry& entry) {
  if (!file_ || failed_ || read_ == count_) return false;
  const bool swapped = swapped_;
  try {
    file_->ReadRecord([&entry, swapped](ByteReader& in) { ReadTableEntry(in, entry, swapped); });
  } catch (const StreamError&) {
    failed_ = true;  // the file changed since it was checked
    return false;
  } catch (const std::bad_alloc&) {
    failed_ = true;
    return false;
  }
  ++read_;
  return true;
}

TableReadResult ForEachTableEntry(LanguageRegistry& reg, const std::filesystem::path& path,
                                  const std::function<void(const Entry& entry)>& visit,
                                  const std::function<void(bool swapped)>& begin) {
  TableReader reader(reg, path);
  TableReadResult result;
  if (!reader.IsOpen()) return result;
  result.swapped = reader.Swapped();
  if (begin) begin(result.swapped);
  // What visit throws is the caller's.
  Entry entry;
  while (reader.Next(entry)) visit(entry);
  result.ok = !reader.Failed();
  return result;
}

namespace {

void WriteHeader(ByteSink& out, const LanguageRegistry& reg, std::size_t count, bool swapped) {
  const Language& first = swapped ? *reg.Language2 : *reg.Language1;
  const Language& second = swapped ? *reg.Language1 : *reg.Language2;
  WriteFixedText(out, kTableMagic);
  WriteVarInt(out, kTableVersion);
  WriteVarInt(out, static_cast<std::int32_t>(count));
  WriteScrambledText(out, first.LowerName(), kTableFileKey);
  WriteScrambledText(out, second.LowerName(), kTableFileKey);
}

// The spool of entries lies beside the table, in the same file system, without a name; where the file system
// knows no files without a name, it gets one and loses it at once.
int OpenSpoolFile(const std::filesystem::path& folder) {
  const std::string where = folder.empty() ? std::string(".") : folder.string();
  const int fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string pattern = (std::filesystem::path(where) / ".spool-XXXXXX").string();
  const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(pattern.c_str());
  return named;
}

}  // namespace

bool WriteTableTo(ByteSink& out, const LanguageRegistry& reg, std::size_t count, const EntryAt& entryAt, bool swapped) {
  if (!reg.HasPair()) return false;
  WriteHeader(out, reg, count, swapped);
  for (std::size_t i = 0; i < count; ++i) WriteEntry(out, entryAt(i), swapped);
  return true;
}

TableSpool::TableSpool(const LanguageRegistry& reg, std::filesystem::path path) : reg_(reg), path_(std::move(path)) {
  fd_ = OpenSpoolFile(path_.parent_path());
  if (fd_ >= 0) sink_ = std::make_unique<FileSink>(fd_);
  failed_ = fd_ < 0;
}

TableSpool::~TableSpool() {
  sink_.reset();
  if (fd_ >= 0) ::close(fd_);
}

bool TableSpool::Add(const Entry& entry) {
  if (failed_ || count_ >= static_cast<std::size_t>(INT32_MAX)) return false;
  try {
    WriteEntry(*sink_, entry, false);
    ++count_;
  } catch (const StreamError&) {
    failed_ = true;
  }
  return !failed_;
}

bool TableSpool::Finish() {
  if (failed_ || !reg_.HasPair()) return false;
  try {
    sink_->Flush();
  } catch (const StreamError&) {
    return false;
  }
  if (::lseek(fd_, 0, SEEK_SET) != 0) return false;
  return reg_.ReplaceFile(path_, [this](ByteSink& out) {
    WriteHeader(out, reg_, count_, false);
    std::string piece(1 << 16, '\0');
    while (true) {
      const ssize_t got = ::read(fd_, piece.data(), piece.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) return true;
      out.Put(std::string_view(piece.data(), static_cast<std::size_t>(got)));
    }
  });
}

bool WriteTableTo(ByteSink& out, const LanguageRegistry& reg, const Entries& list, bool swapped) {
  return WriteTableTo(out, reg, list.size(), EntryOf(list), swapped);
}

bool WriteTable(const LanguageRegistry& reg, const std::filesystem::path& path, const Entries& list, bool swapped) {
  return WriteTable(reg, path, list.size(), EntryOf(list), swapped);
}

bool WriteTable(const LanguageRegistry& reg, const std::filesystem::path& path, std::size_t count,
                const EntryAt& entryAt, bool swapped) {
  if (!reg.HasPair()) return false;
  return reg.ReplaceFile(path, [&](ByteSink& out) { return WriteTableTo(out, reg, count, entryAt, swapped); });
}

int ReadTableCount(const std::filesystem::path& path) {
  // Entry sources count the entries of many tables, so only the first bytes are read; the whole file only
  // when its header numbers are padded beyond them.
  constexpr std::size_t kHeaderPrefix = 64;
  int count = -1;
  bool cut = false;
  // A file that can't be read leaves count at -1, which is the answer.
  static_cast<void>(ReadFileWith(
      path,
      [&](ByteReader& in) {
        try {
          count = HeaderCount(in);
        } catch (const StreamError&) {
          cut = in.Size() == kHeaderPrefix;
        }
        return true;
      },
      kHeaderPrefix));
  if (!cut) return count;
  static_cast<void>(ReadFileWith(path, [&count](ByteReader& in) {
    count = HeaderCount(in);
    return true;
  }));
  return count;
}

bool ForEachPairEntry(const LanguageRegistry& reg, const Language& a, const Language& b,
                      const std::function<void(const Entry& entry, bool& stop)>& visit) {
  const auto pairCheck = [&a, &b](const std::string& first, const std::string& second, bool& swapped) {
    return TableOrderOfPair(first, second, a, b, swapped);
  };
  std::vector<std::filesystem::path> paths;
  ListTablePaths(reg, a, b, paths);
  Entries entries;
  for (const std::filesystem::path& path : paths) {
    if (!ReadTableOfPair(path, pairCheck, entries, -1).ok) continue;
    for (const Entry& entry : entries) {
      bool stop = false;
      visit(entry, stop);
      if (stop) return false;
    }
  }
  return true;
}

}  // namespace nalo
