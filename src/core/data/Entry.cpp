#include "core/data/Entry.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <tuple>
#include <unordered_set>

#include "core/io/SafeFile.h"
#include "core/data/PairFolders.h"
#include "core/matching/Pattern.h"

namespace nalo {
namespace {

// Three identifier parts and four list counts of at least one byte each.
constexpr std::size_t kMinEntryBytes = 7;

std::int32_t DrawIDPart(RandomSource& random) {
  std::int32_t x = random.Random(0x7FFFFFFF);
  if (random.Random(2) == 1) x = 1 - x;
  return x;
}

std::string LineAt(const TextList& lines, std::size_t i) {
  return i < lines.size() ? lines[i] : std::string();
}

std::string JoinShown(const TextList& lines) {
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += "; ";
    joined += DisplayExpression(lines[i]);
  }
  return joined;
}

// Entries hold a handful of lines, so a linear search beats building a set.
void MergeLines(TextList& target, const TextList& source) {
  for (const std::string& line : source)
    if (std::find(target.begin(), target.end(), line) == target.end()) target.push_back(line);
}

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
    if (index1 < 0 || index2 < 0) return false;
    reg.Language1 = &reg.At(static_cast<std::size_t>(index1));
    reg.Language2 = &reg.At(static_cast<std::size_t>(index2));
    if (reg.PairChosenByTable) reg.PairChosenByTable();
    return true;
  };
}

}  // namespace

void Entry::AssignID(const Entry& source) {
  ID1 = source.ID1;
  ID2 = source.ID2;
  ID3 = source.ID3;
}

void Entry::NewEntryID(RandomSource& random) {
  ID1 = DrawIDPart(random);
  ID2 = DrawIDPart(random);
  ID3 = DrawIDPart(random);
}

std::string Entry::EntryIDText() const {
  return nalo::EntryIDText(ID1, ID2, ID3);
}

std::string Entry::Expression1(std::size_t i) const {
  return LineAt(Expressions1, i);
}
std::string Entry::Expression2(std::size_t i) const {
  return LineAt(Expressions2, i);
}
std::string Entry::ShownExpression1(std::size_t i) const {
  return DisplayExpression(Expression1(i));
}
std::string Entry::ShownExpression2(std::size_t i) const {
  return DisplayExpression(Expression2(i));
}
std::string Entry::JoinedExpressions1() const {
  return JoinShown(Expressions1);
}
std::string Entry::JoinedExpressions2() const {
  return JoinShown(Expressions2);
}

void Entry::AllVariants(int side, const AlphabetOrder& order, TextList& list) const {
  list.clear();
  std::unordered_set<std::string> seen;
  TextList variants;
  for (const std::string& line : Expressions(side)) {
    variants.clear();
    ExpandVariants(line, variants);
    for (std::string& variant : variants)
      if (seen.insert(variant).second) list.push_back(std::move(variant));
  }
  std::stable_sort(list.begin(), list.end(),
                   [&order](const std::string& a, const std::string& b) { return order.Compare(a, b) < 0; });
}

std::string EntryIDText(std::int32_t id1, std::int32_t id2, std::int32_t id3) {
  char text[27];
  std::snprintf(text, sizeof text, "%08X-%08X-%08X", static_cast<unsigned>(static_cast<std::uint32_t>(id1)),
                static_cast<unsigned>(static_cast<std::uint32_t>(id2)),
                static_cast<unsigned>(static_cast<std::uint32_t>(id3)));
  return text;
}

int CompareIDs(const Entry& a, const Entry& b) {
  const auto left = std::tie(a.ID1, a.ID2, a.ID3);
  const auto right = std::tie(b.ID1, b.ID2, b.ID3);
  if (left == right) return 0;
  return left < right ? -1 : 1;
}

bool SameStoredEntry(const Entry& a, const Entry& b) {
  return a.SameID(b) && a.Expressions1 == b.Expressions1 && a.Expressions2 == b.Expressions2 &&
         a.Description1 == b.Description1 && a.Description2 == b.Description2;
}

bool SameStoredEntries(const std::vector<Entry>& a, const std::vector<Entry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameStoredEntry);
}

void MergeEntries(Entry& target, const Entry& source) {
  MergeLines(target.Expressions1, source.Expressions1);
  MergeLines(target.Expressions2, source.Expressions2);
  MergeLines(target.Description1, source.Description1);
  MergeLines(target.Description2, source.Description2);
}

bool ParseIDPart(std::string_view text, std::int32_t& part) {
  if (text.empty() || text.size() > 8) return false;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  part = static_cast<std::int32_t>(value);
  return true;
}

bool ParseEntryIDText(std::string_view text, std::int32_t& id1, std::int32_t& id2, std::int32_t& id3) {
  const std::size_t dash1 = text.find('-');
  const std::size_t dash2 = dash1 == std::string_view::npos ? dash1 : text.find('-', dash1 + 1);
  if (dash2 == std::string_view::npos) return false;
  std::int32_t parts[3] = {};
  if (!ParseIDPart(text.substr(0, dash1), parts[0]) ||
      !ParseIDPart(text.substr(dash1 + 1, dash2 - dash1 - 1), parts[1]) ||
      !ParseIDPart(text.substr(dash2 + 1), parts[2]))
    return false;
  id1 = parts[0];
  id2 = parts[1];
  id3 = parts[2];
  return true;
}

std::size_t AddNewEntry(Entries& list, RandomSource& random) {
  list.emplace_back(random);
  return list.size() - 1;
}

bool ReplaceEntryByID(Entries& list, const Entry& entry) {
  const auto it = std::find_if(list.begin(), list.end(), [&entry](const Entry& e) { return e.SameID(entry); });
  if (it == list.end()) return false;
  *it = entry;
  return true;
}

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
  constexpr std::streamsize kHeaderPrefix = 64;
  std::ifstream file(path, std::ios::binary);
  if (!file) return -1;
  char prefix[kHeaderPrefix];
  file.read(prefix, kHeaderPrefix);
  const std::streamsize got = file.gcount();
  try {
    ByteReader in(std::string_view(prefix, static_cast<std::size_t>(got)));
    return HeaderCount(in);
  } catch (const StreamError&) {
    if (got < kHeaderPrefix) return -1;
  }
  int count = -1;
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
