// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Vocabulary as other programs keep it: CSV and TSV files of spreadsheets, the plain-text export of flashcard
// programs and KVTML files. A file of another program is read into rows of cells of Unicode text; an import maps its
// columns onto the parts of an entry and converts every text into the code page of its language.

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Random.h"
#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"

namespace nalo {

enum class OtherProgramFormat { Csv, Tsv, Anki, Kvtml };

// The format that a file name's extension suggests (.csv; .tsv or .tab; .txt: flashcard text; .kvtml); none for
// other names.
std::optional<OtherProgramFormat> OtherProgramFormatOfName(const std::filesystem::path& path);

// What a reader takes at most: larger cells and rows are refused, so that a damaged or hostile file can't take
// the memory of the program; a file is read a piece at a time, whatever its size. A table whose rows are kept
// in memory takes at most kMaxOtherProgramCells cells.
inline constexpr std::size_t kMaxOtherProgramCellBytes = 64 * 1024;
inline constexpr std::size_t kMaxOtherProgramColumns = 1000;
inline constexpr std::size_t kMaxOtherProgramCells = 4'000'000;

// What other programs keep with their vocabulary and an entry can't hold, by kind.
enum class LeftOutKind {
  Conjugations,
  Comparisons,  // comparison and declension forms
  Pronunciations,
  Examples,
  Paraphrases,
  RelatedWords,  // synonyms, antonyms and false friends
  MultipleChoice,
  Images,
  Sounds,
  Grades,  // the learning progress
  Lessons,
  WordTypes,
  Other,
};
inline constexpr std::size_t kLeftOutKinds = static_cast<std::size_t>(LeftOutKind::Other) + 1;
using LeftOutCounts = std::array<std::size_t, kLeftOutKinds>;
// The kind as nalo-tool names it: "conjugations", "word_types", ...
std::string_view LeftOutName(LeftOutKind kind);

// One cell: its lines of UTF-8 text. A CSV cell holds one line (a line break inside quotes stays in it, as
// LF); a KVTML cell holds one line per translation or comment. An import takes every line break as the end
// of a line.
using OtherProgramCell = std::vector<std::string>;
using OtherProgramRow = std::vector<OtherProgramCell>;

struct OtherProgramTable {
  OtherProgramFormat Format = OtherProgramFormat::Csv;
  std::string Encoding = "UTF-8";  // as read (detected or given), a name of KnownEncodings
  char Separator = ',';            // CSV, TSV and flashcard text
  // The first row named the columns and was taken out of Rows (given or detected).
  bool HeaderRow = false;
  // The column captions: the header row (or the #columns: line of flashcard text), or the KVTML identifiers'
  // names; empty without a header. A KVTML file has one column per identifier with its translations, then one
  // per identifier with its comments (named "<name> comment").
  std::vector<std::string> ColumnNames;
  // The KVTML identifiers' locales, one per column; empty for the other formats.
  std::vector<std::string> ColumnLocales;
  std::size_t ColumnCount = 0;  // the widest row's
  // Columns that hold no vocabulary (the GUID, note type, deck and tags columns of flashcard text): no
  // suggested mapping takes them.
  std::vector<std::size_t> MetaColumns;
  std::vector<OtherProgramRow> Rows;
  // The file's row number of each row in Rows, for reports: the line on which the row starts (counting from 1,
  // header and empty lines included), the entry's number in a KVTML file.
  std::vector<std::size_t> RowNumbers;
  // What the rows held besides their texts: per column (shorter than ColumnCount when the rest held nothing),
  // and for the file as a whole (lessons, word types).
  std::vector<LeftOutCounts> ColumnLeftOut;
  LeftOutCounts FileLeftOut{};

  // Counts what a cell of the column held besides its text.
  void AddLeftOut(std::size_t column, LeftOutKind kind, std::size_t count = 1);
};

// The lines of a cell joined by glue.
std::string JoinedLines(const OtherProgramCell& cell, std::string_view glue);

struct OtherProgramReadOptions {
  std::optional<OtherProgramFormat> Format;  // none: from the name, else detected from the content
  // A name that EncodingNamed knows; none: what the bytes show, the declaration of an XML file, UTF-8 when the
  // bytes are valid UTF-8, else Windows-1252.
  std::optional<std::string> Encoding;
  std::optional<char> Separator;  // none: detected from the first lines (CSV)
  // The first row names the columns (CSV, TSV, flashcard text); none: when it looks like a header
  // (LooksLikeHeader). Unless false, the title and author lines that some trainers write above their rows are
  // left out too.
  std::optional<bool> Header;
  // The names of the current pair's languages in UTF-8, which a header row may hold.
  std::array<std::string, 2> LanguageNames;
  std::size_t RowLimit = std::numeric_limits<std::size_t>::max();  // a preview reads only the first rows
};

// Why a file can't be read, with the place that a message names: the file's row (the entry of a KVTML file)
// or the byte of an XML fault. Where a limit is the cause, the message names it too.
struct OtherProgramReadError {
  enum class Problem {
    None,
    NotRead,
    QuoteNotClosed,
    TooManyColumns,
    TooManyCells,
    CellTooLong,
    NoRows,
    NotXml,
    NotKvtml,
    TooManyLanguages,
    NoLanguages,
  };
  Problem Cause = Problem::None;
  std::size_t Where = 0;
  // The limit that the file exceeds, for the problems that have one; 0 for the others.
  std::size_t Limit() const;
  // One line in English, as nalo-tool prints it; a window says the same in its own language.
  std::string Message() const;
};

struct OtherProgramReadResult {
  bool Ok = false;
  OtherProgramReadError Error;
  OtherProgramTable Table;
};

// Reads the file into result.Table, a piece at a time, in the format of the options, else of its name, else of
// its content. A file whose rows would take more than kMaxOtherProgramCells cells is refused.
OtherProgramReadResult ReadOtherProgramFile(const std::filesystem::path& path, const OtherProgramReadOptions& options);
// The same on bytes in memory.
OtherProgramReadResult ReadOtherProgramBytes(std::string_view bytes, const OtherProgramReadOptions& options);
// A row as a reading hands it over: the table as far as it was read (everything but its rows; its columns are
// named, the widest row may be still to come), the row and its row number. Answers false to stop the reading.
using OtherProgramRowSink =
    std::function<bool(const OtherProgramTable& table, OtherProgramRow& row, std::size_t number)>;
// ReadOtherProgramFile with each row handed to take as it is read instead of kept, so that a file of any size and
// any number of rows is read in the memory of a few rows. A failure after some rows answers not Ok, as the
// reading of a whole file would; the rows handed over until then are to be forgotten.
OtherProgramReadResult ReadOtherProgramRows(const std::filesystem::path& path, const OtherProgramReadOptions& options,
                                            const OtherProgramRowSink& take);
// The format that the text (in UTF-8) suggests: KVTML for XML, flashcard text for a "#separator:" or "#html:"
// line at the start, TSV when the detected separator is a tab, else CSV.
OtherProgramFormat DetectOtherProgramFormat(std::string_view text);
// The encoding that the options name, else that of the bytes (see OtherProgramReadOptions::Encoding).
std::string OtherProgramEncodingOf(std::string_view bytes, const OtherProgramReadOptions& options);
// Whether a first row of these cells names columns rather than holding vocabulary: its cells hold both
// languages' names, or they begin with the captions that other programs write ("Front", "Back"; "Question",
// "Answer"). Names are compared without regard to case.
[[nodiscard]] bool LooksLikeHeader(const OtherProgramRow& row, const std::array<std::string, 2>& languageNames);

// Which column (counting from 0) fills which part of an entry; -1: none.
struct ColumnMapping {
  int Expressions1 = 0;
  int Expressions2 = 1;
  int Description1 = -1;
  int Description2 = -1;
  bool operator==(const ColumnMapping&) const = default;
};
// The mapping by position: the first two columns that hold vocabulary as expressions; for KVTML, also the
// comments of those identifiers as descriptions.
ColumnMapping DefaultColumnMapping(const OtherProgramTable& table);
// The mapping changed where the columns' names say otherwise: a column named after a language fills its
// expressions (the other language taking the column that this one had, when it had that one), and one named
// after the language with " comment" or " description" its description. Names in UTF-8, compared without
// regard to case.
ColumnMapping MappedByName(const OtherProgramTable& table, const std::array<std::string, 2>& languageNames,
                           ColumnMapping mapping);
// The mapping that the table suggests for the pair: DefaultColumnMapping, then MappedByName.
ColumnMapping SuggestedColumnMapping(const OtherProgramTable& table, const std::array<std::string, 2>& languageNames);
// The names of the current pair's languages as the options and mappings take them.
std::array<std::string, 2> PairLanguageNames(const LanguageRegistry& reg);
// Reads the tool's --columns text "E1,E2[,D1[,D2]]" of 1-based column numbers (0 or "-": none).
[[nodiscard]] bool ParseColumnMapping(std::string_view text, ColumnMapping& mapping);

struct OtherProgramImportChoices {
  ColumnMapping Columns;
  // Take each expression cell as an expression of the pattern language; otherwise its pattern characters are
  // escaped, so the entry accepts exactly the text of the cell.
  bool AsExpressions = false;
  // A character that the language's code page can't hold in an expression becomes "?" (and is reported)
  // instead of the row being skipped.
  bool ReplaceUnknown = false;
};

// A row that didn't arrive or arrived incomplete, or a character that was replaced.
struct OtherProgramRowReport {
  enum class Kind {
    UnknownCharacter,  // skipped: a character that the language can't hold
    NoExpression,      // skipped: no expression on either side
    Cloze,             // skipped: a cloze note of a flashcard program, a text with gaps rather than two sides
    Replaced,          // characters that the language can't hold became "?"
    OneSided,          // arrived without expressions on one side (Side), so it can't be asked
  };
  Kind Cause = Kind::UnknownCharacter;
  std::size_t Row = 0;  // the file's row number
  int Column = 0;       // counting from 1; 0 for the whole row or a side without a column
  int Side = 0;         // OneSided: the language without expressions, 1 or 2
  std::string Reason;   // English, names the character as U+XXXX when one is the cause
  // The characters that a code page can't hold, when they are the cause (for a window's own wording).
  std::vector<char32_t> Characters;
};

struct OtherProgramEntries {
  std::size_t Count = 0;  // the entries that arrived
  Entries List;           // those entries, each with a fresh identifier, unless they went straight into a table
  std::vector<OtherProgramRowReport> Skipped;
  std::vector<OtherProgramRowReport> Replaced;
  std::vector<OtherProgramRowReport> OneSided;
  // What the file held in the mapped columns, and as a whole, that the entries can't hold.
  LeftOutCounts LeftOut{};
};

// The entries that the rows give for language 1 and language 2 of the current pair. A row with no expression
// on either side, with a character that an expression can't hold (unless replaced), or with a cloze note is
// skipped; a character that a description can't hold becomes "?".
OtherProgramEntries EntriesFromOtherProgram(const OtherProgramTable& table, const OtherProgramImportChoices& choices,
                                            const Language& language1, const Language& language2, RandomSource& random);

// Creates a new table of the current pair from the rows of a file: the typed name is made a table file name as
// for New table, and a name that either pair folder holds already is refused before anything is written.
struct OtherProgramImportOutcome {
  enum class Result { Created, NameRefused, TableExists, TableNotWritten, FileNotRead, ColumnMissing };
  Result Status = Result::Created;
  std::filesystem::path TablePath;
  OtherProgramEntries Imported;  // without the entries' List: they went into the table
  // FileNotRead: why; ColumnMissing: the columns that the file has, and the one chosen beyond them (from 0).
  OtherProgramReadError ReadError;
  std::size_t Columns = 0;
  int MissingColumn = -1;
};
// The file is read a piece at a time as ReadOtherProgramRows reads it, its rows written into the table as they
// arrive: a file of any size imports in the memory of a few rows. The columns of choices are those that
// columns chooses for the file's table (its columns, their names and the widest row so far): first when the
// first row arrives, and again at the end, when the widest row is known; when the two differ, the file is read
// again with the second choice. A choice of a column that the file doesn't have creates nothing.
using ColumnChooser = std::function<ColumnMapping(const OtherProgramTable& table)>;
OtherProgramImportOutcome ImportOtherProgramFile(const LanguageRegistry& reg, RandomSource& random,
                                                 const std::filesystem::path& file,
                                                 const OtherProgramReadOptions& options, const ColumnChooser& columns,
                                                 OtherProgramImportChoices choices, std::string_view typedTableName);

// Entries one after another: calls visit for each in order; false when they couldn't all be had.
using EntryWalk = std::function<bool(const std::function<void(const Entry& entry)>& visit)>;
// Writes the entries as a file of another program: the display form of each expression line, descriptions as comments,
// the languages named (CSV/TSV: a header row; KVTML: the identifiers). The file is written as the entries
// come (CSV, TSV and flashcard text walk them twice, first to see whether any has a description) and replaces
// the previous one only when complete.
[[nodiscard]] bool WriteOtherProgramFile(const std::filesystem::path& path, OtherProgramFormat format,
                                         const LanguageRegistry& reg, const EntryWalk& entries);
[[nodiscard]] bool WriteOtherProgramFile(const std::filesystem::path& path, OtherProgramFormat format,
                                         const LanguageRegistry& reg, const Entries& entries);

}  // namespace nalo
