#include "core/interchange/CsvFile.h"

#include <algorithm>
#include <array>

namespace nalo {
namespace {

using Problem = OtherProgramReadError::Problem;

bool IsLineBreak(char c) {
  return c == '\n' || c == '\r';
}

// Steps over the line break at pos (CR LF, LF or a lone CR).
std::size_t SkipLineBreak(std::string_view text, std::size_t pos) {
  if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') return pos + 2;
  return pos + 1;
}

// Takes the rows of a parser into the table while they stay within the limits.
class RowSink {
 public:
  explicit RowSink(OtherProgramReadResult& result) : result_(result), table_(result.Table) {}

  bool Add(OtherProgramRow row, std::size_t line) {
    if (row.size() > kMaxOtherProgramColumns) return Fail(Problem::TooManyColumns, line);
    cells_ += row.size();
    if (cells_ > kMaxOtherProgramCells) return Fail(Problem::TooManyCells, 0);
    table_.ColumnCount = std::max(table_.ColumnCount, row.size());
    table_.Rows.push_back(std::move(row));
    table_.RowNumbers.push_back(line);
    return true;
  }
  bool CheckCell(const std::string& cell, std::size_t line) {
    return cell.size() <= kMaxOtherProgramCellBytes || Fail(Problem::CellTooLong, line);
  }
  bool Fail(Problem problem, std::size_t where) {
    result_.Error = {problem, where};
    return false;
  }

 private:
  OtherProgramReadResult& result_;
  OtherProgramTable& table_;
  std::size_t cells_ = 0;
};

class CsvParser {
 public:
  CsvParser(std::string_view text, char separator, std::size_t line, OtherProgramReadResult& result)
      : text_(text), separator_(separator), line_(line), rows_(result) {}

  bool Parse(std::size_t rowLimit) {
    std::size_t read = 0;
    while (pos_ < text_.size() && read < rowLimit) {
      if (IsLineBreak(text_[pos_])) {
        pos_ = SkipLineBreak(text_, pos_);
        ++line_;
        continue;
      }
      const std::size_t rowLine = line_;
      OtherProgramRow row;
      if (!ParseRow(row) || !rows_.Add(std::move(row), rowLine)) return false;
      ++read;
    }
    return true;
  }

 private:
  // Reads the cells up to the end of the line (outside quotes) and steps over its line break.
  bool ParseRow(OtherProgramRow& row) {
    const std::size_t rowLine = line_;
    while (true) {
      std::string cell;
      if (!ParseCell(cell, rowLine)) return false;
      row.push_back({std::move(cell)});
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
        if (quote == std::string_view::npos) return rows_.Fail(Problem::QuoteNotClosed, rowLine);
        AppendQuotedText(cell, text_.substr(pos_, quote - pos_));
        pos_ = quote + 1;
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
        if (end == pos_) {
          if (c != '"') break;
          ++end;  // a quote inside an unquoted cell is the character itself
        }
        cell.append(text_.substr(pos_, end - pos_));
        pos_ = end;
      }
      if (!rows_.CheckCell(cell, rowLine)) return false;
    }
    return true;
  }

  // Text between quotes, its line breaks made LF and counted.
  void AppendQuotedText(std::string& cell, std::string_view chunk) {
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

  std::string_view text_;
  char separator_;
  std::size_t line_;
  RowSink rows_;
  std::size_t pos_ = 0;
};

// A TSV line's cells, their escapes resolved.
bool SplitTsvLine(std::string_view line, std::size_t lineNumber, OtherProgramRow& row, RowSink& rows) {
  std::string cell;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == '\t') {
      if (!rows.CheckCell(cell, lineNumber)) return false;
      row.push_back({std::move(cell)});
      cell.clear();
      continue;
    }
    if (line[i] == '\\' && i + 1 < line.size()) {
      static constexpr std::pair<char, char> kEscapes[] = {{'t', '\t'}, {'n', '\n'}, {'r', '\r'}, {'\\', '\\'}};
      const auto* escape =
          std::find_if(std::begin(kEscapes), std::end(kEscapes), [&](const auto& e) { return e.first == line[i + 1]; });
      if (escape != std::end(kEscapes)) {
        cell += escape->second;
        ++i;
        continue;
      }
    }
    cell += line[i];
  }
  return true;
}

}  // namespace

bool ParseDelimited(std::string_view text, char separator, std::size_t firstLine, std::size_t rowLimit,
                    OtherProgramReadResult& result) {
  return CsvParser(text, separator, firstLine, result).Parse(rowLimit);
}

bool ParseTsv(std::string_view text, std::size_t firstLine, std::size_t rowLimit, OtherProgramReadResult& result) {
  RowSink rows(result);
  std::size_t line = firstLine;
  std::size_t read = 0;
  for (std::size_t pos = 0; pos < text.size() && read < rowLimit; ++line) {
    std::size_t end = pos;
    while (end < text.size() && !IsLineBreak(text[end])) ++end;
    const std::string_view content = text.substr(pos, end - pos);
    pos = end < text.size() ? SkipLineBreak(text, end) : end;
    if (content.empty()) continue;
    OtherProgramRow row;
    if (!SplitTsvLine(content, line, row, rows) || !rows.Add(std::move(row), line)) return false;
    ++read;
  }
  return true;
}

char DetectSeparator(std::string_view text) {
  constexpr std::size_t kSampleRows = 20;
  constexpr std::size_t kSampleBytes = 64 * 1024;
  const std::string_view sample = text.substr(0, kSampleBytes);
  char best = ',';
  std::size_t bestColumns = 1;
  bool bestEven = false;
  for (const char separator : {'\t', ';', ',', '|'}) {
    OtherProgramReadResult trial;
    // A sample cut inside a quote fails at its end; the rows before it still tell.
    static_cast<void>(ParseDelimited(sample, separator, 1, kSampleRows, trial));
    const std::vector<OtherProgramRow>& rows = trial.Table.Rows;
    if (rows.empty()) continue;
    const bool even =
        std::all_of(rows.begin(), rows.end(), [&](const OtherProgramRow& r) { return r.size() == rows[0].size(); });
    const std::size_t columns = trial.Table.ColumnCount;
    if (columns < 2) continue;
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
