#pragma once
// The rows of the entry list: sorted by a language, every expression of that language has a row of its own;
// sorted by identifier, every entry has one row. Rows point into the view's entries and never own them.

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Entry.h"
#include "core/text/AnsiText.h"

namespace nalo {

enum SortColumn { kSortLanguage1 = 0, kSortLanguage2 = 1, kSortID = 2 };

// One row. Its cell texts are derived from the entry when the row is painted, so that a list of a million rows
// holds only what sorting needs: a sort key made once per row, so that comparing two rows compares bytes and
// rarely looks further than the row itself. Sorted by a language the key is the plain form of the row's
// expression with every character replaced by its rank in that language's alphabet (stored with the keys of
// all rows; its first eight bytes, big-endian and padded with zeros, are the prefix). Sorted by identifier the
// prefix holds the first two identifier parts, each as an unsigned number that orders like the signed part.
struct EntryListRow {
  const nalo::Entry* Entry = nullptr;
  int ExprIndex = 0;  // the expression the row stands for (0 in rows sorted by identifier)
  std::uint32_t KeyLength = 0;
  std::uint64_t KeyOffset = 0;  // where the key starts in the rows' key store
  std::uint64_t KeyPrefix = 0;
};

class EntryListRows {
 public:
  const std::vector<EntryListRow>& Rows() const { return rows_; }
  std::size_t Count() const { return rows_.size(); }
  const EntryListRow& operator[](std::size_t i) const { return rows_[i]; }
  int Column() const { return sortColumn_; }
  // The sort key of row i (empty sorted by identifier).
  std::string_view SortKey(std::size_t i) const { return KeyOf(rows_[i]); }

  // Rows of every entry in view order for the sort column, then sorted. The alphabets are those of language 1
  // and language 2; the rows keep them for the rows added later.
  template <typename EntryRange>
  void RebuildRows(const EntryRange& entries, int sortColumn, const std::string& alphabet1,
                   const std::string& alphabet2) {
    Start(sortColumn, alphabet1, alphabet2);
    // Room for two expressions of every entry: counting them would read the texts of every entry once more,
    // and room that stays unused is never touched, so it takes no memory.
    const std::size_t rowGuess = std::size(entries) * (sortColumn == kSortID ? 1 : 2);
    rows_.reserve(rowGuess);
    keys_.reserve(rowGuess * kKeyBytesGuess);
    for (const auto& entry : entries) AppendRows(Deref(entry));
    SortRows();
  }
  // Appends the rows of entry for the current sort column, unsorted; with replace its old rows go first.
  void AddEntryRows(const Entry& entry, bool replace);
  void RemoveEntryRows(const Entry& entry);
  // Sorts the rows added since the last sort into the others.
  void SortRows();
  // Removes every row and gives back their memory.
  void ClearRows();
  // The first row, in display order, of entry; -1 when it has none.
  int RowOfEntry(const Entry* entry) const;

  // The cell texts of row i: the display form of the row's expression in the sorting language's column,
  // the joined forms elsewhere, and the identifier text.
  std::string Text1(std::size_t i) const;
  std::string Text2(std::size_t i) const;
  std::string IDText(std::size_t i) const;

 private:
  static const Entry& Deref(const Entry& entry) { return entry; }
  template <typename Pointer>
  static const Entry& Deref(const Pointer& entry) {
    return *entry;
  }
  void Start(int sortColumn, const std::string& alphabet1, const std::string& alphabet2);
  // Room made for the keys at first: a short expression or an identifier.
  static constexpr std::size_t kKeyBytesGuess = 16;
  void AppendRows(const Entry& entry);
  void AppendRow(const Entry& entry, int exprIndex, std::size_t keyStart);
  std::string_view KeyOf(const EntryListRow& row) const {
    return std::string_view(keys_).substr(static_cast<std::size_t>(row.KeyOffset), row.KeyLength);
  }
  [[nodiscard]] bool Before(const EntryListRow& a, const EntryListRow& b) const;

  std::vector<EntryListRow> rows_;
  // The keys of all rows, one after the other; the keys of removed rows stay until the next rebuild.
  std::string keys_;
  AlphabetOrder order_{""};
  std::size_t sorted_ = 0;  // rows_[0, sorted_) are in order
  int sortColumn_ = kSortLanguage1;
};

}  // namespace nalo
