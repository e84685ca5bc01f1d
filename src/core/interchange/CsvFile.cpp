// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interchange/CsvFile.h"

#include <algorithm>
#include <array>

namespace nalo {
namespace {

using Problem = OtherProgramReadError::Problem;

bool IsLineBreak(char c) {
  return c == '\n' || c == '\r';
}

// Parses text into the rows of result.Table while they stay within the limits of a table held in memory.
bool ParseInto(DelimitedParser::Kind kind, std::string_view text, char separator, std::size_t firstLine,
               std::size_t rowLimit, OtherProgramReadResult& result) {
  OtherProgramTable& table = result.Table;
  std::size_t cells = 0;
  std::size_t read = 0;
  // The row sink can only answer "stop"; this tells a table that grew too large from one that
  // reached its row limit.
  bool tooManyCells = false;
  DelimitedParser parser(kind, separator, firstLine, [&](OtherProgramRow& row, std::size_t line) {
    // Counted over all rows and checked before the row is stored, so the row that exceeds the
    // limit is not added.
    cells += row.size();
    if (cells > kMaxOtherProgramCells) {
      tooManyCells = true;
      return false;
    }
    table.ColumnCount = std::max(table.ColumnCount, row.size());
    table.Rows.push_back(std::move(row));
    table.RowNumbers.push_back(line);
    // With a limit of 20, the 20th row is stored and then stops the parser.
    return ++read < rowLimit;
  });
  // The sink stores a row before it compares the count, so a limit of zero has to be answered
  // before any text is fed.
  if (rowLimit == 0) return true;
  const bool parsed = parser.Feed(text) && parser.Finish();
  if (tooManyCells) {
    result.Error = {Problem::TooManyCells, 0};
    return false;
  }
  if (parser.Error().Cause != Problem::None) {
    result.Error = parser.Error();
    return false;
  }
  // Stopping at the row limit makes Feed or Finish answer false, yet it is a success here.
  return parsed || read == rowLimit;
}

}  // namespace

// For TSV the separator passed in is ignored and the tab taken.
DelimitedParser::DelimitedParser(Kind kind, char separator, std::size_t firstLine, ParsedRowSink take)
    : kind_(kind), separator_(kind == Kind::Tsv ? '\t' : separator), take_(std::move(take)), line_(firstLine) {}

bool DelimitedParser::Fail(Problem problem) {
  error_ = {problem, rowLine_};
  return false;
}

bool DelimitedParser::Append(std::string_view text) {
  // Tested before appending, so the cell never exceeds the limit; a cell of exactly that length
  // passes.
  if (cell_.size() + text.size() > kMaxOtherProgramCellBytes) return Fail(Problem::CellTooLong);
  cell_.append(text);
  return true;
}

// The row keeps one cell more than allowed, which is enough for EndRow to see the excess; further
// cells are only counted, so an endless row does not fill the memory. The count needs no reset, as
// a row that raised it fails.
void DelimitedParser::EndCell() {
  // A row of too many cells fails when it ends, unless one of its cells is too long: that is found first.
  if (row_.size() <= kMaxOtherProgramColumns)
    row_.push_back({std::move(cell_)});
  else
    ++extraCells_;
  // The cell must be empty again after the move, because Feed lets a quote open a quoted part only
  // in an empty cell.
  cell_.clear();
  cellTooLong_ = false;
}

bool DelimitedParser::EndRow() {
  if (row_.size() + extraCells_ > kMaxOtherProgramColumns) return Fail(Problem::TooManyColumns);
  stopped_ = !take_(row_, rowLine_);
  // The sink may have moved the row's cells away; clearing gives the next row a known start.
  row_.clear();
  return !stopped_;
}

void DelimitedParser::LineBreak(char c) {
  ++line_;
  afterCR_ = c == '\r';
}

// All progress is kept in members, so a piece may end anywhere, even between two quotes. Each pass
// either consumes characters or changes the state and looks at the same character again. With ";"
// as separator, a;"b;c" and a line break go like this: "a" is appended, ";" ends the cell, the
// quote opens Quoted, "b;c" is appended as one run, the next quote leads to QuoteInQuoted, and the
// line break returns to Cell, where it ends cell and row.
bool DelimitedParser::Feed(std::string_view piece) {
  if (stopped_ || error_.Cause != Problem::None) return false;
  const bool csv = kind_ == Kind::Csv;
  std::size_t i = 0;
  while (i < piece.size()) {
    const char c = piece[i];
    // Done before the state is looked at, so the LF of a CR LF is dropped in each state: the pair
    // counts as one line and puts one LF into a quoted cell.
    if (afterCR_) {
      afterCR_ = false;
      if (c == '\n') {
        ++i;
        continue;
      }
    }
    switch (state_) {
      case State::RowStart:
        if (IsLineBreak(c)) {
          LineBreak(c);  // an empty line
          ++i;
          continue;
        }
        // Set at the row's first character, after any empty lines were counted; the character
        // itself is left for the Cell state.
        rowLine_ = line_;
        state_ = State::Cell;
        continue;
      case State::Cell: {
        // A quote opens a quoted part where the cell holds nothing yet; otherwise it is the character itself.
        if (csv && c == '"') {
          if (cell_.empty())
            state_ = State::Quoted;
          else if (!Append(piece.substr(i, 1)))
            return false;
          ++i;
          continue;
        }
        if (c == separator_) {
          EndCell();
          ++i;
          continue;
        }
        if (IsLineBreak(c)) {
          EndCell();
          if (!EndRow()) return false;
          LineBreak(c);
          state_ = State::RowStart;
          ++i;
          continue;
        }
        if (!csv && c == '\\') {
          state_ = State::Escape;
          ++i;
          continue;
        }
        // Takes the whole run up to the next character with a meaning, so ordinary text is
        // appended in one go. The first character was tested above.
        std::size_t end = i + 1;
        while (end < piece.size()) {
          const char next = piece[end];
          if (next == separator_ || IsLineBreak(next) || (csv ? next == '"' : next == '\\')) break;
          ++end;
        }
        if (!Append(piece.substr(i, end - i))) return false;
        i = end;
        continue;
      }
      case State::Escape: {
        static constexpr std::pair<char, char> kEscapes[] = {{'t', '\t'}, {'n', '\n'}, {'r', '\r'}, {'\\', '\\'}};
        const auto* escape =
            std::find_if(std::begin(kEscapes), std::end(kEscapes), [c](const auto& e) { return e.first == c; });
        state_ = State::Cell;
        // Only the backslash is appended and the character is read again in the Cell state: "\x"
        // stays both characters, while a backslash before a tab is kept and the tab still ends the
        // cell.
        if (escape == std::end(kEscapes)) {
          // A backslash before another character, or at the end of the line, is the character itself.
          if (!Append("\\")) return false;
          continue;
        }
        if (!Append(std::string_view(&escape->second, 1))) return false;
        ++i;
        continue;
      }
      case State::Quoted: {
        if (c == '"') {
          // Spreadsheets refuse a cell that the next quote makes too long; without one the quote was never closed.
          if (cellTooLong_) return Fail(Problem::CellTooLong);
          state_ = State::QuoteInQuoted;
          ++i;
          continue;
        }
        std::size_t end = i;
        while (end < piece.size() && piece[end] != '"' && !IsLineBreak(piece[end])) ++end;
        std::string_view text = piece.substr(i, end - i);
        // A quote was handled above, so an empty run means that the character is a line break.
        if (end == i) {
          LineBreak(c);  // a line break inside quotes is an LF of the cell
          text = "\n";
          ++end;
        }
        // Once the cell is too long nothing more is appended, not even a short run that would fit
        // again. The scan goes on, as only a later quote or the end of the text decides which
        // error it is.
        if (cell_.size() + text.size() > kMaxOtherProgramCellBytes)
          cellTooLong_ = true;
        else if (!cellTooLong_)
          cell_.append(text);
        i = end;
        continue;
      }
      // A second quote stands for one quote of the cell, so "a""b" gives a"b. Anything else shows
      // that the quoted part had ended and is read again as plain text of the same cell.
      case State::QuoteInQuoted:
        if (c == '"') {
          if (!Append("\"")) return false;
          state_ = State::Quoted;
          ++i;
        } else {
          state_ = State::Cell;
        }
        continue;
    }
  }
  return true;
}

// A last row without a line break still counts: "a," gives two cells, the second empty. A text
// that ends right after a line break adds no row.
bool DelimitedParser::Finish() {
  if (stopped_ || error_.Cause != Problem::None) return false;
  afterCR_ = false;
  switch (state_) {
    case State::RowStart: return true;
    case State::Quoted: return Fail(Problem::QuoteNotClosed);
    case State::Escape:
      if (!Append("\\")) return false;
      break;
    case State::Cell:
    case State::QuoteInQuoted: break;
  }
  EndCell();
  state_ = State::RowStart;
  return EndRow();
}

bool ParseDelimited(std::string_view text, char separator, std::size_t firstLine, std::size_t rowLimit,
                    OtherProgramReadResult& result) {
  return ParseInto(DelimitedParser::Kind::Csv, text, separator, firstLine, rowLimit, result);
}

bool ParseTsv(std::string_view text, std::size_t firstLine, std::size_t rowLimit, OtherProgramReadResult& result) {
  return ParseInto(DelimitedParser::Kind::Tsv, text, '\t', firstLine, rowLimit, result);
}

char DetectSeparator(std::string_view text) {
  constexpr std::size_t kSampleRows = 20;
  constexpr std::size_t kSampleBytes = 64 * 1024;
  const std::string_view sample = text.substr(0, kSampleBytes);
  char best = ',';
  std::size_t bestColumns = 1;
  bool bestEven = false;
  for (const char separator : {'\t', ';', ',', '|'}) {
    // A fresh result for each separator, so the rows of one trial do not mix with those of
    // another.
    OtherProgramReadResult trial;
    // A sample cut inside a quote fails at its end; the rows before it still tell.
    static_cast<void>(ParseDelimited(sample, separator, 1, kSampleRows, trial));
    const std::vector<OtherProgramRow>& rows = trial.Table.Rows;
    if (rows.empty()) continue;
    const bool even =
        std::all_of(rows.begin(), rows.end(), [&](const OtherProgramRow& r) { return r.size() == rows[0].size(); });
    const std::size_t columns = trial.Table.ColumnCount;
    // One column for every row is even too; without this test it would beat a separator that
    // splits the rows unevenly.
    if (columns < 2) continue;
    // An even split beats an uneven one whatever the number of columns; between equals more
    // columns win, and on a tie the earlier separator stays. For the rows "a;b,c" and "d;e,f" both
    // ";" and "," give two even columns, so ";" is taken.
    if ((even && !bestEven) || (even == bestEven && columns > bestColumns)) {
      best = separator;
      bestColumns = columns;
      bestEven = even;
    }
  }
  return best;
}

void AppendDelimitedRow(std::string& out, const std::vector<std::string>& cells, char separator) {
  if (cells.size() == 1 && cells[0].empty()) {
    out += "\"\"\r\n";  // an empty line would be no row
    return;
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += separator;
    const std::string& cell = cells[i];
    // A cell without these characters is written bare; otherwise say "hi" becomes "say ""hi""".
    if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) {
      out += cell;
      continue;
    }
    out += '"';
    for (const char c : cell) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += "\r\n";
}

// Tabs and line breaks inside cells are escaped, so a row stays on one line of text. The backslash
// is escaped as well, or a cell holding a backslash and a "t" would come back as a tab.
void AppendTsvRow(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += '\t';
    for (const char c : cells[i]) {
      switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
      }
    }
  }
  out += '\n';
}

}  // namespace nalo
