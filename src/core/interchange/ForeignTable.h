#pragma once
// Vocabulary as other programs keep it: CSV and TSV files of spreadsheets, the plain-text export of flashcard
// programs and KVTML files. A foreign file is read into rows of cells of Unicode text; an import maps its
// columns onto the parts of an entry and converts every text into the code page of its language.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Random.h"
#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"

namespace nalo {

enum class ForeignFormat { Csv, Tsv, Anki, Kvtml };
enum class ForeignEncoding { Utf8, Windows1252 };

// The format that a file name's extension suggests (.csv; .tsv or .tab; .txt: flashcard text; .kvtml); none for
// other names.
std::optional<ForeignFormat> ForeignFormatOfName(const std::filesystem::path& path);

// What a reader takes at most: larger files, cells, rows or tables are refused as TooLarge, so that a damaged
// or hostile file can't take the memory of the program.
inline constexpr std::size_t kMaxForeignFileBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kMaxForeignCellBytes = 64 * 1024;
inline constexpr std::size_t kMaxForeignColumns = 1000;
inline constexpr std::size_t kMaxForeignCells = 4'000'000;

// One cell: its lines of UTF-8 text. A CSV cell holds one line (a line break inside quotes stays in it, as
// LF); a KVTML cell holds one line per translation or comment. An import takes every line break as the end
// of a line.
using ForeignCell = std::vector<std::string>;
using ForeignRow = std::vector<ForeignCell>;

struct ForeignTable {
  ForeignFormat Format = ForeignFormat::Csv;
  ForeignEncoding Encoding = ForeignEncoding::Utf8;  // as read (detected or given)
  char Separator = ',';                              // CSV, TSV and flashcard text
  // The column captions: the header row (or the #columns: line of flashcard text), or the KVTML identifiers'
  // names; empty without a header. A KVTML file has one column per identifier with its translations, then one
  // per identifier with its comments (named "<name> comment").
  std::vector<std::string> ColumnNames;
  // The KVTML identifiers' locales, one per column; empty for the other formats.
  std::vector<std::string> ColumnLocales;
  std::size_t ColumnCount = 0;  // the widest row's
  std::vector<ForeignRow> Rows;
  // The file's row number of each row in Rows, for reports: the line on which the row starts (counting from 1,
  // header and empty lines included), the entry's number in a KVTML file.
  std::vector<std::size_t> RowNumbers;
};

struct ForeignReadOptions {
  std::optional<ForeignFormat> Format;      // none: from the name, else detected from the content
  std::optional<ForeignEncoding> Encoding;  // none: UTF-8 when the bytes are, else Windows-1252
  std::optional<char> Separator;            // none: detected from the first lines (CSV)
  bool Header = false;                      // the first row names the columns (CSV, TSV, flashcard text)
  std::size_t RowLimit = std::numeric_limits<std::size_t>::max();  // a preview reads only the first rows
};

struct ForeignReadResult {
  bool Ok = false;
  std::string Error;  // one line in English for the tool; the window shows its own text for ErrorKind
  enum class Kind { None, NotRead, TooLarge, Damaged, NoColumns } ErrorKind = Kind::None;
  ForeignTable Table;
};

// Reads at most kMaxForeignFileBytes of the file (a larger one is TooLarge) in the format of the options, else
// of its name, else of its content.
ForeignReadResult ReadForeignFile(const std::filesystem::path& path, const ForeignReadOptions& options);
// The same on bytes in memory in the given format (options.Format is not looked at).
ForeignReadResult ReadForeignBytes(std::string_view bytes, const ForeignReadOptions& options, ForeignFormat format);
// The format that the content suggests: KVTML for XML, flashcard text for a "#separator:" or "#html:" line at
// the start, TSV when the detected separator is a tab, else CSV.
ForeignFormat DetectForeignFormat(std::string_view bytes);

// Which column (counting from 0) fills which part of an entry; -1: none.
struct ColumnMapping {
  int Expressions1 = 0;
  int Expressions2 = 1;
  int Description1 = -1;
  int Description2 = -1;
};
// The mapping that a table suggests: the first two columns as expressions; for KVTML, also the comments of
// the first two identifiers as descriptions.
ColumnMapping DefaultColumnMapping(const ForeignTable& table);
// Reads the tool's --columns text "E1,E2[,D1[,D2]]" of 1-based column numbers (0 or "-": none).
[[nodiscard]] bool ParseColumnMapping(std::string_view text, ColumnMapping& mapping);

struct ForeignImportChoices {
  ColumnMapping Columns;
  // Take each expression cell as an expression of the pattern language; otherwise its pattern characters are
  // escaped, so the entry accepts exactly the text of the cell.
  bool AsExpressions = false;
  // A character that the language's code page can't hold becomes "?" (and is reported) instead of the row
  // being skipped.
  bool ReplaceUnknown = false;
};

// A row that didn't arrive, or a character that was replaced.
struct ForeignRowReport {
  std::size_t Row = 0;  // the file's row number
  int Column = 0;       // counting from 1; 0 for the whole row
  std::string Reason;   // English, names the character as U+XXXX when one is the cause
  // The characters that a code page can't hold, when they are the cause (for a window's own wording).
  std::vector<char32_t> Characters;
};

struct ForeignEntries {
  Entries List;  // each with a fresh identifier
  std::vector<ForeignRowReport> Skipped;
  std::vector<ForeignRowReport> Replaced;
};

// The entries that the rows give for language 1 and language 2 of the current pair; a row with no expression
// on either side is skipped.
ForeignEntries EntriesFromForeign(const ForeignTable& table, const ForeignImportChoices& choices,
                                  const Language& language1, const Language& language2, RandomSource& random);

// Creates a new table of the current pair from the rows: the typed name is made a table file name as for
// New table, and a name that either pair folder holds already is refused before anything is written.
struct ForeignImportOutcome {
  enum class Result { Created, NameRefused, TableExists, TableNotWritten };
  Result Status = Result::Created;
  std::filesystem::path TablePath;
  ForeignEntries Imported;
};
ForeignImportOutcome ImportForeignTable(const LanguageRegistry& reg, RandomSource& random, const ForeignTable& table,
                                        const ForeignImportChoices& choices, std::string_view typedTableName);

// Writes the entries as a foreign file: the display form of each expression line, descriptions as comments,
// the languages named (CSV/TSV: a header row; KVTML: the identifiers). Replaces the file only when complete.
[[nodiscard]] bool WriteForeignFile(const std::filesystem::path& path, ForeignFormat format,
                                    const LanguageRegistry& reg, const Entries& entries);

}  // namespace nalo
