// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/speech/SpokenText.h"

#include "core/data/Entry.h"
#include "core/pattern/Pattern.h"
#include "core/view/EntryListRows.h"

namespace nalo {

// Turns expression lines into text to say: SpokenRow picks one line or a whole side of an entry,
// SpokenLines joins a side's lines, and SpokenLine takes the first variant of a line's display
// form.
std::string SpokenLine(std::string_view line, TextForm form) {
  TextList first;
  ExpandVariants(DisplayExpression(line, form), first, 1, form);
  return first.empty() ? std::string() : first.front();
}

std::string SpokenLines(const Entry& entry, int side, TextForm form) {
  std::string spoken;
  for (const auto& line : entry.Expressions(side)) {
    const std::string said = SpokenLine(line, form);
    // Skipped before the separator is added, so "a", "" and "b" give "a; b".
    if (said.empty()) continue;
    if (!spoken.empty()) spoken += "; ";
    spoken += said;
  }
  return spoken;
}

std::string SpokenRow(const EntryListRow& row, int sortColumn, int side, TextForm form) {
  if (!row.Entry) return {};
  const EntryLines lines = row.Entry->Expressions(side);
  const auto index = static_cast<std::size_t>(row.ExprIndex);
  // Column 0 belongs to side 1 and column 1 to side 2; an index beyond the side's lines falls back
  // to the whole side.
  if (sortColumn == side - 1 && index < lines.size()) return SpokenLine(lines[index], form);
  return SpokenLines(*row.Entry, side, form);
}

}  // namespace nalo
