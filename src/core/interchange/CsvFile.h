// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Delimited text: CSV as spreadsheets write it, rows of cells separated by one character, a cell in double
// quotes when it holds the separator, a quote or a line break, and a quote inside written twice; and TSV as
// the linear-TSV convention has it, cells separated by tabs, never quoted, a tab, line break or backslash
// inside a cell written as \t, \n (\r) or \\.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/interchange/OtherProgramTable.h"

namespace nalo {

// A row as a parser hands it over, with the number of the line on which it starts (counting from the first
// line that the parser was given); answers false to stop the parsing.
using ParsedRowSink = std::function<bool(OtherProgramRow& row, std::size_t line)>;

// Parses delimited text handed over a piece at a time, each row handed on as soon as it is complete, so that
// text of any length is parsed in the memory of one row. An empty line is no row but is counted. A quote that
// is never closed, a cell longer than kMaxOtherProgramCellBytes or a row of more than kMaxOtherProgramColumns cells
// fail the parsing, with the row's line in the error; the rows before were handed over.
class DelimitedParser {
 public:
  // TSV: quotes are characters like any other and the escapes are resolved (an unknown one, such as \x, stays
  // as it is written); the separator is the tab.
  enum class Kind { Csv, Tsv };
  DelimitedParser(Kind kind, char separator, std::size_t firstLine, ParsedRowSink take);

  // Parses the next piece; false once the parsing failed or take stopped it.
  [[nodiscard]] bool Feed(std::string_view piece);
  // The text has ended: the last row is handed over. False when the parsing failed or was stopped.
  [[nodiscard]] bool Finish();
  const OtherProgramReadError& Error() const { return error_; }

 private:
  enum class State { RowStart, Cell, Quoted, QuoteInQuoted, Escape };
  [[nodiscard]] bool Fail(OtherProgramReadError::Problem problem);
  // Appends text to the cell unless the cell is too long already; false when it grew too long.
  [[nodiscard]] bool Append(std::string_view text);
  void EndCell();
  [[nodiscard]] bool EndRow();
  // A line break inside a quoted cell or between rows: CR LF, LF or a lone CR.
  void LineBreak(char c);

  Kind kind_;
  char separator_;
  ParsedRowSink take_;
  State state_ = State::RowStart;
  std::size_t line_;
  std::size_t rowLine_ = 0;
  bool afterCR_ = false;  // a CR ended the last piece, and an LF after it belongs to the same line break
  OtherProgramRow row_;
  std::string cell_;
  bool cellTooLong_ = false;    // a quoted cell grew too long: the next quote, if there is one, says so
  std::size_t extraCells_ = 0;  // cells beyond the most a row may have, not kept
  OtherProgramReadError error_;
  bool stopped_ = false;
};

// Appends the rows of UTF-8 text to result.Table (rows, their line numbers counted from firstLine, the column
// count), at most rowLimit of them. A quote that is never closed, a cell, row or table too large for the limits
// fail with result's error set; the rows before stay in the table.
[[nodiscard]] bool ParseDelimited(std::string_view text, char separator, std::size_t firstLine, std::size_t rowLimit,
                                  OtherProgramReadResult& result);
// The same for TSV.
[[nodiscard]] bool ParseTsv(std::string_view text, std::size_t firstLine, std::size_t rowLimit,
                            OtherProgramReadResult& result);

// The separator of the text's first rows: of tab, semicolon, comma and bar the one that splits every row into
// the same number of cells, the most of them; a comma when none splits a row.
char DetectSeparator(std::string_view text);

// Appends one row of cells, each quoted when it needs to be, ended by CR LF.
void AppendDelimitedRow(std::string& out, const std::vector<std::string>& cells, char separator);
// Appends one row of TSV, its cells escaped, ended by LF.
void AppendTsvRow(std::string& out, const std::vector<std::string>& cells);

}  // namespace nalo
