// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every reader of other programs' files promises, checked on any bytes: a failure leaves no rows and says why; a
// table that reads is within the limits, and its import accounts for every row.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/interchange/OtherProgramTable.h"

namespace nalo::fuzz {

inline void CheckOtherProgramRead(const OtherProgramReadResult& read) {
  if (!read.Ok) {
    if (!read.Table.Rows.empty() || read.Error.Cause == OtherProgramReadError::Problem::None ||
        read.Error.Message().empty())
      std::abort();
    return;
  }
  const OtherProgramTable& table = read.Table;
  if (table.RowNumbers.size() != table.Rows.size() || table.ColumnCount > kMaxOtherProgramColumns ||
      table.ColumnCount == 0)
    std::abort();
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    if (table.Rows[r].size() > table.ColumnCount || (r > 0 && table.RowNumbers[r] <= table.RowNumbers[r - 1]))
      std::abort();
    for (const OtherProgramCell& cell : table.Rows[r])
      for (const std::string& line : cell)
        if (line.size() > kMaxOtherProgramCellBytes) std::abort();
  }
  for (const std::size_t column : table.MetaColumns)
    if (column >= table.ColumnCount) std::abort();

  Language language1, language2;
  language1.Name = "One";
  language2.Name = "Two";
  language2.Charset = 204;  // another code page than the first
  ClockSeededRandom random(1);
  for (const bool replace : {false, true}) {
    OtherProgramImportChoices choices;
    choices.Columns = DefaultColumnMapping(table);
    choices.ReplaceUnknown = replace;
    const OtherProgramEntries entries = EntriesFromOtherProgram(table, choices, language1, language2, random);
    if (entries.List.size() + entries.Skipped.size() != table.Rows.size()) std::abort();
    // Replacing, only a row without expressions or a cloze note stays out.
    if (replace &&
        !std::all_of(entries.Skipped.begin(), entries.Skipped.end(), [](const OtherProgramRowReport& report) {
          return report.Cause == OtherProgramRowReport::Kind::NoExpression ||
                 report.Cause == OtherProgramRowReport::Kind::Cloze;
        }))
      std::abort();
    for (const OtherProgramRowReport& report : entries.OneSided)
      if (report.Side != 1 && report.Side != 2) std::abort();
  }
}

// Rows of one-line cells, written back row by row by appendRow and read with the same options in UTF-8, must
// come back as the same cells.
template <class AppendRow>
void CheckRowsWriteBack(const OtherProgramReadResult& read, const OtherProgramReadOptions& options,
                        AppendRow appendRow) {
  std::string text = "\xEF\xBB\xBF";  // the byte order mark that is no part of the first cell
  for (const OtherProgramRow& row : read.Table.Rows) {
    std::vector<std::string> cells;
    for (const OtherProgramCell& cell : row) cells.push_back(cell.at(0));
    appendRow(text, cells);
  }
  OtherProgramReadOptions again = options;
  again.Encoding = "UTF-8";
  const OtherProgramReadResult reread = ReadOtherProgramBytes(text, again);
  if (!reread.Ok || reread.Table.Rows != read.Table.Rows) std::abort();
}

}  // namespace nalo::fuzz
