#include "core/interchange/OtherProgramTable.h"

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
#include "core/text/FileNames.h"
#include "core/text/TextEncoding.h"

namespace nalo {
namespace {

using Problem = OtherProgramReadError::Problem;
constexpr std::size_t kAllRows = std::numeric_limits<std::size_t>::max();

std::string_view TrimmedName(std::string_view name) {
  const std::size_t first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

// Two names in UTF-8, the same without regard to case (as names of languages are) and to blanks at their ends.
bool SameName(std::string_view a, std::string_view b) {
  const std::optional<std::string> nameA = NameFromUtf8(TrimmedName(a));
  const std::optional<std::string> nameB = NameFromUtf8(TrimmedName(b));
  return nameA && nameB ? SameNameNoCase(*nameA, *nameB) : a == b;
}

// The encoding that an XML declaration at the start of the bytes names, when it is one that the bytes can
// be read in before they are decoded (one that keeps ASCII as it is) and not UTF-8, which the bytes show
// themselves.
std::optional<std::string> DeclaredXmlEncoding(std::string_view bytes) {
  const std::string_view start = bytes.substr(0, 256);
  if (!start.starts_with("<?xml")) return std::nullopt;
  const std::string_view declaration = start.substr(0, start.find("?>"));
  const std::size_t key = declaration.find("encoding");
  if (key == std::string_view::npos) return std::nullopt;
  const std::size_t quote = declaration.find_first_of("\"'", key);
  if (quote == std::string_view::npos) return std::nullopt;
  const std::size_t close = declaration.find(declaration[quote], quote + 1);
  if (close == std::string_view::npos) return std::nullopt;
  const std::optional<std::string> named = EncodingNamed(declaration.substr(quote + 1, close - quote - 1));
  if (!named || named->starts_with("UTF-")) return std::nullopt;
  return named;
}

void TakeHeaderRow(OtherProgramTable& table) {
  if (table.Rows.empty()) return;
  table.ColumnNames.clear();
  for (const OtherProgramCell& cell : table.Rows.front()) table.ColumnNames.push_back(JoinedLines(cell, " "));
  table.Rows.erase(table.Rows.begin());
  table.RowNumbers.erase(table.RowNumbers.begin());
  table.HeaderRow = true;
}

// The column names of a flashcard file's #columns: line, split as its rows are.
std::vector<std::string> NamesOfColumnsLine(const std::string& line, char separator) {
  OtherProgramReadResult names;
  std::vector<std::string> list;
  if (!ParseDelimited(line, separator, 1, 1, names) || names.Table.Rows.empty()) return list;
  for (const OtherProgramCell& cell : names.Table.Rows.front()) list.push_back(JoinedLines(cell, " "));
  return list;
}

// A flashcard program's fields as the text they show: sound references and (in HTML) pictures left out and
// counted; the columns of the note's bookkeeping named and kept out of the mapping.
void TakeFlashcardFields(const FlashcardHeader& header, OtherProgramTable& table) {
  for (OtherProgramRow& row : table.Rows)
    for (std::size_t column = 0; column < row.size(); ++column)
      for (std::string& line : row[column]) {
        std::size_t images = 0;
        if (header.Html) line = HtmlToText(line, images);
        table.AddLeftOut(column, LeftOutKind::Images, images);
        table.AddLeftOut(column, LeftOutKind::Sounds, RemoveSoundTags(line));
      }
  for (const auto& [name, column] : header.MetaColumns) {
    table.MetaColumns.push_back(column);
    table.ColumnCount = std::max(table.ColumnCount, column + 1);
    if (table.ColumnNames.size() <= column) table.ColumnNames.resize(column + 1);
    if (table.ColumnNames[column].empty()) table.ColumnNames[column] = name;
  }
}

// The lines that KWordQuiz writes above the rows of its CSV files: the document's title and author.
constexpr std::array<std::string_view, 2> kPreambleCaptions = {"Title:", "Author:"};

void DropPreamble(OtherProgramTable& table) {
  std::size_t rows = 0;
  while (rows < table.Rows.size() && rows < kPreambleCaptions.size() && table.Rows[rows].size() <= 2 &&
         JoinedLines(table.Rows[rows][0], " ") == kPreambleCaptions[rows])
    ++rows;
  table.Rows.erase(table.Rows.begin(), table.Rows.begin() + static_cast<std::ptrdiff_t>(rows));
  table.RowNumbers.erase(table.RowNumbers.begin(), table.RowNumbers.begin() + static_cast<std::ptrdiff_t>(rows));
}

bool ReadDelimitedText(std::string_view text, const OtherProgramReadOptions& options, OtherProgramReadResult& result) {
  OtherProgramTable& table = result.Table;
  std::size_t firstLine = 1;
  FlashcardHeader header;
  if (table.Format == OtherProgramFormat::Anki) {
    header = ReadFlashcardHeader(text);
    text.remove_prefix(header.Bytes);
    firstLine += header.Lines;
  }
  if (table.Format == OtherProgramFormat::Tsv) {
    table.Separator = '\t';
  } else if (options.Separator) {
    table.Separator = *options.Separator;
  } else if (header.Separator) {
    table.Separator = *header.Separator;
  } else {
    table.Separator = table.Format == OtherProgramFormat::Csv ? DetectSeparator(text) : '\t';
  }
  // A header row, and the lines of a preamble, come on top of the rows asked for.
  const bool mayHaveHeader = options.Header.value_or(header.ColumnsLine.empty());
  const std::size_t extra = mayHaveHeader ? 1 + kPreambleCaptions.size() : 0;
  const std::size_t limit = options.RowLimit < kAllRows - extra ? options.RowLimit + extra : kAllRows;
  const bool parsed = table.Format == OtherProgramFormat::Tsv
                          ? ParseTsv(text, firstLine, limit, result)
                          : ParseDelimited(text, table.Separator, firstLine, limit, result);
  if (!parsed) return false;
  if (table.Format == OtherProgramFormat::Anki) TakeFlashcardFields(header, table);
  if (mayHaveHeader) DropPreamble(table);
  const bool takeHeader = options.Header.value_or(mayHaveHeader && !table.Rows.empty() &&
                                                  LooksLikeHeader(table.Rows.front(), options.LanguageNames));
  if (takeHeader) {
    TakeHeaderRow(table);
  } else if (!header.ColumnsLine.empty()) {
    const std::vector<std::string> names = NamesOfColumnsLine(header.ColumnsLine, table.Separator);
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (table.ColumnNames.size() <= i) table.ColumnNames.resize(i + 1);
      table.ColumnNames[i] = names[i];
    }
  }
  if (table.Rows.size() > options.RowLimit) {
    table.Rows.resize(options.RowLimit);
    table.RowNumbers.resize(options.RowLimit);
  }
  table.ColumnCount = std::max(table.ColumnCount, table.ColumnNames.size());
  return true;
}

}  // namespace

std::string JoinedLines(const OtherProgramCell& cell, std::string_view glue) {
  std::string joined;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (i > 0) joined += glue;
    joined += cell[i];
  }
  return joined;
}

void OtherProgramTable::AddLeftOut(std::size_t column, LeftOutKind kind, std::size_t count) {
  if (count == 0) return;
  if (ColumnLeftOut.size() <= column) ColumnLeftOut.resize(column + 1);
  ColumnLeftOut[column][static_cast<std::size_t>(kind)] += count;
}

std::string_view LeftOutName(LeftOutKind kind) {
  static constexpr std::string_view kNames[kLeftOutKinds] = {
      "conjugations", "comparisons", "pronunciations", "examples", "paraphrases", "related_words", "multiple_choice",
      "images",       "sounds",      "grades",         "lessons",  "word_types",  "other"};
  return kNames[static_cast<std::size_t>(kind)];
}

std::size_t OtherProgramReadError::Limit() const {
  switch (Cause) {
    case Problem::FileTooLarge: return kMaxOtherProgramFileBytes / (1024 * 1024);
    case Problem::TooManyColumns: return kMaxOtherProgramColumns;
    case Problem::TooManyCells: return kMaxOtherProgramCells;
    case Problem::CellTooLong: return kMaxOtherProgramCellBytes;
    case Problem::TooManyLanguages: return kMaxOtherProgramColumns / 2;
    default: return 0;
  }
}

std::string OtherProgramReadError::Message() const {
  const std::string where = std::to_string(Where);
  const std::string limit = std::to_string(Limit());
  switch (Cause) {
    case Problem::None: return {};
    case Problem::NotRead: return "the file can't be read";
    case Problem::FileTooLarge: return "the file is larger than " + limit + " MiB";
    case Problem::QuoteNotClosed: return "the quote opened in row " + where + " is never closed";
    case Problem::TooManyColumns: return "row " + where + " has more than " + limit + " columns";
    case Problem::TooManyCells: return "the file has more than " + limit + " cells";
    case Problem::CellTooLong: return "a cell in row " + where + " is longer than " + limit + " bytes";
    case Problem::NoRows: return "the file holds no rows";
    case Problem::NotXml: return "not well-formed XML (the fault is at byte " + where + ")";
    case Problem::NotKvtml: return "not a KVTML file: the document is not <kvtml>";
    case Problem::TooManyLanguages: return "the file names more than " + limit + " languages";
    case Problem::NoLanguages: return "the KVTML file names no languages (no identifiers)";
  }
  return {};
}

std::optional<OtherProgramFormat> OtherProgramFormatOfName(const std::filesystem::path& path) {
  static constexpr std::pair<std::string_view, OtherProgramFormat> kExtensions[] = {
      {".csv", OtherProgramFormat::Csv},
      {".tsv", OtherProgramFormat::Tsv},
      {".tab", OtherProgramFormat::Tsv},
      {".txt", OtherProgramFormat::Anki},
      {".kvtml", OtherProgramFormat::Kvtml}};
  const std::string extension = path.extension().string();
  for (const auto& [name, format] : kExtensions)
    if (SameTextNoCase(extension, name)) return format;
  return std::nullopt;
}

OtherProgramFormat DetectOtherProgramFormat(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  text.remove_prefix(std::min(first, text.size()));
  if (text.starts_with("<")) return OtherProgramFormat::Kvtml;
  if (text.starts_with("#separator:") || text.starts_with("#html:")) return OtherProgramFormat::Anki;
  return DetectSeparator(text) == '\t' ? OtherProgramFormat::Tsv : OtherProgramFormat::Csv;
}

std::string OtherProgramEncodingOf(std::string_view bytes, const OtherProgramReadOptions& options) {
  if (options.Encoding)
    if (const std::optional<std::string> named = EncodingNamed(*options.Encoding)) return *named;
  if (const std::optional<std::string> evident = EvidentEncoding(bytes)) return *evident;
  if (const std::optional<std::string> declared = DeclaredXmlEncoding(bytes)) return *declared;
  return IsUtf8(bytes) ? "UTF-8" : "windows-1252";
}

bool LooksLikeHeader(const OtherProgramRow& row, const std::array<std::string, 2>& languageNames) {
  std::vector<std::string> cells;
  for (const OtherProgramCell& cell : row) cells.push_back(JoinedLines(cell, " "));
  const auto holds = [&](std::string_view name) {
    return std::any_of(cells.begin(), cells.end(), [&](const std::string& cell) { return SameName(cell, name); });
  };
  if (!TrimmedName(languageNames[0]).empty() && !TrimmedName(languageNames[1]).empty() && holds(languageNames[0]) &&
      holds(languageNames[1]))
    return true;
  static constexpr std::pair<std::string_view, std::string_view> kCaptions[] = {
      {"Front", "Back"}, {"Question", "Answer"}, {"Term", "Definition"}};
  return cells.size() >= 2 && std::any_of(std::begin(kCaptions), std::end(kCaptions), [&](const auto& captions) {
           return SameName(cells[0], captions.first) && SameName(cells[1], captions.second);
         });
}

OtherProgramReadResult ReadOtherProgramBytes(std::string_view bytes, const OtherProgramReadOptions& options) {
  OtherProgramReadResult result;
  OtherProgramTable& table = result.Table;
  if (bytes.size() > kMaxOtherProgramFileBytes) {
    result.Error = {Problem::FileTooLarge, 0};
    return result;
  }
  table.Encoding = OtherProgramEncodingOf(bytes, options);
  const std::string text = DecodedText(bytes, table.Encoding);
  table.Format = options.Format.value_or(DetectOtherProgramFormat(text));
  if (table.Format == OtherProgramFormat::Kvtml ? ReadKvtml(text, options.RowLimit, result)
                                                : ReadDelimitedText(text, options, result)) {
    result.Ok = table.ColumnCount > 0;
    if (!result.Ok) result.Error = {Problem::NoRows, 0};
  }
  if (!result.Ok) {
    table.Rows.clear();
    table.RowNumbers.clear();
  }
  return result;
}

OtherProgramReadResult ReadOtherProgramFile(const std::filesystem::path& path, const OtherProgramReadOptions& options) {
  const std::optional<std::string> bytes = ReadFileHead(path, kMaxOtherProgramFileBytes + 1);
  if (!bytes) {
    OtherProgramReadResult result;
    result.Error = {Problem::NotRead, 0};
    return result;
  }
  OtherProgramReadOptions named = options;
  if (!named.Format) named.Format = OtherProgramFormatOfName(path);
  return ReadOtherProgramBytes(*bytes, named);
}

ColumnMapping DefaultColumnMapping(const OtherProgramTable& table) {
  ColumnMapping mapping;
  if (table.Format == OtherProgramFormat::Kvtml) {
    const int languages = static_cast<int>(table.ColumnCount / 2);
    mapping.Expressions2 = languages > 1 ? 1 : -1;
    mapping.Description1 = languages;
    mapping.Description2 = languages > 1 ? languages + 1 : -1;
    return mapping;
  }
  std::vector<int> vocabulary;
  for (std::size_t column = 0; column < table.ColumnCount && vocabulary.size() < 2; ++column)
    if (std::find(table.MetaColumns.begin(), table.MetaColumns.end(), column) == table.MetaColumns.end())
      vocabulary.push_back(static_cast<int>(column));
  mapping.Expressions1 = vocabulary.size() > 0 ? vocabulary[0] : -1;
  mapping.Expressions2 = vocabulary.size() > 1 ? vocabulary[1] : -1;
  return mapping;
}

ColumnMapping MappedByName(const OtherProgramTable& table, const std::array<std::string, 2>& languageNames,
                           ColumnMapping mapping) {
  const auto columnNamed = [&](std::string_view name, std::initializer_list<std::string_view> suffixes) {
    for (std::size_t column = 0; column < table.ColumnNames.size() && column < table.ColumnCount; ++column) {
      if (std::find(table.MetaColumns.begin(), table.MetaColumns.end(), column) != table.MetaColumns.end()) continue;
      for (const std::string_view suffix : suffixes)
        if (SameName(table.ColumnNames[column], std::string(TrimmedName(name)) + std::string(suffix)))
          return static_cast<int>(column);
    }
    return -1;
  };
  // This side takes the named column; when the other side had it, the other takes this side's old one.
  const auto take = [](int named, int& mine, int& other) {
    if (named < 0) return;
    if (other == named) other = mine;
    mine = named;
  };
  for (int side = 0; side < 2; ++side) {
    const std::string& name = languageNames[static_cast<std::size_t>(side)];
    if (TrimmedName(name).empty()) continue;
    int& expressions = side == 0 ? mapping.Expressions1 : mapping.Expressions2;
    int& otherExpressions = side == 0 ? mapping.Expressions2 : mapping.Expressions1;
    int& description = side == 0 ? mapping.Description1 : mapping.Description2;
    int& otherDescription = side == 0 ? mapping.Description2 : mapping.Description1;
    take(columnNamed(name, {""}), expressions, otherExpressions);
    take(columnNamed(name, {" comment", " description"}), description, otherDescription);
  }
  return mapping;
}

ColumnMapping SuggestedColumnMapping(const OtherProgramTable& table, const std::array<std::string, 2>& languageNames) {
  return MappedByName(table, languageNames, DefaultColumnMapping(table));
}

std::array<std::string, 2> PairLanguageNames(const LanguageRegistry& reg) {
  if (!reg.HasPair()) return {};
  return {NameToUtf8(reg.Language1->Name), NameToUtf8(reg.Language2->Name)};
}

bool ParseColumnMapping(std::string_view text, ColumnMapping& mapping) {
  int* const parts[] = {&mapping.Expressions1, &mapping.Expressions2, &mapping.Description1, &mapping.Description2};
  ColumnMapping read;
  int* const readParts[] = {&read.Expressions1, &read.Expressions2, &read.Description1, &read.Description2};
  read.Description1 = read.Description2 = -1;
  std::size_t count = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    if (count == 4) return false;
    int column = 0;
    if (item != "-") {
      const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), column);
      if (error != std::errc() || end != item.data() + item.size() || column < 0 ||
          column > static_cast<int>(kMaxOtherProgramColumns))
        return false;
    }
    *readParts[count++] = column - 1;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (count < 2 || (read.Expressions1 < 0 && read.Expressions2 < 0)) return false;
  for (std::size_t i = 0; i < 4; ++i) *parts[i] = *readParts[i];
  return true;
}

namespace {

// The entries in UTF-8 as the import lays a table out: the expression lines of both sides, then the
// description lines; the languages name the first two columns. An expression line is written as it is shown,
// its escaped characters without their backslashes: other programs know no escapes, and the line "to \(go\)"
// that the import made of the text "to (go)" goes out as that text again.
OtherProgramTable ExportedTable(const LanguageRegistry& reg, const Entries& entries) {
  const TextRules& rules1 = reg.Language1->Rules();
  const TextRules& rules2 = reg.Language2->Rules();
  OtherProgramTable table;
  table.ColumnNames = {NameToUtf8(reg.Language1->Name), NameToUtf8(reg.Language2->Name)};
  table.ColumnCount = 4;
  table.Rows.reserve(entries.size());
  for (const Entry& entry : entries) {
    OtherProgramRow& row = table.Rows.emplace_back(4);
    for (std::size_t i = 0; i < entry.Expressions1().size(); ++i)
      row[0].push_back(rules1.ToUtf8(UnescapedText(entry.ShownExpression1(i, rules1.Form()))));
    for (std::size_t i = 0; i < entry.Expressions2().size(); ++i)
      row[1].push_back(rules2.ToUtf8(UnescapedText(entry.ShownExpression2(i, rules2.Form()))));
    for (const std::string_view line : entry.Description1()) row[2].push_back(rules1.ToUtf8(line));
    for (const std::string_view line : entry.Description2()) row[3].push_back(rules2.ToUtf8(line));
  }
  return table;
}

// CSV, TSV or flashcard text: the lines of a cell kept apart by line breaks, which CSV and flashcard text
// quote and TSV escapes; the description columns only when an entry has a description. TSV puts each
// language's description beside its expressions: the trainers that read TSV take a line of three or four
// fields as word, pronunciation, meaning and notes, and insist on the word and the meaning.
std::string DelimitedText(OtherProgramFormat format, const OtherProgramTable& table) {
  const bool tsv = format == OtherProgramFormat::Tsv;
  const bool descriptions = std::any_of(table.Rows.begin(), table.Rows.end(),
                                        [](const OtherProgramRow& row) { return !row[2].empty() || !row[3].empty(); });
  std::vector<std::size_t> columns = {0, 1};
  if (descriptions) columns = tsv ? std::vector<std::size_t>{0, 2, 1, 3} : std::vector<std::size_t>{0, 1, 2, 3};
  const std::string names[] = {table.ColumnNames[0], table.ColumnNames[1], table.ColumnNames[0] + " description",
                               table.ColumnNames[1] + " description"};
  const auto append = [&](std::string& text, const std::vector<std::string>& cells) {
    if (tsv) {
      AppendTsvRow(text, cells);
    } else {
      AppendDelimitedRow(text, cells, format == OtherProgramFormat::Csv ? ',' : '\t');
    }
  };
  std::vector<std::string> cells;
  for (const std::size_t column : columns) cells.push_back(names[column]);
  std::string text;
  if (format == OtherProgramFormat::Anki) text = FlashcardHeaderText() + "#columns:";
  append(text, cells);
  for (const OtherProgramRow& row : table.Rows) {
    cells.clear();
    for (const std::size_t column : columns) cells.push_back(JoinedLines(row[column], "\n"));
    append(text, cells);
  }
  return text;
}

}  // namespace

bool WriteOtherProgramFile(const std::filesystem::path& path, OtherProgramFormat format, const LanguageRegistry& reg,
                           const Entries& entries) {
  if (!reg.HasPair()) return false;
  const OtherProgramTable table = ExportedTable(reg, entries);
  const std::string text = format == OtherProgramFormat::Kvtml ? KvtmlText(table) : DelimitedText(format, table);
  return WriteFileWith(path, [&](ByteSink& out) {
    out.Put(text);
    return true;
  });
}

}  // namespace nalo
