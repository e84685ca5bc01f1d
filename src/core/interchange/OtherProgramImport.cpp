// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of another program's file become entries of the current pair, and a new table.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/interchange/FlashcardText.h"
#include "core/interchange/OtherProgramTable.h"
#include "core/matching/ExpressionEditing.h"
#include "core/pattern/Pattern.h"
#include "core/text/CodePage.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

std::string CodePointText(char32_t ch) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(ch));
  return text;
}

// The lines of a cell, each line break ending one.
std::vector<std::string_view> LinesOf(const OtherProgramCell& cell) {
  std::vector<std::string_view> lines;
  for (const std::string& text : cell) {
    std::string_view rest = text;
    while (true) {
      const std::size_t end = rest.find_first_of("\r\n");
      lines.push_back(rest.substr(0, end));
      if (end == std::string_view::npos) break;
      rest.remove_prefix(rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n' ? end + 2 : end + 1);
    }
  }
  return lines;
}

// One row on its way into an entry.
class RowImport {
 public:
  RowImport(const OtherProgramImportChoices& choices, std::size_t rowNumber, OtherProgramEntries& outcome)
      : choices_(choices), rowNumber_(rowNumber), outcome_(outcome) {}

  // Converts the cell of column into lines of the language's encoding and adds them to list; false when the
  // row is skipped for a character that an expression can't hold. A description never skips its row: what it
  // can't hold becomes "?".
  bool AddCell(const OtherProgramRow& row, int column, const Language& lang, bool expressions, TextList& list) {
    if (column < 0 || static_cast<std::size_t>(column) >= row.size()) return true;
    const TextRules& rules = lang.Rules();
    std::vector<char32_t> unknown;
    for (const std::string_view line : LinesOf(row[static_cast<std::size_t>(column)])) {
      std::string text = rules.FromOtherProgramUtf8(line, unknown);
      if (expressions) {
        text = NormalizeExpressionLine(lang, choices_.AsExpressions ? text : EscapePatternChars(text), true);
        if (text.empty()) continue;
      }
      list.push_back(std::move(text));
    }
    if (!expressions)
      while (!list.empty() && list.back().empty()) list.pop_back();
    if (unknown.empty()) return true;
    if (choices_.ReplaceUnknown || !expressions) {
      std::string replaced;
      for (const char32_t ch : unknown) replaced += CodePointText(ch) + " ";
      outcome_.Replaced.push_back(
          {OtherProgramRowReport::Kind::Replaced, rowNumber_, column + 1, 0, replaced + "replaced by \"?\"", unknown});
      return true;
    }
    const char32_t ch = unknown.front();
    outcome_.Skipped.push_back(
        {OtherProgramRowReport::Kind::UnknownCharacter,
         rowNumber_,
         column + 1,
         0,
         CodePointText(ch) + (ch < 0x20 || ch == 0x7F ? " is a control character"
                                                      : " is not in the code page of " + NameToUtf8(lang.Name)),
         {ch}});
    return false;
  }

 private:
  const OtherProgramImportChoices& choices_;
  std::size_t rowNumber_;
  OtherProgramEntries& outcome_;
};

// The first mapped expression column whose cell holds a gap of a cloze note, counting from 1; 0 for none.
int ClozeColumn(const OtherProgramRow& row, const ColumnMapping& columns) {
  for (const int column : {columns.Expressions1, columns.Expressions2}) {
    if (column < 0 || static_cast<std::size_t>(column) >= row.size()) continue;
    const OtherProgramCell& cell = row[static_cast<std::size_t>(column)];
    if (std::any_of(cell.begin(), cell.end(), [](const std::string& line) { return HoldsClozeGap(line); }))
      return column + 1;
  }
  return 0;
}

// What the file held that no entry can: in the mapped columns, and in the file as a whole.
LeftOutCounts LeftOutOf(const OtherProgramTable& table, const ColumnMapping& columns) {
  LeftOutCounts counts = table.FileLeftOut;
  std::vector<int> mapped = {columns.Expressions1, columns.Expressions2, columns.Description1, columns.Description2};
  std::sort(mapped.begin(), mapped.end());
  mapped.erase(std::unique(mapped.begin(), mapped.end()), mapped.end());
  for (const int column : mapped) {
    if (column < 0 || static_cast<std::size_t>(column) >= table.ColumnLeftOut.size()) continue;
    for (std::size_t kind = 0; kind < kLeftOutKinds; ++kind)
      counts[kind] += table.ColumnLeftOut[static_cast<std::size_t>(column)][kind];
  }
  return counts;
}

// Rows on their way into entries: the cells of the mapped columns converted into the code pages of the
// languages, a row without expressions, with a character that an expression can't hold or a cloze note
// skipped and reported.
class RowConverter {
 public:
  RowConverter(const OtherProgramImportChoices& choices, const Language& language1, const Language& language2,
               OtherProgramEntries& outcome)
      : choices_(choices), language1_(language1), language2_(language2), outcome_(outcome) {}

  // The entry of the row (without an identifier); false when the row is skipped.
  bool Convert(const OtherProgramRow& row, std::size_t number, Entry& entry) {
    using Kind = OtherProgramRowReport::Kind;
    const ColumnMapping& columns = choices_.Columns;
    if (const int cloze = ClozeColumn(row, columns); cloze > 0) {
      outcome_.Skipped.push_back({Kind::Cloze, number, cloze, 0, "a cloze note: no two sides", {}});
      return false;
    }
    RowImport import(choices_, number, outcome_);
    for (TextList& list : lines_) list.clear();
    if (!import.AddCell(row, columns.Expressions1, language1_, true, lines_[0]) ||
        !import.AddCell(row, columns.Expressions2, language2_, true, lines_[1]) ||
        !import.AddCell(row, columns.Description1, language1_, false, lines_[2]) ||
        !import.AddCell(row, columns.Description2, language2_, false, lines_[3]))
      return false;
    if (lines_[0].empty() && lines_[1].empty()) {
      outcome_.Skipped.push_back({Kind::NoExpression, number, 0, 0, "no expression on either side", {}});
      return false;
    }
    if (lines_[0].empty() || lines_[1].empty()) {
      const int side = lines_[0].empty() ? 1 : 2;
      const int column = side == 1 ? columns.Expressions1 : columns.Expressions2;
      outcome_.OneSided.push_back({Kind::OneSided,
                                   number,
                                   column + 1,
                                   side,
                                   "no expression in " + NameToUtf8((side == 1 ? language1_ : language2_).Name),
                                   {}});
    }
    texts_.Clear();
    for (std::size_t field = 0; field < kEntryFields; ++field)
      texts_.AddAll(static_cast<EntryField>(field), lines_[field]);
    entry.SetTexts(texts_.Build());
    ++outcome_.Count;
    return true;
  }

 private:
  const OtherProgramImportChoices& choices_;
  const Language& language1_;
  const Language& language2_;
  OtherProgramEntries& outcome_;
  TextList lines_[kEntryFields];
  EntryTexts::Builder texts_;
};

// The file name of the new table, unless the name is refused or taken (outcome says why).
bool NewTableOf(const LanguageRegistry& reg, std::string_view typedTableName, OtherProgramImportOutcome& outcome) {
  using Result = OtherProgramImportOutcome::Result;
  if (!reg.HasPair() || CheckTableName(typedTableName) != TableNameCheck::Ok) {
    outcome.Status = Result::NameRefused;
    return false;
  }
  const NewTableFile file = NewTableFileOf(reg, *reg.Language1, *reg.Language2, typedTableName);
  outcome.TablePath = file.Path;
  if (file.Taken) {
    outcome.Status = Result::TableExists;
    return false;
  }
  static_cast<void>(EnsurePairFolders(reg, *reg.Language1, *reg.Language2));  // the writing reports a missing folder
  return true;
}

// The first column of the mapping that the table doesn't have; -1 for none.
int MissingColumn(const ColumnMapping& mapping, const OtherProgramTable& table) {
  for (const int column : {mapping.Expressions1, mapping.Expressions2, mapping.Description1, mapping.Description2})
    if (column >= static_cast<int>(table.ColumnCount)) return column;
  return -1;
}

}  // namespace

OtherProgramEntries EntriesFromOtherProgram(const OtherProgramTable& table, const OtherProgramImportChoices& choices,
                                            const Language& language1, const Language& language2,
                                            RandomSource& random) {
  OtherProgramEntries outcome;
  outcome.List.reserve(table.Rows.size());
  outcome.LeftOut = LeftOutOf(table, choices.Columns);
  RowConverter converter(choices, language1, language2, outcome);
  Entry entry;
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    const std::size_t number = r < table.RowNumbers.size() ? table.RowNumbers[r] : r + 1;
    if (!converter.Convert(table.Rows[r], number, entry)) continue;
    entry.NewEntryID(random);
    outcome.List.push_back(entry);
  }
  return outcome;
}

OtherProgramImportOutcome ImportOtherProgramFile(const LanguageRegistry& reg, RandomSource& random,
                                                 const fs::path& file, const OtherProgramReadOptions& options,
                                                 const ColumnChooser& columns, OtherProgramImportChoices choices,
                                                 std::string_view typedTableName) {
  using Result = OtherProgramImportOutcome::Result;
  OtherProgramImportOutcome outcome;
  if (!NewTableOf(reg, typedTableName, outcome)) return outcome;
  OtherProgramReadOptions reading = options;
  std::optional<ColumnMapping> chosen;
  for (int pass = 1;; ++pass) {
    TableSpool spool(reg, outcome.TablePath);
    OtherProgramEntries imported;
    std::optional<RowConverter> converter;
    bool kept = true;
    Entry entry;
    const OtherProgramReadResult read = ReadOtherProgramRows(
        file, reading, [&](const OtherProgramTable& table, OtherProgramRow& row, std::size_t number) {
          if (!converter) {
            if (!chosen) chosen = columns(table);
            choices.Columns = *chosen;
            converter.emplace(choices, *reg.Language1, *reg.Language2, imported);
          }
          if (!converter->Convert(row, number, entry)) return true;
          entry.NewEntryID(random);
          kept = spool.Add(entry);
          return kept;
        });
    if (!kept) {
      outcome.Status = Result::TableNotWritten;
      return outcome;
    }
    if (!read.Ok) {
      outcome.Status = Result::FileNotRead;
      outcome.ReadError = read.Error;
      return outcome;
    }
    // The first rows may not show all the columns that the file has: a choice that changes with them reads
    // the file again, now that nothing is left to detect.
    const ColumnMapping final = pass == 1 || !chosen ? columns(read.Table) : *chosen;
    if (chosen && *chosen != final) {
      chosen = final;
      reading.Encoding = read.Table.Encoding;
      reading.Format = read.Table.Format;
      if (read.Table.Format == OtherProgramFormat::Csv) reading.Separator = read.Table.Separator;
      continue;
    }
    if (const int missing = MissingColumn(final, read.Table); missing >= 0) {
      outcome.Status = Result::ColumnMissing;
      outcome.Columns = read.Table.ColumnCount;
      outcome.MissingColumn = missing;
      return outcome;
    }
    imported.LeftOut = LeftOutOf(read.Table, final);
    outcome.Imported = std::move(imported);
    if (!spool.Finish()) outcome.Status = Result::TableNotWritten;
    return outcome;
  }
}

}  // namespace nalo
