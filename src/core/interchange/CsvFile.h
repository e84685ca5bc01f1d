#pragma once
// Delimited text: CSV as spreadsheets write it, rows of cells separated by one character, a cell in double
// quotes when it holds the separator, a quote or a line break, and a quote inside written twice; and TSV as
// the linear-TSV convention has it, cells separated by tabs, never quoted, a tab, line break or backslash
// inside a cell written as \t, \n (\r) or \\.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/interchange/OtherProgramTable.h"

namespace nalo {

// Appends the rows of UTF-8 text to result.Table (rows, their line numbers counted from firstLine, the column
// count), at most rowLimit of them. An empty line is no row but is counted. A quote that is never closed, a
// cell, row or file too large for the limits fail with result's error set; the rows before stay in the table.
[[nodiscard]] bool ParseDelimited(std::string_view text, char separator, std::size_t firstLine, std::size_t rowLimit,
                                  OtherProgramReadResult& result);
// The same for TSV: quotes are characters like any other, and the escapes are resolved (an unknown one, such
// as \x, stays as it is written).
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
