// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interchange/OtherProgramTable.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

bool Fail(OtherProgramReadResult& result, Problem problem, std::size_t where = 0) {
  result.Error = {problem, where};
  return false;
}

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

// The column names of a flashcard file's #columns: line, split as its rows are.
std::vector<std::string> NamesOfColumnsLine(const std::string& line, char separator) {
  OtherProgramReadResult names;
  std::vector<std::string> list;
  if (!ParseDelimited(line, separator, 1, 1, names) || names.Table.Rows.empty()) return list;
  for (const OtherProgramCell& cell : names.Table.Rows.front()) list.push_back(JoinedLines(cell, " "));
  return list;
}

// A flashcard program's fields as the text they show: sound references and (in HTML) pictures left out and
// counted.
void TakeFlashcardFields(const FlashcardHeader& header, OtherProgramRow& row, OtherProgramTable& table) {
  for (std::size_t column = 0; column < row.size(); ++column)
    for (std::string& line : row[column]) {
      std::size_t images = 0;
      if (header.Html) line = HtmlToText(line, images);
      table.AddLeftOut(column, LeftOutKind::Images, images);
      table.AddLeftOut(column, LeftOutKind::Sounds, RemoveSoundTags(line));
    }
}

// The columns of a flashcard note's bookkeeping, named and kept out of the mapping.
void TakeMetaColumns(const FlashcardHeader& header, OtherProgramTable& table) {
  for (const auto& [name, column] : header.MetaColumns) {
    table.MetaColumns.push_back(column);
    table.ColumnCount = std::max(table.ColumnCount, column + 1);
    if (table.ColumnNames.size() <= column) table.ColumnNames.resize(column + 1);
    if (table.ColumnNames[column].empty()) table.ColumnNames[column] = name;
  }
}

// The lines that KWordQuiz writes above the rows of its CSV files: the document's title and author.
constexpr std::array<std::string_view, 2> kPreambleCaptions = {"Title:", "Author:"};

// Bytes handed over a piece at a time, from their start each time they are asked for, as TextPieces hands text.
using BytePieces = TextPieces;
constexpr std::size_t kPieceBytes = 1 << 20;

BytePieces FileBytes(const std::filesystem::path& path) {
  return [path](const std::function<bool(std::string_view)>& piece) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) return false;
    std::string buffer(kPieceBytes, '\0');
    bool read = true;
    while (true) {
      const ssize_t got = ::read(fd, buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        read = got == 0;
        break;
      }
      if (!piece(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) break;
    }
    ::close(fd);
    return read;
  };
}

BytePieces MemoryBytes(std::string_view bytes) {
  return [bytes](const std::function<bool(std::string_view)>& piece) {
    for (std::size_t at = 0; at < bytes.size(); at += kPieceBytes)
      if (!piece(bytes.substr(at, kPieceBytes))) break;
    return true;
  };
}

// The text of bytes in an encoding, in UTF-8 (NFC), decoded piece by piece each time it is asked for.
TextPieces DecodedPieces(const BytePieces& bytes, const std::string& encoding) {
  return [bytes, encoding](const std::function<bool(std::string_view)>& piece) {
    TextDecoder decoder(encoding);
    std::string text;
    bool goOn = true;
    if (!bytes([&](std::string_view chunk) {
          text.clear();
          decoder.Decode(chunk, false, text);
          goOn = text.empty() || piece(text);
          return goOn;
        }))
      return false;
    if (!goOn) return true;
    text.clear();
    decoder.Decode({}, true, text);
    if (!text.empty()) static_cast<void>(piece(text));
    return true;
  };
}

// Whether bytes handed over a piece at a time are UTF-8 throughout: a sequence that a piece cuts apart is
// completed by the next one.
class Utf8Check {
 public:
  // False once the bytes are known not to be UTF-8.
  bool Feed(std::string_view piece) {
    if (!carry_.empty()) {
      const std::size_t take = std::min(piece.size(), SequenceLength(carry_[0]) - carry_.size());
      carry_.append(piece.substr(0, take));
      piece.remove_prefix(take);
      if (carry_.size() < SequenceLength(carry_[0])) return true;
      valid_ = IsUtf8(carry_);
      carry_.clear();
    }
    // The last sequence may go on in the next piece.
    std::size_t cut = piece.size();
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, piece.size()); ++back) {
      const auto c = static_cast<unsigned char>(piece[piece.size() - back]);
      if ((c & 0xC0) == 0x80) continue;
      if (SequenceLength(static_cast<char>(c)) > back) cut = piece.size() - back;
      break;
    }
    valid_ = valid_ && IsUtf8(piece.substr(0, cut));
    carry_ = piece.substr(cut);
    return valid_;
  }
  // Once every piece was fed.
  [[nodiscard]] bool Valid() const { return valid_ && (carry_.empty() || IsUtf8(carry_)); }

 private:
  static std::size_t SequenceLength(char lead) {
    const auto c = static_cast<unsigned char>(lead);
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
  }
  bool valid_ = true;
  std::string carry_;
};

// The encoding that the options name, else that of the bytes' start; none when only the whole bytes can tell.
std::optional<std::string> EncodingOfStart(std::string_view start, const OtherProgramReadOptions& options) {
  if (options.Encoding)
    if (const std::optional<std::string> named = EncodingNamed(*options.Encoding)) return named;
  if (const std::optional<std::string> evident = EvidentEncoding(start)) return evident;
  return DeclaredXmlEncoding(start);
}

// What the start of a file tells: its encoding (EvidentEncoding looks at the first 4 KiB at most).
constexpr std::size_t kEvidentBytes = 4096;
// What the start of a text tells: its format and separator (DetectSeparator looks at the first 64 KiB).
constexpr std::size_t kSampleText = 64 * 1024 + 16;

// The start of the text: at least kSampleText beyond its leading blanks, unless it ends before.
std::string TextStart(const TextPieces& text) {
  std::string start;
  static_cast<void>(text([&start](std::string_view piece) {
    start.append(piece);
    const std::size_t first = start.find_first_not_of(" \t\r\n");
    return first == std::string::npos || start.size() - first < kSampleText;
  }));
  return start;
}

// The rows of delimited text on their way to the caller: the fields of flashcard text made text, the title
// and author lines of a preamble dropped, a header row taken as the columns' names, at most the rows asked
// for handed on.
class DelimitedRows {
 public:
  DelimitedRows(const OtherProgramReadOptions& options, const FlashcardHeader& header, OtherProgramReadResult& result,
                const OtherProgramRowTaker& take)
      : options_(options), header_(header), table_(result.Table), take_(take) {
    mayHaveHeader_ = options.Header.value_or(header.ColumnsLine.empty());
    // A header row, and the lines of a preamble, come on top of the rows asked for.
    const std::size_t extra = mayHaveHeader_ ? 1 + kPreambleCaptions.size() : 0;
    parseLimit_ = options.RowLimit < std::numeric_limits<std::size_t>::max() - extra ? options.RowLimit + extra
                                                                                     : options.RowLimit;
    if (table_.Format == OtherProgramFormat::Anki) TakeMetaColumns(header, table_);
    if (!mayHaveHeader_) NameColumns(false);
  }

  // A row of the parser; false when no more are wanted.
  bool Take(OtherProgramRow& row, std::size_t line) {
    ++parsed_;
    table_.ColumnCount = std::max(table_.ColumnCount, row.size());
    if (table_.Format == OtherProgramFormat::Anki) TakeFlashcardFields(header_, row, table_);
    if (deciding_) {
      waiting_.emplace_back(std::move(row), line);
      if (waiting_.size() == 1 + kPreambleCaptions.size()) Decide();
    } else {
      HandOn(row, line);
    }
    return !stopped_ && parsed_ < parseLimit_;
  }

  // The parser is done.
  void Finish() {
    if (deciding_) Decide();
    table_.ColumnCount = std::max(table_.ColumnCount, table_.ColumnNames.size());
  }

 private:
  void NameColumns(bool takeHeader) {
    deciding_ = false;
    if (takeHeader) {
      table_.ColumnNames.clear();
      for (const OtherProgramCell& cell : waiting_.front().first) table_.ColumnNames.push_back(JoinedLines(cell, " "));
      waiting_.erase(waiting_.begin());
      table_.HeaderRow = true;
    } else if (!header_.ColumnsLine.empty()) {
      const std::vector<std::string> names = NamesOfColumnsLine(header_.ColumnsLine, table_.Separator);
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (table_.ColumnNames.size() <= i) table_.ColumnNames.resize(i + 1);
        table_.ColumnNames[i] = names[i];
      }
    }
  }

  // The first rows show whether a preamble and a header row come before the vocabulary.
  void Decide() {
    std::size_t preamble = 0;
    while (preamble < waiting_.size() && preamble < kPreambleCaptions.size() && waiting_[preamble].first.size() <= 2 &&
           JoinedLines(waiting_[preamble].first[0], " ") == kPreambleCaptions[preamble])
      ++preamble;
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(preamble));
    NameColumns(options_.Header.value_or(!waiting_.empty() &&
                                         LooksLikeHeader(waiting_.front().first, options_.LanguageNames)) &&
                !waiting_.empty());
    for (auto& [row, line] : waiting_)
      if (!stopped_) HandOn(row, line);
    waiting_.clear();
  }

  void HandOn(OtherProgramRow& row, std::size_t line) {
    if (handedOn_ == options_.RowLimit) return;
    ++handedOn_;
    stopped_ = !take_(row, line);
  }

  const OtherProgramReadOptions& options_;
  const FlashcardHeader& header_;
  OtherProgramTable& table_;
  const OtherProgramRowTaker& take_;
  bool mayHaveHeader_ = false;
  bool deciding_ = true;
  std::size_t parseLimit_ = 0;
  std::size_t parsed_ = 0;
  std::size_t handedOn_ = 0;
  bool stopped_ = false;
  std::vector<std::pair<OtherProgramRow, std::size_t>> waiting_;
};

bool ReadDelimitedRows(const TextPieces& text, const OtherProgramReadOptions& options, OtherProgramReadResult& result,
                       const OtherProgramRowTaker& take) {
  OtherProgramTable& table = result.Table;
  // The flashcard header and a separator to be detected come from the start of the text.
  FlashcardHeader header;
  std::string start;
  const bool detect = table.Format == OtherProgramFormat::Csv && !options.Separator;
  if (table.Format == OtherProgramFormat::Anki || detect) {
    if (!text([&](std::string_view piece) {
          start.append(piece);
          if (table.Format == OtherProgramFormat::Anki) {
            // A header line cut by the end of the piece is no header line yet.
            header = ReadFlashcardHeader(start);
            if (start.find('\n', header.Bytes) == std::string::npos) return true;
          }
          return detect && start.size() - header.Bytes < kSampleText;
        }))
      return Fail(result, Problem::NotRead);
  }
  if (table.Format == OtherProgramFormat::Tsv) {
    table.Separator = '\t';
  } else if (options.Separator) {
    table.Separator = *options.Separator;
  } else if (header.Separator) {
    table.Separator = *header.Separator;
  } else {
    table.Separator = detect ? DetectSeparator(std::string_view(start).substr(header.Bytes)) : '\t';
  }
  start = {};
  DelimitedRows rows(options, header, result, take);
  DelimitedParser parser(
      table.Format == OtherProgramFormat::Tsv ? DelimitedParser::Kind::Tsv : DelimitedParser::Kind::Csv,
      table.Separator, 1 + header.Lines,
      [&rows](OtherProgramRow& row, std::size_t line) { return rows.Take(row, line); });
  std::size_t skip = header.Bytes;
  bool parsed = true;
  if (!text([&](std::string_view piece) {
        const std::size_t skipped = std::min(skip, piece.size());
        skip -= skipped;
        parsed = parser.Feed(piece.substr(skipped));
        return parsed;
      }))
    return Fail(result, Problem::NotRead);
  if (parsed) static_cast<void>(parser.Finish());
  if (parser.Error().Cause != Problem::None) {
    result.Error = parser.Error();
    return false;
  }
  rows.Finish();
  return true;
}

// Reads the bytes as ReadOtherProgramRows reads a file.
void ReadOtherProgram(const BytePieces& bytes, const OtherProgramReadOptions& options, const OtherProgramRowSink& take,
                      OtherProgramReadResult& result) {
  OtherProgramTable& table = result.Table;
  std::string head;
  if (!bytes([&head](std::string_view piece) {
        head.append(piece.substr(0, kEvidentBytes - head.size()));
        return head.size() < kEvidentBytes;
      })) {
    result.Error = {Problem::NotRead, 0};
    return;
  }
  if (const std::optional<std::string> known = EncodingOfStart(head, options)) {
    table.Encoding = *known;
  } else {
    Utf8Check check;
    if (!bytes([&check](std::string_view piece) { return check.Feed(piece); })) {
      result.Error = {Problem::NotRead, 0};
      return;
    }
    table.Encoding = check.Valid() ? "UTF-8" : "windows-1252";
  }
  const TextPieces text = DecodedPieces(bytes, table.Encoding);
  table.Format = options.Format ? *options.Format : DetectOtherProgramFormat(TextStart(text));
  const OtherProgramRowTaker taker = [&](OtherProgramRow& row, std::size_t number) { return take(table, row, number); };
  if (table.Format == OtherProgramFormat::Kvtml ? ReadKvtmlRows(text, options.RowLimit, result, taker)
                                                : ReadDelimitedRows(text, options, result, taker)) {
    result.Ok = table.ColumnCount > 0;
    if (!result.Ok) result.Error = {Problem::NoRows, 0};
  }
}

// ReadOtherProgram keeping the rows in the table, as many as memory may hold.
OtherProgramReadResult ReadOtherProgramKept(const BytePieces& bytes, const OtherProgramReadOptions& options) {
  OtherProgramReadResult result;
  std::size_t cells = 0;
  bool tooMany = false;
  ReadOtherProgram(
      bytes, options,
      [&](const OtherProgramTable&, OtherProgramRow& row, std::size_t number) {
        cells += row.size();
        if (cells > kMaxOtherProgramCells) {
          tooMany = true;
          return false;
        }
        result.Table.Rows.push_back(std::move(row));
        result.Table.RowNumbers.push_back(number);
        return true;
      },
      result);
  if (tooMany) result = {false, {Problem::TooManyCells, 0}, std::move(result.Table)};
  if (!result.Ok) {
    result.Table.Rows.clear();
    result.Table.RowNumbers.clear();
  }
  return result;
}

// The options with the format that the file's name suggests, unless they name one.
OtherProgramReadOptions WithFormatOfName(const std::filesystem::path& path, OtherProgramReadOptions options) {
  if (!options.Format) options.Format = OtherProgramFormatOfName(path);
  return options;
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
  return EncodingOfStart(bytes.substr(0, kEvidentBytes), options).value_or(IsUtf8(bytes) ? "UTF-8" : "windows-1252");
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
  return ReadOtherProgramKept(MemoryBytes(bytes), options);
}

OtherProgramReadResult ReadOtherProgramFile(const std::filesystem::path& path, const OtherProgramReadOptions& options) {
  return ReadOtherProgramKept(FileBytes(path), WithFormatOfName(path, options));
}

OtherProgramReadResult ReadOtherProgramRows(const std::filesystem::path& path, const OtherProgramReadOptions& options,
                                            const OtherProgramRowSink& take) {
  OtherProgramReadResult result;
  ReadOtherProgram(FileBytes(path), WithFormatOfName(path, options), take, result);
  return result;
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

// An entry in UTF-8 as the import lays a table out: the expression lines of both sides, then the description
// lines. An expression line is written as it is shown, its escaped characters without their backslashes: other
// programs know no escapes, and the line "to \(go\)" that the import made of the text "to (go)" goes out as
// that text again.
class ExportedRows {
 public:
  explicit ExportedRows(const LanguageRegistry& reg)
      : rules1_(reg.Language1->Rules()),
        rules2_(reg.Language2->Rules()),
        names_{NameToUtf8(reg.Language1->Name), NameToUtf8(reg.Language2->Name)} {}

  // The languages' names, which name the first two columns.
  const std::vector<std::string>& Names() const { return names_; }

  const OtherProgramRow& Of(const Entry& entry) {
    row_.assign(4, OtherProgramCell());
    for (std::size_t i = 0; i < entry.Expressions1().size(); ++i)
      row_[0].push_back(rules1_.ToUtf8(UnescapedText(entry.ShownExpression1(i, rules1_.Form()))));
    for (std::size_t i = 0; i < entry.Expressions2().size(); ++i)
      row_[1].push_back(rules2_.ToUtf8(UnescapedText(entry.ShownExpression2(i, rules2_.Form()))));
    for (const std::string_view line : entry.Description1()) row_[2].push_back(rules1_.ToUtf8(line));
    for (const std::string_view line : entry.Description2()) row_[3].push_back(rules2_.ToUtf8(line));
    return row_;
  }

 private:
  const TextRules& rules1_;
  const TextRules& rules2_;
  std::vector<std::string> names_;
  OtherProgramRow row_;
};

// CSV, TSV or flashcard text: the lines of a cell kept apart by line breaks, which CSV and flashcard text
// quote and TSV escapes; the description columns only when an entry has a description. TSV puts each
// language's description beside its expressions: the trainers that read TSV take a line of three or four
// fields as word, pronunciation, meaning and notes, and insist on the word and the meaning.
bool WriteDelimited(ByteSink& out, OtherProgramFormat format, const LanguageRegistry& reg, const EntryWalk& entries) {
  bool descriptions = false;
  if (!entries([&descriptions](const Entry& entry) {
        descriptions = descriptions || !entry.Description1().empty() || !entry.Description2().empty();
      }))
    return false;
  ExportedRows rows(reg);
  const bool tsv = format == OtherProgramFormat::Tsv;
  std::vector<std::size_t> columns = {0, 1};
  if (descriptions) columns = tsv ? std::vector<std::size_t>{0, 2, 1, 3} : std::vector<std::size_t>{0, 1, 2, 3};
  const std::string names[] = {rows.Names()[0], rows.Names()[1], rows.Names()[0] + " description",
                               rows.Names()[1] + " description"};
  std::string text;
  const auto put = [&](const std::vector<std::string>& cells) {
    if (tsv) {
      AppendTsvRow(text, cells);
    } else {
      AppendDelimitedRow(text, cells, format == OtherProgramFormat::Csv ? ',' : '\t');
    }
    out.Put(text);
    text.clear();
  };
  std::vector<std::string> cells;
  for (const std::size_t column : columns) cells.push_back(names[column]);
  if (format == OtherProgramFormat::Anki) text = FlashcardHeaderText() + "#columns:";
  put(cells);
  return entries([&](const Entry& entry) {
    const OtherProgramRow& row = rows.Of(entry);
    cells.clear();
    for (const std::size_t column : columns) cells.push_back(JoinedLines(row[column], "\n"));
    put(cells);
  });
}

bool WriteKvtml(ByteSink& out, const LanguageRegistry& reg, const EntryWalk& entries) {
  ExportedRows rows(reg);
  KvtmlWriter writer(out, rows.Names(), {});
  if (!entries([&](const Entry& entry) { writer.Add(rows.Of(entry)); })) return false;
  writer.Finish();
  return true;
}

}  // namespace

bool WriteOtherProgramFile(const std::filesystem::path& path, OtherProgramFormat format, const LanguageRegistry& reg,
                           const EntryWalk& entries) {
  if (!reg.HasPair()) return false;
  return WriteFileWith(path, [&](ByteSink& out) {
    return format == OtherProgramFormat::Kvtml ? WriteKvtml(out, reg, entries)
                                               : WriteDelimited(out, format, reg, entries);
  });
}

bool WriteOtherProgramFile(const std::filesystem::path& path, OtherProgramFormat format, const LanguageRegistry& reg,
                           const Entries& entries) {
  return WriteOtherProgramFile(path, format, reg, [&entries](const std::function<void(const Entry&)>& visit) {
    for (const Entry& entry : entries) visit(entry);
    return true;
  });
}

}  // namespace nalo
