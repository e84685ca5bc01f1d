/*
 * Reads and writes text tables with a one-character separator and optional double quotes. The
 * parser walks the text once, with the row and cell steps sharing one position and one line
 * counter, and adds finished rows to the caller's result. Separator detection runs the same parser
 * on a sample for each candidate. The row writer quotes cells by the rules the parser undoes.
 */
#include "core/interchange/CsvFile.h"

#include <algorithm>
#include <array>

namespace nalo {
namespace {

bool IsLineBreak(char c) {
  return c == '\n' || c == '\r';
}

// Steps over the line break at pos (CR LF, LF or a lone CR).
std::size_t SkipLineBreak(std::string_view text, std::size_t pos) {
  if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') return pos + 2;
  return pos + 1;
}

class DelimitedParser {
 public:
  DelimitedParser(std::string_view text, char separator, std::size_t line, ForeignReadResult& result)
      : text_(text), separator_(separator), line_(line), result_(result), table_(result.Table) {}

  // Empty lines are skipped without counting toward rowLimit, yet they advance the line counter,
  // so row numbers match lines of the text. Stopping at the limit is success; on failure, the rows
  // finished before it stay in the table.
  bool Parse(std::size_t rowLimit) {
    std::size_t read = 0;
    while (pos_ < text_.size() && read < rowLimit) {
      if (IsLineBreak(text_[pos_])) {
        pos_ = SkipLineBreak(text_, pos_);
        ++line_;
        continue;
      }
      // Line breaks inside quotes move line_ on while the row is parsed, so its starting line is
      // saved first.
      const std::size_t rowLine = line_;
      ForeignRow row;
      if (!ParseRow(row)) return false;
      if (row.size() > kMaxForeignColumns)
        return Fail(ForeignReadResult::Kind::TooLarge, "row " + std::to_string(rowLine) + " has more than " +
                                                           std::to_string(kMaxForeignColumns) + " columns");
      cells_ += row.size();
      if (cells_ > kMaxForeignCells)
        return Fail(ForeignReadResult::Kind::TooLarge,
                    "the file has more than " + std::to_string(kMaxForeignCells) + " cells");
      table_.ColumnCount = std::max(table_.ColumnCount, row.size());
      table_.Rows.push_back(std::move(row));
      table_.RowNumbers.push_back(rowLine);
      ++read;
    }
    return true;
  }

 private:
  // Reads the cells up to the end of the line (outside quotes) and steps over its line break.
  bool ParseRow(ForeignRow& row) {
    const std::size_t rowLine = line_;
    while (true) {
      std::string cell;
      if (!ParseCell(cell, rowLine)) return false;
      row.push_back({std::move(cell)});
      // ParseCell stops at the end of the text, a separator or a line break, and leaves the latter
      // two for this loop. After a final separator it runs once more, so "a," gives two cells, the
      // second empty.
      if (pos_ >= text_.size()) return true;
      if (text_[pos_] == separator_) {
        ++pos_;
        continue;
      }
      pos_ = SkipLineBreak(text_, pos_);
      ++line_;
      return true;
    }
  }

  // A cell ends at the separator or a line break outside quotes. Text after a closing quote belongs to the
  // cell as it stands, as spreadsheets read it.
  bool ParseCell(std::string& cell, std::size_t rowLine) {
    bool quoted = false;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (quoted) {
        const std::size_t quote = text_.find('"', pos_);
        if (quote == std::string_view::npos)
          return Fail(ForeignReadResult::Kind::Damaged,
                      "the quote opened in row " + std::to_string(rowLine) + " is never closed");
        AppendQuotedText(cell, text_.substr(pos_, quote - pos_));
        pos_ = quote + 1;
        // A doubled quote stands for one quote and keeps the cell quoted: "a""b" is read as a"b.
        // Any other character, or the end of the text, closes the quotes.
        if (pos_ < text_.size() && text_[pos_] == '"') {
          cell += '"';
          ++pos_;
        } else {
          quoted = false;
        }
      } else if (c == '"' && cell.empty()) {
        quoted = true;
        ++pos_;
      } else {
        std::size_t end = pos_;
        while (end < text_.size() && text_[end] != separator_ && !IsLineBreak(text_[end]) && text_[end] != '"') ++end;
        // Nothing was taken, so c is a separator, a line break or a quote. The first two end the
        // cell; a quote must be stepped over, or the loop would never advance.
        if (end == pos_) {
          if (c != '"') break;
          ++end;  // a quote inside an unquoted cell is the character itself
        }
        cell.append(text_.substr(pos_, end - pos_));
        pos_ = end;
      }
      if (cell.size() > kMaxForeignCellBytes)
        return Fail(ForeignReadResult::Kind::TooLarge, "a cell in row " + std::to_string(rowLine) + " is longer than " +
                                                           std::to_string(kMaxForeignCellBytes) + " bytes");
    }
    return true;
  }

  // Text between quotes, its line breaks made LF and counted.
  void AppendQuotedText(std::string& cell, std::string_view chunk) {
    // A CR LF pair becomes one LF and counts as one line. The pair can't be split between two
    // calls, since chunks end only at a quote.
    for (std::size_t i = 0; i < chunk.size(); ++i) {
      if (!IsLineBreak(chunk[i])) {
        cell += chunk[i];
        continue;
      }
      cell += '\n';
      ++line_;
      if (chunk[i] == '\r' && i + 1 < chunk.size() && chunk[i + 1] == '\n') ++i;
    }
  }

  bool Fail(ForeignReadResult::Kind kind, std::string error) {
    result_.ErrorKind = kind;
    result_.Error = std::move(error);
    return false;
  }

  std::string_view text_;
  char separator_;
  std::size_t line_;
  ForeignReadResult& result_;
  // Refers into result_, so the caller's result must outlive the parser.
  ForeignTable& table_;
  std::size_t pos_ = 0;
  std::size_t cells_ = 0;
};

}  // namespace

// Rows are added to what result.Table already holds. firstLine is the number given to the first
// line of text.
bool ParseDelimited(std::string_view text, char separator, std::size_t firstLine, std::size_t rowLimit,
                    ForeignReadResult& result) {
  return DelimitedParser(text, separator, firstLine, result).Parse(rowLimit);
}

char DetectSeparator(std::string_view text) {
  constexpr std::size_t kSampleRows = 20;
  constexpr std::size_t kSampleBytes = 64 * 1024;
  const std::string_view sample = text.substr(0, kSampleBytes);
  char best = ',';
  std::size_t bestColumns = 1;
  bool bestEven = false;
  for (const char separator : {'\t', ';', ',', '|'}) {
    // Each candidate gets a fresh result, since parsing would otherwise add its rows to those of
    // the previous one.
    ForeignReadResult trial;
    // A sample cut inside a quote fails at its end; the rows before it still tell.
    static_cast<void>(ParseDelimited(sample, separator, 1, kSampleRows, trial));
    const std::vector<ForeignRow>& rows = trial.Table.Rows;
    if (rows.empty()) continue;
    const bool even =
        std::all_of(rows.begin(), rows.end(), [&](const ForeignRow& r) { return r.size() == rows[0].size(); });
    const std::size_t columns = trial.Table.ColumnCount;
    if (columns < 2) continue;
    // Equal row lengths count for more than many columns. With the rows "a;b" and "1,5,2;3", the
    // semicolon gives 2 and 2 cells, the comma 1 and 3, so the semicolon wins. On a full tie, the
    // candidate tried earlier stays; if none yields two columns, the comma remains.
    if ((even && !bestEven) || (even == bestEven && columns > bestColumns)) {
      best = separator;
      bestColumns = columns;
      bestEven = even;
    }
  }
  return best;
}

// Without cells only a line break is written, which the parser skips as an empty line.
void AppendDelimitedRow(std::string& out, const std::vector<std::string>& cells, char separator) {
  if (cells.size() == 1 && cells[0].empty()) {
    out += "\"\"\r\n";  // an empty line would be no row
    return;
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += separator;
    const std::string& cell = cells[i];
    // Only cells holding a special character are quoted. Line breaks are written unchanged, but
    // reading the cell back turns CR LF or a lone CR into LF.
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

}  // namespace nalo
