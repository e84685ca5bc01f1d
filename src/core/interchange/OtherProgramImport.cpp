// Rows of another program's file become entries of the current pair, and a new table.
#include <algorithm>
#include <cstdio>

#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/interchange/FlashcardText.h"
#include "core/interchange/OtherProgramTable.h"
#include "core/matching/ExpressionEditing.h"
#include "core/pattern/Pattern.h"
#include "core/text/CodePage.h"
#include "core/text/FileNames.h"

namespace nalo {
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

}  // namespace

OtherProgramEntries EntriesFromOtherProgram(const OtherProgramTable& table, const OtherProgramImportChoices& choices,
                                            const Language& language1, const Language& language2,
                                            RandomSource& random) {
  using Kind = OtherProgramRowReport::Kind;
  OtherProgramEntries outcome;
  const ColumnMapping& columns = choices.Columns;
  outcome.List.reserve(table.Rows.size());
  outcome.LeftOut = LeftOutOf(table, columns);
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    const OtherProgramRow& row = table.Rows[r];
    const std::size_t number = r < table.RowNumbers.size() ? table.RowNumbers[r] : r + 1;
    if (const int cloze = ClozeColumn(row, columns); cloze > 0) {
      outcome.Skipped.push_back({Kind::Cloze, number, cloze, 0, "a cloze note: no two sides", {}});
      continue;
    }
    RowImport import(choices, number, outcome);
    TextList lines[kEntryFields];
    if (!import.AddCell(row, columns.Expressions1, language1, true, lines[0]) ||
        !import.AddCell(row, columns.Expressions2, language2, true, lines[1]) ||
        !import.AddCell(row, columns.Description1, language1, false, lines[2]) ||
        !import.AddCell(row, columns.Description2, language2, false, lines[3]))
      continue;
    if (lines[0].empty() && lines[1].empty()) {
      outcome.Skipped.push_back({Kind::NoExpression, number, 0, 0, "no expression on either side", {}});
      continue;
    }
    if (lines[0].empty() || lines[1].empty()) {
      const int side = lines[0].empty() ? 1 : 2;
      const int column = side == 1 ? columns.Expressions1 : columns.Expressions2;
      outcome.OneSided.push_back({Kind::OneSided,
                                  number,
                                  column + 1,
                                  side,
                                  "no expression in " + NameToUtf8((side == 1 ? language1 : language2).Name),
                                  {}});
    }
    Entry entry;
    EntryTexts::Builder texts;
    for (std::size_t field = 0; field < kEntryFields; ++field)
      texts.AddAll(static_cast<EntryField>(field), lines[field]);
    entry.SetTexts(texts.Build());
    entry.NewEntryID(random);
    outcome.List.push_back(std::move(entry));
  }
  return outcome;
}

OtherProgramImportOutcome ImportOtherProgramTable(const LanguageRegistry& reg, RandomSource& random,
                                                  const OtherProgramTable& table,
                                                  const OtherProgramImportChoices& choices,
                                                  std::string_view typedTableName) {
  using Result = OtherProgramImportOutcome::Result;
  OtherProgramImportOutcome outcome;
  if (!reg.HasPair() || CheckTableName(typedTableName) != TableNameCheck::Ok) {
    outcome.Status = Result::NameRefused;
    return outcome;
  }
  const NewTableFile file = NewTableFileOf(reg, *reg.Language1, *reg.Language2, typedTableName);
  outcome.TablePath = file.Path;
  if (file.Taken) {
    outcome.Status = Result::TableExists;
    return outcome;
  }
  outcome.Imported = EntriesFromOtherProgram(table, choices, *reg.Language1, *reg.Language2, random);
  static_cast<void>(EnsurePairFolders(reg, *reg.Language1, *reg.Language2));  // WriteTable reports a missing folder
  if (!WriteTable(reg, file.Path, outcome.Imported.List, false)) outcome.Status = Result::TableNotWritten;
  return outcome;
}

}  // namespace nalo
