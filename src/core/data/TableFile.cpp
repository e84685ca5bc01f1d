#include "core/data/TableFile.h"
#include "core/data/LanguageRegistry.h"

#include <algorithm>

#include "core/data/PairFolders.h"
#include "core/io/SafeFile.h"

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

// Answers whether the lower-case names stored in a table belong to the pair, and sets swapped when they
// stand in the order (language 2, language 1).
using PairCheck = std::function<bool(const std::string& first, const std::string& second, bool& swapped)>;

bool NamesOfPair(const std::string& first, const std::string& second, const Language& lang1, const Language& lang2,
                 bool& swapped) {
  const std::string name1 = lang1.LowerName();
  const std::string name2 = lang2.LowerName();
  const auto ofPair = [&](const std::string& name) { return name == name1 || name == name2; };
  if (!ofPair(first) || !ofPair(second)) return false;
  swapped = second == name1 && first == name2;
  return true;
}

// Every entry stores all four lists, so data that ends before one of them is a table cut short (an older
// format that lacks lists doesn't exist for tables); reading it as an empty list would report the damage
// as success and lose the list when the table is written back.
void ReadEntryList(ByteReader& in, TextList& list) {
  if (in.AtEnd()) throw StreamError("entry cut short");
  ReadTextList(in, list, kTableFileKey);
}

void ReadEntry(ByteReader& in, Entry& entry, bool swapped) {
  entry.ID1 = ReadVarInt(in);
  entry.ID2 = ReadVarInt(in);
  entry.ID3 = ReadVarInt(in);
  ReadEntryList(in, swapped ? entry.Expressions2 : entry.Expressions1);
  ReadEntryList(in, swapped ? entry.Expressions1 : entry.Expressions2);
  ReadEntryList(in, swapped ? entry.Description2 : entry.Description1);
  ReadEntryList(in, swapped ? entry.Description1 : entry.Description2);
}

// Entries are read straight into list, so a table is never held twice in memory.
void ReadEntries(ByteReader& in, std::size_t count, bool swapped, int readLimit, Entries& list) {
  if (readLimit >= 0) count = std::min(count, static_cast<std::size_t>(readLimit) + 1);
  // A damaged count can't reserve more than the remaining bytes could hold; a table cut short still yields
  // the entries before the cut, so the count itself is not refused.
  list.reserve(std::min(count, in.Remaining() / kMinEntryBytes));
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = list.emplace_back();
    try {
      ReadEntry(in, entry, swapped);
    } catch (const StreamError&) {
      list.pop_back();
      throw;
    }
  }
}

TableReadResult ReadTableWith(ByteReader& in, const PairCheck& pairCheck, Entries& list, int readLimit) {
  TableReadResult result;
  list.clear();
  try {
    std::size_t count = 0;
    if (!ReadHeaderStart(in, count)) return result;
    const std::string first = LowerAnsi(ReadScrambledText(in, kTableFileKey));
    const std::string second = LowerAnsi(ReadScrambledText(in, kTableFileKey));
    if (!pairCheck(first, second, result.swapped)) return result;
    ReadEntries(in, count, result.swapped, readLimit, list);
    result.ok = true;
  } catch (const StreamError&) {
  }
  return result;
}

TableReadResult ReadTableOfPair(const std::filesystem::path& path, const PairCheck& pairCheck, Entries& list,
                                int readLimit) {
  TableReadResult result;
  list.clear();
  ReadFileWith(path, [&](ByteReader& in) {
    result = ReadTableWith(in, pairCheck, list, readLimit);
    return result.ok;
  });
  return result;
}

// The stored names must be those of the current pair; with no pair set, they choose it.
PairCheck CurrentPairCheck(LanguageRegistry& reg) {
  return [&reg](const std::string& first, const std::string& second, bool& swapped) {
    if (reg.HasPair()) return NamesOfPair(first, second, *reg.Language1, *reg.Language2, swapped);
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

}  // namespace

TableReadResult ReadTableFrom(ByteReader& in, LanguageRegistry& reg, Entries& list, int readLimit) {
  return ReadTableWith(in, CurrentPairCheck(reg), list, readLimit);
}

TableReadResult ReadTable(LanguageRegistry& reg, const std::filesystem::path& path, Entries& list, int readLimit) {
  return ReadTableOfPair(path, CurrentPairCheck(reg), list, readLimit);
}

bool WriteTableTo(ByteSink& out, const LanguageRegistry& reg, const Entries& list, bool swapped) {
  if (!reg.HasPair()) return false;
  const Language& first = swapped ? *reg.Language2 : *reg.Language1;
  const Language& second = swapped ? *reg.Language1 : *reg.Language2;
  WriteFixedText(out, kTableMagic);
  WriteVarInt(out, kTableVersion);
  WriteVarInt(out, static_cast<std::int32_t>(list.size()));
  WriteScrambledText(out, first.LowerName(), kTableFileKey);
  WriteScrambledText(out, second.LowerName(), kTableFileKey);
  for (const Entry& entry : list) {
    WriteVarInt(out, entry.ID1);
    WriteVarInt(out, entry.ID2);
    WriteVarInt(out, entry.ID3);
    WriteTextList(out, swapped ? entry.Expressions2 : entry.Expressions1, kTableFileKey);
    WriteTextList(out, swapped ? entry.Expressions1 : entry.Expressions2, kTableFileKey);
    WriteTextList(out, swapped ? entry.Description2 : entry.Description1, kTableFileKey);
    WriteTextList(out, swapped ? entry.Description1 : entry.Description2, kTableFileKey);
  }
  return true;
}

bool WriteTable(const LanguageRegistry& reg, const std::filesystem::path& path, const Entries& list, bool swapped) {
  if (!reg.HasPair()) return false;
  return WriteFileWith(path, [&](ByteSink& out) { return WriteTableTo(out, reg, list, swapped); });
}

int ReadTableCount(const std::filesystem::path& path) {
  // Entry sources count the entries of many tables, so only the first bytes are read; the whole file only
  // when its header numbers are padded beyond them.
  constexpr std::size_t kHeaderPrefix = 64;
  int count = -1;
  bool cut = false;
  ReadFileWith(
      path,
      [&](ByteReader& in) {
        try {
          count = HeaderCount(in);
        } catch (const StreamError&) {
          cut = in.Size() == kHeaderPrefix;
        }
        return true;
      },
      kHeaderPrefix);
  if (!cut) return count;
  ReadFileWith(path, [&count](ByteReader& in) {
    count = HeaderCount(in);
    return true;
  });
  return count;
}

bool ForEachPairEntry(const LanguageRegistry& reg, const Language& a, const Language& b,
                      const std::function<void(const Entry& entry, bool& stop)>& visit) {
  const auto pairCheck = [&a, &b](const std::string& first, const std::string& second, bool& swapped) {
    return NamesOfPair(first, second, a, b, swapped);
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
