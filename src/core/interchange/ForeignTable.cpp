/*
 * Reads vocabulary of other programs into a ForeignTable, writes entries back out as such a file,
 * and settles which column fills which part of an entry. ReadForeignFile loads the bytes and picks
 * the format; ReadForeignBytes then hands them to the KVTML reader or to ReadDelimitedBytes, which
 * decodes, strips flashcard header lines, picks the separator, parses and names the columns. The
 * steps share one ForeignReadResult, whose Table.Format has to be set before the delimited reader
 * runs. WriteForeignFile goes the other way: ExportedTable lays the entries out in four columns,
 * and KvtmlText or DelimitedText turns them into text.
 */
#include "core/interchange/ForeignTable.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/interchange/CsvFile.h"
#include "core/interchange/FlashcardText.h"
#include "core/interchange/KvtmlFile.h"
#include "core/io/SafeFile.h"
#include "core/pattern/Pattern.h"
#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"

namespace nalo {
namespace {

// RowLimit's default, meaning no limit. Adding one to it for a header row would wrap around to 0,
// so ReadDelimitedBytes leaves this value as it is.
constexpr std::size_t kAllRows = std::numeric_limits<std::size_t>::max();
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A mark left in place would become part of the first cell, and a text behind it would no longer
// start with "#separator:" or "<".
std::string_view WithoutBom(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  return bytes;
}

// The bytes as UTF-8 text: as they are when they are UTF-8 (malformed sequences become U+FFFD, which no code
// page holds, so an import reports them), else read as Windows-1252.
std::string TextOf(std::string_view bytes, const std::optional<ForeignEncoding>& given, ForeignEncoding& used) {
  // The mark goes before either decoding, since Windows-1252 would turn its three bytes into three
  // visible characters.
  const std::string_view body = WithoutBom(bytes);
  used = given ? *given : (IsUtf8(body) ? ForeignEncoding::Utf8 : ForeignEncoding::Windows1252);
  return used == ForeignEncoding::Utf8 ? RepairedUtf8(body) : DecodeToUtf8(body, CodePage::Cp1252);
}

// The glue goes between lines, not after the last: "a" and "b" with "; " give "a; b", and a cell
// without lines gives an empty text.
std::string JoinedLines(const ForeignCell& cell, std::string_view glue) {
  std::string joined;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (i > 0) joined += glue;
    joined += cell[i];
  }
  return joined;
}

void TakeHeaderRow(ForeignTable& table) {
  if (table.Rows.empty()) return;
  for (const ForeignCell& cell : table.Rows.front()) table.ColumnNames.push_back(JoinedLines(cell, " "));
  table.Rows.erase(table.Rows.begin());
  table.RowNumbers.erase(table.RowNumbers.begin());
}

// The column names of a flashcard file's #columns: line, split as its rows are.
std::vector<std::string> NamesOfColumnsLine(const std::string& line, char separator) {
  // A result of its own keeps this row, and any error in it, out of the table being read; a line
  // that can't be parsed just gives no names.
  ForeignReadResult names;
  std::vector<std::string> list;
  if (!ParseDelimited(line, separator, 1, 1, names) || names.Table.Rows.empty()) return list;
  for (const ForeignCell& cell : names.Table.Rows.front()) list.push_back(JoinedLines(cell, " "));
  return list;
}

bool ReadDelimitedBytes(std::string_view bytes, const ForeignReadOptions& options, ForeignReadResult& result) {
  ForeignTable& table = result.Table;
  const std::string text = TextOf(bytes, options.Encoding, table.Encoding);
  std::string_view body = text;
  std::size_t firstLine = 1;
  FlashcardHeader header;
  // In the other formats a line starting with "#" is an ordinary row.
  if (table.Format == ForeignFormat::Anki) {
    header = ReadFlashcardHeader(text);
    body.remove_prefix(header.Bytes);
    firstLine += header.Lines;
  }
  // The caller's choice wins over the file's own header line, and that over detection, which is
  // for CSV alone.
  if (options.Separator) {
    table.Separator = *options.Separator;
  } else if (header.Separator) {
    table.Separator = *header.Separator;
  } else {
    table.Separator = table.Format == ForeignFormat::Csv ? DetectSeparator(body) : '\t';
  }
  // The header row comes on top of the rows asked for.
  const std::size_t limit = options.Header && options.RowLimit < kAllRows ? options.RowLimit + 1 : options.RowLimit;
  if (!ParseDelimited(body, table.Separator, firstLine, limit, result)) return false;
  // Converting after the split keeps a tab or separator that comes from a character reference from
  // cutting a cell in two. It also comes before the header row is taken, so names from that row
  // are converted too.
  if (header.Html)
    for (ForeignRow& row : table.Rows)
      for (ForeignCell& cell : row)
        for (std::string& line : cell) line = HtmlToText(line);
  // A header row asked for takes precedence over the #columns: line.
  if (options.Header) {
    TakeHeaderRow(table);
  } else if (!header.ColumnsLine.empty()) {
    table.ColumnNames = NamesOfColumnsLine(header.ColumnsLine, table.Separator);
  }
  // Names may outnumber the cells of the widest row. Counting them also lets a file with named
  // columns but no rows pass the ColumnCount test in ReadForeignBytes.
  table.ColumnCount = std::max(table.ColumnCount, table.ColumnNames.size());
  return true;
}

}  // namespace

std::optional<ForeignFormat> ForeignFormatOfName(const std::filesystem::path& path) {
  static constexpr std::pair<std::string_view, ForeignFormat> kExtensions[] = {{".csv", ForeignFormat::Csv},
                                                                               {".tsv", ForeignFormat::Tsv},
                                                                               {".tab", ForeignFormat::Tsv},
                                                                               {".txt", ForeignFormat::Anki},
                                                                               {".kvtml", ForeignFormat::Kvtml}};
  // Just the last extension counts, in any case: "words.csv.TXT" is flashcard text.
  const std::string extension = path.extension().string();
  for (const auto& [name, format] : kExtensions)
    if (SameTextNoCase(extension, name)) return format;
  return std::nullopt;
}

ForeignFormat DetectForeignFormat(std::string_view bytes) {
  std::string_view start = WithoutBom(bytes);
  const std::size_t first = start.find_first_not_of(" \t\r\n");
  // In a text of blanks alone, first is npos; the clamp makes the prefix the whole text, as
  // remove_prefix may not go past the end.
  start.remove_prefix(std::min(first, start.size()));
  // The UTF-16 byte order marks lead to KVTML as well, because the delimited reader knows just
  // UTF-8 and Windows-1252.
  if (start.starts_with("<") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
    return ForeignFormat::Kvtml;
  if (start.starts_with("#separator:") || start.starts_with("#html:")) return ForeignFormat::Anki;
  return DetectSeparator(start) == '\t' ? ForeignFormat::Tsv : ForeignFormat::Csv;
}

ForeignReadResult ReadForeignBytes(std::string_view bytes, const ForeignReadOptions& options, ForeignFormat format) {
  ForeignReadResult result;
  result.Table.Format = format;
  // A reader that returns false gets no error added here, so it has to set ErrorKind and Error
  // itself.
  if (bytes.size() > kMaxForeignFileBytes) {
    result.ErrorKind = ForeignReadResult::Kind::TooLarge;
    result.Error = "the file is larger than " + std::to_string(kMaxForeignFileBytes / (1024 * 1024)) + " MiB";
  } else if (format == ForeignFormat::Kvtml ? ReadKvtml(bytes, options.RowLimit, result)
                                            : ReadDelimitedBytes(bytes, options, result)) {
    result.Ok = result.Table.ColumnCount > 0;
    if (!result.Ok) {
      result.ErrorKind = ForeignReadResult::Kind::NoColumns;
      result.Error = "the file holds no rows";
    }
  }
  // A failed read may have stopped midway; its partial rows are dropped so that no caller imports
  // them.
  if (!result.Ok) {
    result.Table.Rows.clear();
    result.Table.RowNumbers.clear();
  }
  return result;
}

ForeignReadResult ReadForeignFile(const std::filesystem::path& path, const ForeignReadOptions& options) {
  // One byte more than the limit is asked for, so that a larger file arrives over the limit and is
  // refused as TooLarge instead of being cut off unnoticed.
  const std::optional<std::string> bytes = ReadFileHead(path, kMaxForeignFileBytes + 1);
  if (!bytes) {
    ForeignReadResult result;
    result.ErrorKind = ForeignReadResult::Kind::NotRead;
    result.Error = "the file can't be read";
    return result;
  }
  const ForeignFormat format =
      options.Format ? *options.Format : ForeignFormatOfName(path).value_or(DetectForeignFormat(*bytes));
  return ReadForeignBytes(*bytes, options, format);
}

ColumnMapping DefaultColumnMapping(const ForeignTable& table) {
  ColumnMapping mapping;
  if (table.Format != ForeignFormat::Kvtml) return mapping;
  // The texts of all languages come first, then their comments in the same order. Three languages
  // make 6 columns, so the mapping is 0 and 1 for the expressions, 3 and 4 for the descriptions; a
  // single language gives 0 and 1, with -1 for side 2.
  const int languages = static_cast<int>(table.ColumnCount / 2);
  mapping.Expressions2 = languages > 1 ? 1 : -1;
  mapping.Description1 = languages;
  mapping.Description2 = languages > 1 ? languages + 1 : -1;
  return mapping;
}

bool ParseColumnMapping(std::string_view text, ColumnMapping& mapping) {
  int* const parts[] = {&mapping.Expressions1, &mapping.Expressions2, &mapping.Description1, &mapping.Description2};
  // Parsed into a copy, so that mapping stays untouched when the text is refused.
  ColumnMapping read;
  int* const readParts[] = {&read.Expressions1, &read.Expressions2, &read.Description1, &read.Description2};
  // Descriptions that the text leaves out become -1; the expressions need no such default, as
  // fewer than two items are refused.
  read.Description1 = read.Description2 = -1;
  std::size_t count = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // Checked before the item is stored, since a fifth would land past the end of readParts.
    if (count == 4) return false;
    int column = 0;
    if (item != "-") {
      // from_chars skips no blanks and takes no plus sign, and the test of end refuses trailing
      // characters, so " 2", "+2", "2x" and an empty item all fail.
      const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), column);
      if (error != std::errc() || end != item.data() + item.size() || column < 0 ||
          column > static_cast<int>(kMaxForeignColumns))
        return false;
    }
    *readParts[count++] = column - 1;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // At least one side needs an expression column: "0,2" is accepted, "0,-,3" is not.
  if (count < 2 || (read.Expressions1 < 0 && read.Expressions2 < 0)) return false;
  for (std::size_t i = 0; i < 4; ++i) *parts[i] = *readParts[i];
  return true;
}

namespace {

// The entries in UTF-8 as the import lays a table out: the expression lines of both sides, then the
// description lines; the languages name the first two columns. An expression line is written as it is shown,
// its escaped characters without their backslashes: other programs know no escapes, and the line "to \(go\)"
// that the import made of the text "to (go)" goes out as that text again.
ForeignTable ExportedTable(const LanguageRegistry& reg, const Entries& entries) {
  // Both languages are dereferenced here, so WriteForeignFile checks for a pair first.
  const CodePage page1 = CodePageOfCharset(reg.Language1->Charset);
  const CodePage page2 = CodePageOfCharset(reg.Language2->Charset);
  ForeignTable table;
  table.ColumnNames = {DecodeToUtf8(reg.Language1->Name), DecodeToUtf8(reg.Language2->Name)};
  // KvtmlText takes half of this count as the number of languages, so texts have to fill columns 0
  // and 1 and comments 2 and 3.
  table.ColumnCount = 4;
  table.Rows.reserve(entries.size());
  for (const Entry& entry : entries) {
    // All four cells exist from the start, empty where the entry has nothing, so DelimitedText can
    // index them without a check.
    ForeignRow& row = table.Rows.emplace_back(4);
    for (std::size_t i = 0; i < entry.Expressions1().size(); ++i)
      row[0].push_back(DecodeToUtf8(UnescapedText(entry.ShownExpression1(i)), page1));
    for (std::size_t i = 0; i < entry.Expressions2().size(); ++i)
      row[1].push_back(DecodeToUtf8(UnescapedText(entry.ShownExpression2(i)), page2));
    for (const std::string_view line : entry.Description1()) row[2].push_back(DecodeToUtf8(line, page1));
    for (const std::string_view line : entry.Description2()) row[3].push_back(DecodeToUtf8(line, page2));
  }
  return table;
}

// CSV, TSV or flashcard text: the lines of an expression cell joined by "; ", of a description cell by line
// breaks; the description columns only when an entry has a description.
std::string DelimitedText(ForeignFormat format, const ForeignTable& table) {
  const char separator = format == ForeignFormat::Csv ? ',' : '\t';
  // Settled over all rows beforehand, because the header row and every later row must have the
  // same number of cells.
  const bool descriptions = std::any_of(table.Rows.begin(), table.Rows.end(),
                                        [](const ForeignRow& row) { return !row[2].empty() || !row[3].empty(); });
  std::vector<std::string> cells = table.ColumnNames;
  if (descriptions) {
    cells.push_back(table.ColumnNames[0] + " description");
    cells.push_back(table.ColumnNames[1] + " description");
  }
  std::string text;
  if (format == ForeignFormat::Anki) {
    // The names follow "#columns:" on the same line, split by the separator of the rows, which is
    // how NamesOfColumnsLine reads them back.
    text = FlashcardHeaderText() + "#columns:";
    AppendDelimitedRow(text, cells, separator);
  } else {
    AppendDelimitedRow(text, cells, separator);
  }
  for (const ForeignRow& row : table.Rows) {
    cells = {JoinedLines(row[0], "; "), JoinedLines(row[1], "; ")};
    if (descriptions) {
      cells.push_back(JoinedLines(row[2], "\n"));
      cells.push_back(JoinedLines(row[3], "\n"));
    }
    AppendDelimitedRow(text, cells, separator);
  }
  return text;
}

}  // namespace

bool WriteForeignFile(const std::filesystem::path& path, ForeignFormat format, const LanguageRegistry& reg,
                      const Entries& entries) {
  if (!reg.HasPair()) return false;
  const ForeignTable table = ExportedTable(reg, entries);
  // The whole text is built before the file is opened for writing.
  const std::string text = format == ForeignFormat::Kvtml ? KvtmlText(table) : DelimitedText(format, table);
  return WriteFileWith(path, [&](ByteSink& out) {
    out.Put(text);
    return true;
  });
}

}  // namespace nalo
