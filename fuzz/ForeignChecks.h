#pragma once
// What every reader of foreign files promises, checked on any bytes: a failure leaves no rows and says why; a
// table that reads is within the limits, and its import accounts for every row.
#include <algorithm>
#include <cstdlib>

#include "core/Random.h"
#include "core/interchange/ForeignTable.h"

namespace nalo::fuzz {

inline void CheckForeignRead(const ForeignReadResult& read) {
  if (!read.Ok) {
    if (!read.Table.Rows.empty() || read.Error.empty() || read.ErrorKind == ForeignReadResult::Kind::None) std::abort();
    return;
  }
  const ForeignTable& table = read.Table;
  if (table.RowNumbers.size() != table.Rows.size() || table.ColumnCount > kMaxForeignColumns || table.ColumnCount == 0)
    std::abort();
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    if (table.Rows[r].size() > table.ColumnCount || (r > 0 && table.RowNumbers[r] <= table.RowNumbers[r - 1]))
      std::abort();
    for (const ForeignCell& cell : table.Rows[r])
      for (const std::string& line : cell)
        if (line.size() > kMaxForeignCellBytes) std::abort();
  }

  Language language1, language2;
  language1.Name = "One";
  language2.Name = "Two";
  language2.Charset = 204;  // another code page than the first
  ClockSeededRandom random(1);
  for (const bool replace : {false, true}) {
    ForeignImportChoices choices;
    choices.Columns = DefaultColumnMapping(table);
    choices.ReplaceUnknown = replace;
    const ForeignEntries entries = EntriesFromForeign(table, choices, language1, language2, random);
    if (entries.List.size() + entries.Skipped.size() != table.Rows.size()) std::abort();
    if (replace && !std::all_of(entries.Skipped.begin(), entries.Skipped.end(),
                                [](const ForeignRowReport& report) { return report.Column == 0; }))
      std::abort();
  }
}

}  // namespace nalo::fuzz
