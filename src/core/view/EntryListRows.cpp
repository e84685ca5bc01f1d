// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/EntryListRows.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>

#include "core/pattern/Pattern.h"

namespace nalo {
namespace {

// An identifier part as a number that orders like the signed part.
std::uint64_t Unsigned(std::int32_t part) {
  return static_cast<std::uint32_t>(part) ^ 0x80000000u;
}

// How much of a key the prefix of a row holds.
constexpr std::uint32_t kPrefixBytes = 8;

// Sorts rows by their key prefixes a byte at a time from the byte at shift down, moving each row straight to
// its byte's group (an in-place radix sort); small groups, and rows whose prefixes are all equal, are left to
// the comparison before. On a million rows this is several times quicker than comparing rows throughout.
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

void EntryListRows::Start(int sortColumn, const TextRules& rules1, const std::string& alphabet1,
                          const TextRules& rules2, const std::string& alphabet2) {
  // A header click makes as many rows again: their memory is kept for them.
  rows_.clear();
  sorted_ = 0;
  sortColumn_ = sortColumn;
  order_ = sortColumn == kSortLanguage2 ? rules2.Order(alphabet2) : rules1.Order(alphabet1);
  forms_ = {rules1.Form(), rules2.Form()};
}

void EntryListRows::ClearRows() {
  rows_ = {};
  sorted_ = 0;
}

void EntryListRows::AppendRows(const Entry& entry) {
  EntryListRow row;
  row.Entry = &entry;
  if (sortColumn_ == kSortID) {
    row.KeyPrefix = Unsigned(entry.ID1) << 32 | Unsigned(entry.ID2);
    rows_.push_back(row);
    return;
  }
  const int side = sortColumn_ == kSortLanguage1 ? 1 : 2;
  const EntryLines lines = entry.Expressions(side);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    key_.clear();
    // Only the beginning of the plain form settles the prefix.
    AppendPlainExpression(lines[i], key_, forms_[side - 1], order_->PrefixTextChars());
    row.ExprIndex = static_cast<int>(i);
    row.KeyPrefix = order_->SortKeyPrefix(key_, row.KeyLength);
    rows_.push_back(row);
  }
}

void EntryListRows::AppendKey(const EntryListRow& row, std::string& key) const {
  const int side = sortColumn_ == kSortLanguage1 ? 1 : 2;
  plain_.clear();
  AppendPlainExpression(row.Entry->Expressions(side)[static_cast<std::size_t>(row.ExprIndex)], plain_,
                        forms_[side - 1]);
  order_->AppendSortKey(plain_, key);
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

bool EntryListRows::BeforeByPrefix(const EntryListRow& a, const EntryListRow& b) const {
  if (a.KeyPrefix != b.KeyPrefix) return a.KeyPrefix < b.KeyPrefix;
  // Two identifiers that share their first two parts are next to impossible: only then is an entry looked at.
  if (sortColumn_ == kSortID) return a.Entry->ID3 < b.Entry->ID3;
  // A key that fits the prefix is all in it, padded with zeros: with equal prefixes it is the beginning of the
  // other key, and the shorter one comes first.
  if (a.KeyLength <= kPrefixBytes || b.KeyLength <= kPrefixBytes) return a.KeyLength < b.KeyLength;
  return false;
}

bool EntryListRows::NeedWholeKeys(const EntryListRow& a, const EntryListRow& b) const {
  return sortColumn_ != kSortID && a.KeyPrefix == b.KeyPrefix && a.KeyLength > kPrefixBytes &&
         b.KeyLength > kPrefixBytes;
}

bool EntryListRows::Before(const EntryListRow& a, const EntryListRow& b) const {
  if (!NeedWholeKeys(a, b)) return BeforeByPrefix(a, b);
  key_.clear();
  otherKey_.clear();
  AppendKey(a, key_);
  AppendKey(b, otherKey_);
  return key_ < otherKey_;
}

void EntryListRows::SortByWholeKeys(EntryListRow* first, EntryListRow* last) {
  // Rows that only their whole keys tell apart stand together: each such run has its keys made once, one
  // after the other, and is put in their order.
  std::string keys;
  std::vector<std::size_t> ends;
  std::vector<std::size_t> order;
  std::vector<EntryListRow> run;
  for (EntryListRow* start = first; start != last;) {
    EntryListRow* end = start + 1;
    while (end != last && NeedWholeKeys(*start, *end)) ++end;
    if (end - start > 1) {
      keys.clear();
      ends.clear();
      for (const EntryListRow* row = start; row != end; ++row) {
        AppendKey(*row, keys);
        ends.push_back(keys.size());
      }
      const auto keyAt = [&](std::size_t k) {
        const std::size_t from = k == 0 ? 0 : ends[k - 1];
        return std::string_view(keys).substr(from, ends[k] - from);
      };
      order.resize(ends.size());
      std::iota(order.begin(), order.end(), std::size_t{0});
      std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return keyAt(x) < keyAt(y); });
      run.assign(start, end);
      for (std::size_t k = 0; k < order.size(); ++k) start[k] = run[order[k]];
    }
    start = end;
  }
}

void EntryListRows::SortRows() {
  EntryListRow* const first = rows_.data() + sorted_;
  EntryListRow* const last = rows_.data() + rows_.size();
  SortByPrefix(first, last, 8 * (kPrefixBytes - 1),
               [this](const EntryListRow& a, const EntryListRow& b) { return BeforeByPrefix(a, b); });
  SortByWholeKeys(first, last);
  // After an edit only the entry's new rows are out of place: they are sorted and merged in, which costs a
  // pass over the rows instead of a whole sort.
  std::inplace_merge(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(sorted_), rows_.end(),
                     [this](const EntryListRow& a, const EntryListRow& b) { return Before(a, b); });
  sorted_ = rows_.size();
}

int EntryListRows::RowOfEntry(const Entry* entry) const {
  const auto isOfEntry = [entry](const EntryListRow& row) { return row.Entry == entry; };
  if (descending_) {
    const auto it = std::find_if(rows_.rbegin(), rows_.rend(), isOfEntry);
    return it == rows_.rend() ? -1 : static_cast<int>(it - rows_.rbegin());
  }
  const auto it = std::find_if(rows_.begin(), rows_.end(), isOfEntry);
  return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

std::string EntryListRows::Text1(std::size_t i) const {
  const EntryListRow& row = (*this)[i];
  if (sortColumn_ == kSortLanguage1)
    return row.Entry->ShownExpression1(static_cast<std::size_t>(row.ExprIndex), forms_[0]);
  return row.Entry->JoinedExpressions1(forms_[0]);
}

std::string EntryListRows::Text2(std::size_t i) const {
  const EntryListRow& row = (*this)[i];
  if (sortColumn_ == kSortLanguage2)
    return row.Entry->ShownExpression2(static_cast<std::size_t>(row.ExprIndex), forms_[1]);
  return row.Entry->JoinedExpressions2(forms_[1]);
}

std::string EntryListRows::IDText(std::size_t i) const {
  return (*this)[i].Entry->EntryIDText();
}

}  // namespace nalo
