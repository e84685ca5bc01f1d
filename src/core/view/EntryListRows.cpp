#include "core/view/EntryListRows.h"

#include <algorithm>

#include "core/matching/Pattern.h"
#include "core/text/AnsiText.h"

namespace nalo {

void EntryListRows::AppendRows(const Entry& entry) {
  if (sortColumn_ == kSortID) {
    rows_.push_back({&entry, 0, {}});
    return;
  }
  const TextList& lines = sortColumn_ == kSortLanguage1 ? entry.Expressions1 : entry.Expressions2;
  for (std::size_t i = 0; i < lines.size(); ++i)
    rows_.push_back({&entry, static_cast<int>(i), PlainExpression(lines[i])});
}

void EntryListRows::AddEntryRows(const Entry& entry, bool replace) {
  if (replace) RemoveEntryRows(entry);
  AppendRows(entry);
}

void EntryListRows::RemoveEntryRows(const Entry& entry) {
  std::erase_if(rows_, [&entry](const EntryListRow& row) { return row.Entry == &entry; });
}

void EntryListRows::SortRows(const std::string& alphabet1, const std::string& alphabet2) {
  if (sortColumn_ == kSortID) {
    std::sort(rows_.begin(), rows_.end(),
              [](const EntryListRow& a, const EntryListRow& b) { return CompareIDs(*a.Entry, *b.Entry) < 0; });
    return;
  }
  const AlphabetOrder order(sortColumn_ == kSortLanguage1 ? alphabet1 : alphabet2);
  std::sort(rows_.begin(), rows_.end(),
            [&order](const EntryListRow& a, const EntryListRow& b) { return order.Compare(a.SortKey, b.SortKey) < 0; });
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
