// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training/PairTextIndex.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/data/PairFolders.h"
#include "core/io/SafeFile.h"
#include "core/pattern/SpellingPrefixes.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kBlockEntries = 64;
// A key holds its block in its low bits and its hash in the others.
constexpr int kBlockBits = 24;
constexpr std::uint64_t kBlockMask = (std::uint64_t{1} << kBlockBits) - 1;
constexpr std::size_t kMostBlocks = std::size_t{1} << kBlockBits;
// The pieces in which a block is read again from its table's file: its entries take a few kilobytes.
constexpr std::size_t kBlockWindow = 1 << 16;

// The hash of a key of the side and kind, its low bits left free for a block.
std::uint64_t KeyHash(int side, SpellingKeyKind kind, std::string_view key) {
  std::uint64_t hash =
      0xCBF29CE484222325ULL ^ (static_cast<std::uint64_t>(side) * 3 + static_cast<std::uint64_t>(kind));
  for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  // The last steps of MurmurHash3 spread every bit into the high ones, which the keys keep.
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDULL;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53ULL;
  hash ^= hash >> 33;
  return hash & ~kBlockMask;
}

bool IsFiledSide(int sides, int side) {
  return (sides & side) != 0;
}

// Sorts keys by their hashes, and, since the keys of a slice come block after block, by their blocks within
// each hash: a radix sort of the hash bits, ten at a time, keeps the order of equal hashes.
void SortKeys(std::vector<std::uint64_t>& keys) {
  constexpr int kDigitBits = 10;
  constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
  std::vector<std::uint64_t> sorted(keys.size());
  std::vector<std::size_t> starts(kDigits);
  for (int shift = kBlockBits; shift < 64; shift += kDigitBits) {
    std::fill(starts.begin(), starts.end(), 0);
    for (const std::uint64_t key : keys) ++starts[(key >> shift) & (kDigits - 1)];
    std::size_t start = 0;
    for (std::size_t& digit : starts) start += std::exchange(digit, start);
    for (const std::uint64_t key : keys) sorted[starts[(key >> shift) & (kDigits - 1)]++] = key;
    keys.swap(sorted);
  }
}

}  // namespace

struct PairTextIndex::Table {
  fs::path Path;
  const Entries* Held = nullptr;  // as the test's source holds it; otherwise the blocks are read from the file
  bool Readable = false;          // the table was opened for filing; one that wasn't is passed over
  bool Changed = false;           // the file changed since it was filed: it is walked whole
  std::size_t Count = 0;
  std::uint32_t FirstBlock = 0;
  std::uint32_t Blocks = 0;
  FileStamp Stamp;
  bool Swapped = false;
};

PairTextIndex::PairTextIndex(LanguageRegistry& reg, const EntrySource& held, int sides, std::size_t sliceEntries)
    : reg_(reg), held_(held), sides_(sides), sliceEntries_(std::max<std::size_t>(sliceEntries, 1)) {
  if (!reg.HasPair()) return;
  std::vector<fs::path> paths;
  ListTablePaths(reg, *reg.Language1, *reg.Language2, paths);
  tables_.resize(paths.size());
  for (std::size_t t = 0; t < paths.size(); ++t) {
    const Entries* entries = held.HeldTable(paths[t]);
    expectedEntries_ += entries ? entries->size() : static_cast<std::size_t>(std::max(ReadTableCount(paths[t]), 0));
    tables_[t].Path = std::move(paths[t]);
  }
}

PairTextIndex::~PairTextIndex() = default;

std::size_t PairTextIndex::HeldBytes() const {
  return keys_.capacity() * sizeof(std::uint64_t) + blocks_.capacity() * sizeof(Block) +
         tables_.capacity() * sizeof(Table);
}

TextForm PairTextIndex::FormOf(int side) const {
  return reg_.FormOfSide(side);
}

bool PairTextIndex::OpenNextTable() {
  Table& table = tables_[filing_];
  table.FirstBlock = static_cast<std::uint32_t>(blocks_.size());
  filed_ = 0;
  if (const Entries* held = held_.HeldTable(table.Path)) {
    table.Held = held;
    table.Count = held->size();
  } else {
    reader_ = std::make_unique<TableReader>(reg_, table.Path);
    if (!reader_->IsOpen()) {
      reader_.reset();
      return false;
    }
    const TableReader::Place here = reader_->Here();
    table.Count = here.Left;
    table.Stamp = here.Stamp;
    table.Swapped = here.Swapped;
  }
  table.Readable = true;
  filingOpen_ = true;
  return true;
}

void PairTextIndex::File(const Entry& entry, std::vector<std::uint64_t>& keys) {
  const auto block = static_cast<std::uint64_t>(blocks_.size() - 1);
  for (const int side : {1, 2}) {
    if (!IsFiledSide(sides_, side)) continue;
    for (const std::string_view line : entry.Expressions(side)) {
      const SpellingKeyKind kind = lineKeys_.Of(line, FormOf(side));
      if (kind == SpellingKeyKind::None) keys.push_back(KeyHash(side, kind, {}) | block);
      for (const std::string& key : lineKeys_.Keys()) keys.push_back(KeyHash(side, kind, key) | block);
    }
  }
}

void PairTextIndex::AddRun(std::vector<std::uint64_t>& keys) {
  if (keys.empty()) return;
  SortKeys(keys);
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  if (keys_.empty()) {
    // Room for the keys of every entry at the rate of this first slice, so that the index is not copied as it
    // grows.
    const double perEntry =
        static_cast<double>(keys.size()) / static_cast<double>(std::max<std::size_t>(filedEntries_, 1));
    keys_.reserve(static_cast<std::size_t>(perEntry * static_cast<double>(expectedEntries_) * 1.1) + keys.size());
  }
  keys_.insert(keys_.end(), keys.begin(), keys.end());
  runEnds_.push_back(keys_.size());
  // Runs are merged like the digits of a binary counter: a search looks into a few runs, and every key is
  // moved only a few times.
  while (runEnds_.size() > 1) {
    const std::size_t last = runEnds_.size() - 1;
    const std::size_t lastStart = runEnds_[last - 1];
    const std::size_t previousStart = last >= 2 ? runEnds_[last - 2] : 0;
    if (runEnds_[last] - lastStart < lastStart - previousStart) break;
    std::inplace_merge(keys_.begin() + static_cast<std::ptrdiff_t>(previousStart),
                       keys_.begin() + static_cast<std::ptrdiff_t>(lastStart), keys_.end());
    runEnds_.erase(runEnds_.end() - 2);
  }
}

bool PairTextIndex::Extend() {
  std::vector<std::uint64_t> keys;
  std::size_t budget = sliceEntries_;
  const auto deadline = std::chrono::steady_clock::now() + kSliceTime;
  while (budget > 0 && filing_ < tables_.size()) {
    if (!filingOpen_ && !OpenNextTable()) {
      ++filing_;
      continue;
    }
    Table& table = tables_[filing_];
    for (; budget > 0 && filed_ < table.Count; --budget) {
      if (filed_ % kBlockEntries == 0) {
        if (budget < sliceEntries_ && std::chrono::steady_clock::now() >= deadline) {
          budget = 0;
          break;
        }
        if (blocks_.size() == kMostBlocks) {
          AddRun(keys);
          return false;  // the rest is walked
        }
        blocks_.push_back({static_cast<std::uint32_t>(filing_), static_cast<std::uint32_t>(filed_),
                           reader_ ? reader_->Here().Offset : 0});
        ++table.Blocks;
      }
      const Entry* entry = table.Held ? &(*table.Held)[filed_] : (reader_->Next(read_) ? &read_ : nullptr);
      if (!entry) {
        table.Changed = true;  // the file changed while it was being filed
        break;
      }
      File(*entry, keys);
      ++filed_;
      ++filedEntries_;
    }
    if (filed_ < table.Count && !table.Changed) break;
    reader_.reset();
    filingOpen_ = false;
    ++filing_;
  }
  AddRun(keys);
  return filing_ < tables_.size();
}

std::vector<std::uint32_t> PairTextIndex::CandidateBlocks(int side, std::string_view text) const {
  const std::string whole = TextKey(text, SpellingKeyKind::Whole, FormOf(side));
  const std::uint64_t hashes[] = {
      KeyHash(side, SpellingKeyKind::Whole, whole),
      KeyHash(side, SpellingKeyKind::Beginning, std::string_view(whole).substr(0, kKeyBeginning)),
      KeyHash(side, SpellingKeyKind::None, {})};
  std::vector<std::uint32_t> blocks;
  std::size_t start = 0;
  for (const std::size_t end : runEnds_) {
    const auto first = keys_.begin() + static_cast<std::ptrdiff_t>(start);
    const auto last = keys_.begin() + static_cast<std::ptrdiff_t>(end);
    for (const std::uint64_t hash : hashes)
      for (auto at = std::lower_bound(first, last, hash); at != last && (*at & ~kBlockMask) == hash; ++at)
        blocks.push_back(static_cast<std::uint32_t>(*at & kBlockMask));
    start = end;
  }
  std::sort(blocks.begin(), blocks.end());
  blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
  return blocks;
}

bool PairTextIndex::ForEachAccepting(int side, std::string_view text, const std::function<bool(const Entry&)>& visit,
                                     const SearchProgressCallback& progress) {
  const TextForm form = FormOf(side);
  const std::string chars = NonBlankChars(text, form);
  const bool filedSide = IsFiledSide(sides_, side);
  const std::vector<std::uint32_t> candidates = filedSide ? CandidateBlocks(side, text) : std::vector<std::uint32_t>{};
  auto candidate = candidates.begin();
  WalkProgress walk(progress, static_cast<int>(tables_.size()));
  Entry read;
  // Whether the search goes on after the entry.
  const auto goesOn = [&](const Entry& entry) {
    return !EntryAcceptsText(entry, side, text, chars, form) || visit(entry);
  };
  const auto walkHeld = [&](const Entries& entries, std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i)
      if (!goesOn(entries[i]) || !walk.Step()) return false;
    return true;
  };
  const auto walkReader = [&](TableReader& reader, std::size_t count) {
    for (std::size_t i = 0; i < count && reader.Next(read); ++i)
      if (!goesOn(read) || !walk.Step()) return false;
    return true;
  };
  // A table as WalkPairTables walks it.
  const auto walkWhole = [&](std::size_t t) {
    const fs::path& path = tables_[t].Path;
    if (const Entries* entries = held_.HeldTable(path))
      return walk.StartTable(static_cast<int>(t), path, entries->size()) && walkHeld(*entries, 0, entries->size());
    TableReader reader(reg_, path);
    if (!reader.IsOpen()) return true;
    return walk.StartTable(static_cast<int>(t), path, reader.Count()) && walkReader(reader, reader.Count());
  };
  for (std::size_t t = 0; t < tables_.size(); ++t) {
    Table& table = tables_[t];
    const bool partly = t == filing_ && filingOpen_;
    if (!filedSide || t > filing_ || (t == filing_ && !partly)) {
      if (!walkWhole(t)) return false;
      continue;
    }
    if (!table.Readable) continue;
    if (!table.Held && !table.Changed && StampOf(table.Path) != table.Stamp) table.Changed = true;
    if (table.Changed) {
      if (!walkWhole(t)) return false;
      continue;
    }
    if (!walk.StartTable(static_cast<int>(t), table.Path, table.Count)) return false;
    const std::size_t filedHere = partly ? filed_ : table.Count;
    const std::uint32_t blocksEnd = table.FirstBlock + table.Blocks;
    for (; candidate != candidates.end() && *candidate < blocksEnd; ++candidate) {
      if (*candidate < table.FirstBlock) continue;
      const Block& block = blocks_[*candidate];
      const std::size_t end = std::min<std::size_t>(block.First + kBlockEntries, filedHere);
      if (table.Held) {
        for (std::size_t i = block.First; i < end; ++i)
          if (!goesOn((*table.Held)[i])) return false;
        continue;
      }
      TableReader reader(table.Path, {table.Stamp, block.Offset, table.Count - block.First, table.Swapped},
                         kBlockWindow);
      // A file that changed a moment ago is walked whole: an entry may be visited twice, none is missed.
      if (!reader.IsOpen()) table.Changed = true;
      for (std::size_t i = block.First; i < end && reader.IsOpen() && reader.Next(read); ++i)
        if (!goesOn(read)) return false;
    }
    if (table.Changed) {
      if (!walkWhole(t)) return false;
      continue;
    }
    if (!partly) continue;
    // The part of the table that is not filed yet.
    if (table.Held) {
      if (!walkHeld(*table.Held, filed_, table.Count)) return false;
    } else {
      TableReader reader(table.Path, reader_->Here());
      if (!walkReader(reader, table.Count - filed_)) return false;
    }
  }
  return true;
}

}  // namespace nalo
