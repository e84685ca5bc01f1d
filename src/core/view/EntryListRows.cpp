#include "core/view/EntryListRows.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/matching/Pattern.h"

namespace nalo {
namespace {

// An identifier part as a number that orders like the signed part.
std::uint64_t Unsigned(std::int32_t part) {
  return static_cast<std::uint32_t>(part) ^ 0x80000000u;
}

std::uint64_t PrefixOf(std::string_view key) {
  unsigned char bytes[8] = {};
  std::memcpy(bytes, key.data(), std::min<std::size_t>(key.size(), 8));
  std::uint64_t prefix = 0;
  for (const unsigned char b : bytes) prefix = (prefix << 8) | b;
  return prefix;
}

// Sorts rows by their key prefixes a byte at a time from the byte at shift down, moving each row straight to
// its byte's group (an in-place radix sort); small groups, and rows whose prefixes are all equal, are left to
// the full comparison. On a million rows this is several times quicker than comparing rows, which chases key
// bytes.
template <typename Before>
void SortByPrefix(EntryListRow* first, EntryListRow* last, int shift, const Before& before) {
  constexpr std::ptrdiff_t kCompareBelow = 64;
  if (last - first < kCompareBelow || shift < 0) {
    std::sort(first, last, before);
    return;
  }
  const auto byteOf = [shift](const EntryListRow& row) { return (row.KeyPrefix >> shift) & 0xFF; };
  std::array<std::size_t, 256> counts{};
  for (const EntryListRow* row = first; row != last; ++row) ++counts[byteOf(*row)];
  std::array<EntryListRow*, 256> next{};
  std::array<EntryListRow*, 256> ends{};
  EntryListRow* at = first;
  for (std::size_t b = 0; b < 256; ++b) {
    next[b] = at;
    at += counts[b];
    ends[b] = at;
  }
  // Every row taken out of a group's unfinished part is carried to its own group, displacing the row there,
  // until one belongs where the first was taken.
  for (std::size_t b = 0; b < 256; ++b) {
    while (next[b] != ends[b]) {
      EntryListRow carried = *next[b];
      for (std::size_t own = byteOf(carried); own != b; own = byteOf(carried)) std::swap(carried, *next[own]++);
      *next[b]++ = carried;
    }
  }
  EntryListRow* group = first;
  for (const std::size_t count : counts) {
    if (count > 1) SortByPrefix(group, group + count, shift - 8, before);
    group += count;
  }
}

}  // namespace

void EntryListRows::Start(int sortColumn, const std::string& alphabet1, const std::string& alphabet2) {
  // A header click makes as many rows again: their memory is kept for them.
  rows_.clear();
  keys_.clear();
  sorted_ = 0;
  sortColumn_ = sortColumn;
  order_ = AlphabetOrder(sortColumn == kSortLanguage2 ? alphabet2 : alphabet1);
}

void EntryListRows::ClearRows() {
  rows_ = {};
  keys_ = {};
  sorted_ = 0;
}

void EntryListRows::AppendRows(const Entry& entry) {
  if (sortColumn_ == kSortID) {
    AppendRow(entry, 0, keys_.size());
    rows_.back().KeyPrefix = Unsigned(entry.ID1) << 32 | Unsigned(entry.ID2);
    return;
  }
  const EntryLines lines = entry.Expressions(sortColumn_ == kSortLanguage1 ? 1 : 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t start = keys_.size();
    AppendPlainExpression(lines[i], keys_);
    order_.MapToSortBytes(keys_, start);
    AppendRow(entry, static_cast<int>(i), start);
  }
}

void EntryListRows::AppendRow(const Entry& entry, int exprIndex, std::size_t keyStart) {
  EntryListRow row;
  row.Entry = &entry;
  row.ExprIndex = exprIndex;
  row.KeyOffset = keyStart;
  row.KeyLength = static_cast<std::uint32_t>(keys_.size() - keyStart);
  row.KeyPrefix = PrefixOf(KeyOf(row));
  rows_.push_back(row);
}

void EntryListRows::AddEntryRows(const Entry& entry, bool replace) {
  if (replace) RemoveEntryRows(entry);
  AppendRows(entry);
}

void EntryListRows::RemoveEntryRows(const Entry& entry) {
  // Removing keeps the order of the rows that stay.
  const auto sortedEnd = rows_.begin() + static_cast<std::ptrdiff_t>(sorted_);
  const auto isOfEntry = [&entry](const EntryListRow& row) { return row.Entry == &entry; };
  sorted_ -= static_cast<std::size_t>(std::count_if(rows_.begin(), sortedEnd, isOfEntry));
  std::erase_if(rows_, isOfEntry);
}

bool EntryListRows::Before(const EntryListRow& a, const EntryListRow& b) const {
  if (a.KeyPrefix != b.KeyPrefix) return a.KeyPrefix < b.KeyPrefix;
  // Two identifiers that share their first two parts are next to impossible: only then is an entry looked at.
  if (sortColumn_ == kSortID) return a.Entry->ID3 < b.Entry->ID3;
  return KeyOf(a) < KeyOf(b);
}

void EntryListRows::SortRows() {
  const auto before = [this](const EntryListRow& a, const EntryListRow& b) { return Before(a, b); };
  const auto middle = rows_.begin() + static_cast<std::ptrdiff_t>(sorted_);
  // After an edit only the entry's new rows are out of place: they are sorted and merged in, which costs a
  // pass over the rows instead of a whole sort.
  SortByPrefix(rows_.data() + sorted_, rows_.data() + rows_.size(), 56, before);
  std::inplace_merge(rows_.begin(), middle, rows_.end(), before);
  sorted_ = rows_.size();
}

int EntryListRows::RowOfEntry(const Entry* entry) const {
  const auto it =
      std::find_if(rows_.begin(), rows_.end(), [entry](const EntryListRow& row) { return row.Entry == entry; });
  return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

std::string EntryListRows::Text1(std::size_t i) const {
  const EntryListRow& row = rows_[i];
  if (sortColumn_ == kSortLanguage1) return row.Entry->ShownExpression1(static_cast<std::size_t>(row.ExprIndex));
  return row.Entry->JoinedExpressions1();
}

std::string EntryListRows::Text2(std::size_t i) const {
  const EntryListRow& row = rows_[i];
  if (sortColumn_ == kSortLanguage2) return row.Entry->ShownExpression2(static_cast<std::size_t>(row.ExprIndex));
  return row.Entry->JoinedExpressions2();
}

std::string EntryListRows::IDText(std::size_t i) const {
  return rows_[i].Entry->EntryIDText();
}

}  // namespace nalo
