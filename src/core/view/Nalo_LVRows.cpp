/*
 * Keeps the rows of the list: one per entry when sorted by ID, otherwise one per expression line
 * of the language sorted by. The rows point at their entries, so an entry's rows must be removed
 * before it goes away. New rows are added at the end, and SortRows has to run to bring them into
 * order.
 */
#include "view/Nalo_LVRows.h"

#include <algorithm>

#include "matching/Nalo_StrUtils.h"
#include "text/AnsiText.h"

namespace nalo {

void TNaloLVRows::AppendRows(const TNaloEntry& entry) {
  // No sort key is needed here, since the ID order is read from the entries themselves.
  if (sortColumn_ == kSortID) {
    rows_.push_back({&entry, 0, {}});
    return;
  }
  const TextList& lines = sortColumn_ == kSortLanguage1 ? entry.Expressions1 : entry.Expressions2;
  for (std::size_t i = 0; i < lines.size(); ++i)
    rows_.push_back({&entry, static_cast<int>(i), PlainExpression(lines[i])});
}

void TNaloLVRows::AddEntryRows(const TNaloEntry& entry, bool replace) {
  // Without this, an entry edited from three lines to one would end up with four rows.
  if (replace) RemoveEntryRows(entry);
  AppendRows(entry);
}

void TNaloLVRows::RemoveEntryRows(const TNaloEntry& entry) {
  // Compares addresses, so another entry with the same content keeps its rows.
  std::erase_if(rows_, [&entry](const TNaloLVItem& row) { return row.Entry == &entry; });
}

void TNaloLVRows::SortRows(const std::string& alphabet1, const std::string& alphabet2) {
  if (sortColumn_ == kSortID) {
    std::sort(rows_.begin(), rows_.end(),
              [](const TNaloLVItem& a, const TNaloLVItem& b) { return CompareIDs(*a.Entry, *b.Entry) < 0; });
    return;
  }
  const AlphabetOrder order(sortColumn_ == kSortLanguage1 ? alphabet1 : alphabet2);
  std::sort(rows_.begin(), rows_.end(),
            [&order](const TNaloLVItem& a, const TNaloLVItem& b) { return order.Compare(a.SortKey, b.SortKey) < 0; });
}

int TNaloLVRows::RowOfEntry(const TNaloEntry* entry) const {
  const auto it =
      std::find_if(rows_.begin(), rows_.end(), [entry](const TNaloLVItem& row) { return row.Entry == entry; });
  return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

std::string TNaloLVRows::Text1(std::size_t i) const {
  const TNaloLVItem& row = rows_[i];
  // Only the column sorted by shows a single line; the other shows all expressions joined.
  if (sortColumn_ == kSortLanguage1) return row.Entry->ShownExpression1(static_cast<std::size_t>(row.ExprIndex));
  return row.Entry->JoinedExpressions1();
}

std::string TNaloLVRows::Text2(std::size_t i) const {
  const TNaloLVItem& row = rows_[i];
  if (sortColumn_ == kSortLanguage2) return row.Entry->ShownExpression2(static_cast<std::size_t>(row.ExprIndex));
  return row.Entry->JoinedExpressions2();
}

std::string TNaloLVRows::IDText(std::size_t i) const {
  return rows_[i].Entry->EntryIDText();
}

}  // namespace nalo
