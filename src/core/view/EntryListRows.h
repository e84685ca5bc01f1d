#pragma once
// The rows of the entry list: sorted by a language, every expression of that language has a row of its own;
// sorted by identifier, every entry has one row. Rows point into the view's entries and never own them.

#include <string>
#include <vector>

#include "core/data/Entry.h"

namespace nalo {

enum SortColumn { kSortLanguage1 = 0, kSortLanguage2 = 1, kSortID = 2 };

// One row. Its cell texts are derived from the entry when the row is painted, so that a list of 200,000 rows
// holds only what sorting needs.
struct EntryListRow {
  const nalo::Entry* Entry = nullptr;
  int ExprIndex = 0;    // the expression the row stands for (0 in rows sorted by identifier)
  std::string SortKey;  // the plain form of that expression (empty in rows sorted by identifier)
};

class EntryListRows {
 public:
  const std::vector<EntryListRow>& Rows() const { return rows_; }
  std::size_t Count() const { return rows_.size(); }
  const EntryListRow& operator[](std::size_t i) const { return rows_[i]; }
  int Column() const { return sortColumn_; }

  // Rows of every entry in view order for the sort column, then sorted. The alphabets are those of
  // language 1 and language 2.
  template <typename EntryRange>
  void RebuildRows(const EntryRange& entries, int sortColumn, const std::string& alphabet1,
                   const std::string& alphabet2) {
    rows_.clear();
    sortColumn_ = sortColumn;
    for (const auto& entry : entries) AppendRows(Deref(entry));
    SortRows(alphabet1, alphabet2);
  }
  // Appends the rows of entry for the current sort column, unsorted; with replace its old rows go first.
  void AddEntryRows(const Entry& entry, bool replace);
  void RemoveEntryRows(const Entry& entry);
  void SortRows(const std::string& alphabet1, const std::string& alphabet2);
  void ClearRows() { rows_.clear(); }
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
  void AppendRows(const Entry& entry);

  std::vector<EntryListRow> rows_;
  int sortColumn_ = kSortLanguage1;
};

}  // namespace nalo
