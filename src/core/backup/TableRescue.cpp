// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/backup/TableRescue.h"

#include <optional>

#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/io/SafeFile.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace {

// After the damage, an entry is taken for one where it begins only when this many entries after it can be
// read as well (or the file ends with it or them).
constexpr int kEntriesThatConfirm = 2;

struct VarInt {
  std::uint32_t Value = 0;
  std::size_t Size = 0;
};

// A number at pos as the writer writes it: at most five bytes, and no leading byte of an empty group (0x80).
std::optional<VarInt> WrittenVarInt(std::string_view bytes, std::size_t pos) {
  VarInt v;
  while (pos + v.Size < bytes.size() && v.Size < 5) {
    const auto b = static_cast<std::uint8_t>(bytes[pos + v.Size]);
    if (v.Size == 0 && b == 0x80) return std::nullopt;
    v.Value = (v.Value << 7) | (b & 0x7F);
    ++v.Size;
    if ((b & 0x80) == 0) {
      // A fifth byte after four that are full holds only the four top bits of 32.
      if (v.Size == 5 && static_cast<std::uint8_t>(bytes[pos]) > 0x8F) return std::nullopt;
      return v;
    }
  }
  return std::nullopt;
}

// How closely the bytes of an entry are looked at.
enum class Check {
  // Laid out as the writer lays out an entry: numbers written as it writes them, lengths and counts within the
  // data.
  Layout,
  // And like an entry that the program made: identifier parts in four or five bytes, as random ones are but for
  // one in thousands, an expression on either side, and no control character in any line. A run of zero bytes,
  // for one, reads as entries that are laid out right but are none of these.
  Plausible,
  // And its first identifier part in five bytes, which no end of a cut-off number is: an entry where the
  // reading starts again after the damage.
  Restart,
};

// Where the entry at pos ends when it passes the check; nullopt otherwise.
std::optional<std::size_t> EntryEnd(std::string_view bytes, std::size_t pos, Check check) {
  const bool plausible = check != Check::Layout;
  for (std::size_t part = 0; part < 3; ++part) {
    const std::optional<VarInt> id = WrittenVarInt(bytes, pos);
    if (!id || (plausible && id->Size < (part == 0 && check == Check::Restart ? 5u : 4u))) return std::nullopt;
    pos += id->Size;
  }
  std::uint64_t expressions = 0;
  for (std::size_t list = 0; list < kEntryFields; ++list) {
    const std::optional<VarInt> count = WrittenVarInt(bytes, pos);
    if (!count) return std::nullopt;
    pos += count->Size;
    // Every line takes a byte at least.
    if (count->Value > bytes.size() - pos) return std::nullopt;
    if (list < 2) expressions += count->Value;
    for (std::uint32_t line = 0; line < count->Value; ++line) {
      const std::optional<VarInt> length = WrittenVarInt(bytes, pos);
      if (!length) return std::nullopt;
      pos += length->Size;
      if (length->Value > bytes.size() - pos) return std::nullopt;
      if (plausible && HasControlChars(XorText(bytes.substr(pos, length->Value), kTableFileKey))) return std::nullopt;
      pos += length->Value;
    }
  }
  if (plausible && expressions == 0) return std::nullopt;
  return pos;
}

// The end of the entry at pos when it is taken as one: a plausible entry is, and an unusual one (a user's
// control character, a rare short identifier) when the data ends with it or a plausible entry follows it.
std::optional<std::size_t> TakenEntryEnd(std::string_view bytes, std::size_t pos) {
  const std::optional<std::size_t> end = EntryEnd(bytes, pos, Check::Layout);
  if (!end || *end == bytes.size() || EntryEnd(bytes, pos, Check::Plausible) || EntryEnd(bytes, *end, Check::Plausible))
    return end;
  return std::nullopt;
}

// The first place at or after from where an entry begins, as far as the bytes can tell.
std::optional<std::size_t> NextEntryStart(std::string_view bytes, std::size_t from) {
  for (std::size_t start = from; start < bytes.size(); ++start) {
    // The first byte of an identifier part written in five bytes.
    const auto first = static_cast<std::uint8_t>(bytes[start]);
    if (first < 0x81 || first > 0x8F) continue;
    std::optional<std::size_t> end = EntryEnd(bytes, start, Check::Restart);
    for (int next = 0; end && *end < bytes.size() && next < kEntriesThatConfirm; ++next)
      end = EntryEnd(bytes, *end, Check::Layout);
    if (end) return start;
  }
  return std::nullopt;
}

}  // namespace

RescuedTable ReadDamagedTableFrom(std::string_view bytes, const Language& lang1, const Language& lang2,
                                  bool swappedIfUnknown) {
  RescuedTable result;
  if (!bytes.starts_with(kTableMagic)) return result;
  std::optional<std::size_t> pos;
  ByteReader in(bytes);
  try {
    const std::optional<TableHeader> header = ReadTableHeader(in);
    // An unknown version is no damage, and another pair's table is not this pair's to rescue.
    if (!header || !TableOrderOfPair(header->First, header->Second, lang1, lang2, result.Swapped)) return result;
    result.StatedCount = static_cast<int>(header->Count);
    pos = in.Position();
  } catch (const StreamError&) {
    result.Swapped = swappedIfUnknown;
  }
  result.IsTable = true;
  if (!pos) {
    pos = NextEntryStart(bytes, kTableMagic.size());
    result.Damaged.push_back({kTableMagic.size(), pos.value_or(bytes.size())});
  }
  const auto stated = static_cast<std::size_t>(result.StatedCount);
  while (pos && *pos < bytes.size() && (!result.Damaged.empty() || result.Found.size() < stated)) {
    if (const std::optional<std::size_t> end = TakenEntryEnd(bytes, *pos)) {
      ByteReader entry(bytes.substr(*pos, *end - *pos));
      ReadTableEntry(entry, result.Found.emplace_back(), result.Swapped);
      pos = end;
      continue;
    }
    if (result.Damaged.empty()) result.EntriesBeforeDamage = result.Found.size();
    const std::size_t damageBegins = *pos;
    pos = NextEntryStart(bytes, damageBegins + 1);
    result.Damaged.push_back({damageBegins, pos.value_or(bytes.size())});
  }
  if (result.Damaged.empty()) {
    result.Whole = result.Found.size() == stated;
    // Cut short: the damage is the end of the file.
    if (!result.Whole) result.Damaged.push_back({bytes.size(), bytes.size()});
    result.EntriesBeforeDamage = result.Found.size();
  }
  return result;
}

RescuedTable ReadDamagedTable(const LanguageRegistry& reg, const std::filesystem::path& path) {
  RescuedTable result;
  if (!reg.HasPair()) return result;
  const bool inSwappedFolder = path.parent_path() == PairFolder(reg, *reg.Language2, *reg.Language1);
  // A file that can't be read leaves nothing to rescue, which is the answer.
  static_cast<void>(ReadFileWith(path, [&](ByteReader& in) {
    result = ReadDamagedTableFrom(in.Take(in.Remaining()), *reg.Language1, *reg.Language2, inSwappedFolder);
    return true;
  }));
  return result;
}

TableRescue RescueTable(const LanguageRegistry& reg, const std::filesystem::path& damaged, std::string_view typedName) {
  using Result = TableRescue::Result;
  TableRescue rescue;
  if (!reg.HasPair() || CheckTableName(typedName) != TableNameCheck::Ok) {
    rescue.Status = Result::NameRefused;
    return rescue;
  }
  const std::string name = TableFileNameOf(typedName);
  rescue.Path = damaged.parent_path() / AnsiToPath(name);
  if (TableNameTaken(reg, *reg.Language1, *reg.Language2, name)) {
    rescue.Status = Result::NameTaken;
    return rescue;
  }
  rescue.Read = ReadDamagedTable(reg, damaged);
  if (!rescue.Read.IsTable)
    rescue.Status = Result::NotATable;
  else if (!WriteTable(reg, rescue.Path, rescue.Read.Found, rescue.Read.Swapped))
    rescue.Status = Result::NotWritten;
  return rescue;
}

}  // namespace nalo
