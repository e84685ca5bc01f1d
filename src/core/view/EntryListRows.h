// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the entry list: sorted by a language, every expression of that language has a row of its own;
// sorted by identifier, every entry has one row. Rows point into the view's entries and never own them.

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/data/Entry.h"
#include "core/text/AnsiText.h"

namespace nalo {

enum SortColumn { kSortLanguage1 = 0, kSortLanguage2 = 1, kSortID = 2 };

// One row. Its cell texts are derived from the entry when the row is painted, and so is its whole sort key, so
// that a list of a million rows holds only what sorting needs. Sorted by a language the key is the sort key of
// the plain form of the row's expression in that language's order (TextOrder); the row keeps
// the key's first eight bytes, big-endian and padded with zeros, as its prefix, and the key's length. Two rows
// whose prefixes are equal and whose keys are both longer than that are the only ones whose keys are made
// again to be compared. Sorted by identifier the prefix holds the first two identifier parts, each as an
// unsigned number that orders like the signed part.
struct EntryListRow {
  const nalo::Entry* Entry = nullptr;
  int ExprIndex = 0;  // the expression the row stands for (0 in rows sorted by identifier)
  std::uint32_t KeyLength = 0;
  std::uint64_t KeyPrefix = 0;
};

class EntryListRows {
 public:
  // In ascending order, also while the rows are shown descending.
  const std::vector<EntryListRow>& Rows() const { return rows_; }
  std::size_t Count() const { return rows_.size(); }
  // Row i as shown.
  const EntryListRow& operator[](std::size_t i) const { return rows_[descending_ ? rows_.size() - 1 - i : i]; }
  int Column() const { return sortColumn_; }
  // Shown last to first. The rows stay sorted first to last; only the order in which they are shown turns.
  [[nodiscard]] bool Descending() const { return descending_; }
  void SetDescending(bool descending) { descending_ = descending; }

  // Rows of every entry in view order for the sort column, then sorted. The rules and alphabets are those of
  // language 1 and language 2; the rows keep them for the rows added later.
  template <typename EntryRange>
  void RebuildRows(const EntryRange& entries, int sortColumn, const TextRules& rules1, const std::string& alphabet1,
                   const TextRules& rules2, const std::string& alphabet2) {
    Start(sortColumn, rules1, alphabet1, rules2, alphabet2);
    // Room for two expressions of every entry: counting them would read the texts of every entry once more,
    // and room that stays unused is never touched, so it takes no memory.
    const std::size_t rowGuess = std::size(entries) * (sortColumn == kSortID ? 1 : 2);
    rows_.reserve(rowGuess);
    for (const auto& entry : entries) AppendRows(Deref(entry));
    SortRows();
  }
  // The same for two languages of Windows-1252.
  template <typename EntryRange>
  void RebuildRows(const EntryRange& entries, int sortColumn, const std::string& alphabet1,
                   const std::string& alphabet2) {
    RebuildRows(entries, sortColumn, Windows1252Rules(), alphabet1, Windows1252Rules(), alphabet2);
  }
  // Appends the rows of entry for the current sort column, unsorted; with replace its old rows go first.
  void AddEntryRows(const Entry& entry, bool replace);
  void RemoveEntryRows(const Entry& entry);
  // Sorts the rows added since the last sort into the others.
  void SortRows();
  // Removes every row and gives back their memory.
  void ClearRows();
  // The first row, as shown, of entry; -1 when it has none.
  int RowOfEntry(const Entry* entry) const;

  // The cell texts of row i as shown: the display form of the row's expression in the sorting language's column,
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
  void Start(int sortColumn, const TextRules& rules1, const std::string& alphabet1, const TextRules& rules2,
             const std::string& alphabet2);
  void AppendRows(const Entry& entry);
  // Appends the sort key of row to key.
  void AppendKey(const EntryListRow& row, std::string& key) const;
  // Whether a comes before b by what the rows hold; rows whose keys only their whole keys can tell apart are
  // taken as equal.
  [[nodiscard]] bool BeforeByPrefix(const EntryListRow& a, const EntryListRow& b) const;
  // Whether the order of a and b is up to their whole keys.
  [[nodiscard]] bool NeedWholeKeys(const EntryListRow& a, const EntryListRow& b) const;
  [[nodiscard]] bool Before(const EntryListRow& a, const EntryListRow& b) const;
  // Sorts rows first to last, which are in the order of BeforeByPrefix, by their whole keys where it matters.
  void SortByWholeKeys(EntryListRow* first, EntryListRow* last);

  std::vector<EntryListRow> rows_;
  std::unique_ptr<const TextOrder> order_ = Windows1252Rules().Order("");
  std::array<TextForm, 2> forms_{TextForm::SingleByte, TextForm::SingleByte};
  std::size_t sorted_ = 0;  // rows_[0, sorted_) are in order
  int sortColumn_ = kSortLanguage1;
  bool descending_ = false;
  // Working space of the keys, kept so that making one allocates nothing.
  mutable std::string key_;
  mutable std::string otherKey_;
  mutable std::string plain_;
};

}  // namespace nalo
