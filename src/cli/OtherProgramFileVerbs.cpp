// SPDX-License-Identifier: GPL-3.0-or-later
// nalo-tool import-file and export-file: a table from and to the vocabulary files of other programs (CSV, TSV,
// flashcard text, KVTML).
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "cli/PairState.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/interchange/OtherProgramTable.h"
#include "core/text/TextEncoding.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Carries a table between a language pair and a CSV, TSV, flashcard text or KVTML file. Import
// opens the pair, turns the command's words into read options, a column chooser and import
// choices, passes them to ImportOtherProgramFile and turns the outcome into an error or a JSON
// summary. Export finds the pair's table, settles the format and feeds the entries through a
// callback to WriteOtherProgramFile. Both keep their arguments in a shared struct that outlives
// registration, and both take the accepted format words and their meaning from this map.
const std::map<std::string, OtherProgramFormat> kFormatWords = {{"csv", OtherProgramFormat::Csv},
                                                                {"tsv", OtherProgramFormat::Tsv},
                                                                {"anki", OtherProgramFormat::Anki},
                                                                {"kvtml", OtherProgramFormat::Kvtml}};

// IsMember checks a word against the keys of the map, so an unknown format is refused while the
// command line is parsed, and the callbacks can use kFormatWords.at on a given word. Without the
// option, format stays empty, which the callbacks take as no choice.
CLI::Option* AddFormatOption(CLI::App& verb, std::string& format, const char* description) {
  return verb.add_option("--format", format, description)->check(CLI::IsMember(kFormatWords));
}

json ReportsJson(const std::vector<OtherProgramRowReport>& reports) {
  // Created as an array so that a list without reports prints as [] and not as null.
  json list = json::array();
  for (const OtherProgramRowReport& report : reports)
    list.push_back({{"row", report.Row}, {"column", report.Column}, {"reason", report.Reason}});
  return list;
}

json LeftOutJson(const LeftOutCounts& counts) {
  json kinds = json::object();
  // The index doubles as the LeftOutKind value. Kinds with a count of 0 get no key, so counts of
  // 0, 3, 0 give an object with one key of value 3, and an import that left nothing out gives {}.
  for (std::size_t kind = 0; kind < kLeftOutKinds; ++kind)
    if (counts[kind] > 0) kinds[std::string(LeftOutName(static_cast<LeftOutKind>(kind)))] = counts[kind];
  return kinds;
}

void AddImportFileVerb(CLI::App& app, ToolContext& ctx) {
  CLI::App* verb = app.add_subcommand(
      "import-file",
      "create the table TABLE of the pair from a CSV, TSV, flashcard text or KVTML file; prints the rows imported, "
      "those skipped, changed or with one side empty, and what the table can't hold, as JSON");
  struct Args : PairArgs {
    std::string table, file, format, columns, encoding;
    bool header = false, noHeader = false, asExpressions = false, replaceUnknown = false;
  };
  // The options are bound to members of this object, which are filled in during parsing. The
  // callback's copy of the pointer keeps it alive until then.
  auto args = std::make_shared<Args>();
  // Positional arguments are filled in the order they are added, so this call must stay ahead of
  // TABLE and FILE to keep LANG1 LANG2 TABLE FILE.
  AddPairArgs(*verb, *args);
  verb->add_option("TABLE", args->table, "the new table's name")->required();
  verb->add_option("FILE", args->file, "the file to read")->required();
  AddFormatOption(*verb, args->format, "the file's format (else from its extension, else from its content)");
  verb->add_option("--columns", args->columns,
                   "E1,E2[,D1[,D2]]: the columns (from 1; 0 or - for none) of the expressions and descriptions of "
                   "LANG1 and LANG2 (default: the columns named after the languages, else the first two; for KVTML "
                   "the comments of those languages as descriptions)");
  verb->add_option("--encoding", args->encoding,
                   "the file's character encoding by any of its names (UTF-8, UTF-16LE, windows-1251, ISO-8859-2, "
                   "KOI8-R, Shift_JIS, ...; else what the file shows, UTF-8 when it is valid, else windows-1252)");
  CLI::Option* header = verb->add_flag("--header", args->header, "the first row names the columns");
  verb->add_flag("--no-header", args->noHeader,
                 "the first row is vocabulary (else it names the columns when it holds both languages' names or "
                 "the captions that other programs write)")
      ->excludes(header);
  verb->add_flag("--as-expressions", args->asExpressions,
                 "take the cells as expression lines (else every character is taken literally)");
  verb->add_flag("--replace-unknown", args->replaceUnknown,
                 "replace a character outside the language's code page by ? in expressions too (else the row is "
                 "skipped; a description always loses only that character)");
  verb->callback([&ctx, args] {
    ctx.BeginWriting();
    LanguageRegistry& reg = OpenPair(ctx, *args).Languages;
    // The name is checked in its typed form, and before the other program's file is read.
    const std::string typedTable = NameFromTerminal(args->table);
    RefuseTableName(typedTable);

    OtherProgramReadOptions options;
    if (!args->format.empty()) options.Format = kFormatWords.at(args->format);
    // The two flags exclude each other, so when either is set the value of header tells which:
    // --header stores true, --no-header stores false. With neither, Header keeps its default and
    // the reader decides.
    if (args->header || args->noHeader) options.Header = args->header;
    if (!args->encoding.empty()) {
      options.Encoding = EncodingNamed(args->encoding);
      if (!options.Encoding) throw ToolError("--encoding names no encoding that is known: " + args->encoding);
    }
    options.LanguageNames = PairLanguageNames(reg);
    // The mapping of --columns, else the one that the file suggests.
    std::optional<ColumnMapping> given;
    // emplace runs only when --columns is not empty, so given holds a mapping exactly when the
    // user named one. A text that doesn't parse throws, and the half-filled mapping is never used.
    if (!args->columns.empty() && !ParseColumnMapping(args->columns, given.emplace()))
      throw ToolError("--columns wants E1,E2[,D1[,D2]], column numbers from 1 (0 or - for none): " + args->columns);
    // The choice is a callback because a suggestion needs the table, which is known only once the
    // file has been read. It refers to locals, so it must not be called after this callback has
    // ended.
    const ColumnChooser columns = [&given, &options](const OtherProgramTable& table) {
      return given ? *given : SuggestedColumnMapping(table, options.LanguageNames);
    };
    OtherProgramImportChoices choices;
    choices.AsExpressions = args->asExpressions;
    choices.ReplaceUnknown = args->replaceUnknown;

    using Result = OtherProgramImportOutcome::Result;
    const OtherProgramImportOutcome outcome =
        ImportOtherProgramFile(reg, ctx.Random(), args->file, options, columns, choices, typedTable);
    // Every status but Created throws, so the summary below is printed only for a table that was
    // made.
    switch (outcome.Status) {
      case Result::Created: break;
      case Result::NameRefused: throw ToolError("a table can't be named " + NameToTerminal(typedTable));
      case Result::TableExists: throw ToolError("a table of this name exists: " + PathText(outcome.TablePath));
      case Result::TableNotWritten: throw ToolError("can't write the table " + PathText(outcome.TablePath));
      case Result::FileNotRead: throw ToolError("can't import " + args->file + ": " + outcome.ReadError.Message());
      case Result::ColumnMissing:
        // MissingColumn counts from 0 and --columns from 1: a value of 4 in a file of 3 columns
        // reads "the file has 3 columns, --columns names column 5".
        throw ToolError("the file has " + std::to_string(outcome.Columns) + " columns, --columns names column " +
                        std::to_string(outcome.MissingColumn + 1));
    }
    const json summary = {{"imported", outcome.Imported.Count},
                          {"skipped", ReportsJson(outcome.Imported.Skipped)},
                          {"replaced", ReportsJson(outcome.Imported.Replaced)},
                          {"one_sided", ReportsJson(outcome.Imported.OneSided)},
                          {"left_out", LeftOutJson(outcome.Imported.LeftOut)}};
    // An indent of -1 keeps the object on one line. The replace handler puts U+FFFD for bytes that
    // are not UTF-8, where the default handler would throw after the table has already been
    // created.
    ctx.Out << summary.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
  });
}

void AddExportFileVerb(CLI::App& app, ToolContext& ctx) {
  CLI::App* verb = app.add_subcommand("export-file",
                                      "write the table TABLE of the pair as a CSV, TSV, flashcard text or KVTML file");
  struct Args : PairArgs {
    std::string table, file, format;
  };
  auto args = std::make_shared<Args>();
  AddPairArgs(*verb, *args);
  verb->add_option("TABLE", args->table, "table name")->required();
  verb->add_option("FILE", args->file, "the file to write")->required();
  AddFormatOption(*verb, args->format, "the format (else from the file's extension)");
  verb->callback([&ctx, args] {
    ctx.BeginWriting(args->file);
    LanguageRegistry& reg = OpenPair(ctx, *args).Languages;
    const fs::path table = FindPairTable(reg, args->table);
    // A given --format wins over the extension. When the extension gives no format either, the
    // verb stops before the writer is called.
    const std::optional<OtherProgramFormat> format =
        args->format.empty() ? OtherProgramFormatOfName(args->file) : kFormatWords.at(args->format);
    if (!format) throw ToolError("name the format with --format: the extension of " + args->file + " names none");
    // The table is read an entry at a time, as often as the format needs: it never stands in memory.
    bool tableRead = true;
    const EntryWalk entries = [&](const std::function<void(const Entry&)>& visit) {
      tableRead = ForEachTableEntry(reg, table, visit).ok;
      return tableRead;
    };
    if (!WriteOtherProgramFile(args->file, *format, reg, entries))
      throw ToolError(tableRead ? "can't write the file " + args->file : UnreadTableText(reg, table));
  });
}

}  // namespace

void AddOtherProgramFileVerbs(CLI::App& app, ToolContext& ctx) {
  AddImportFileVerb(app, ctx);
  AddExportFileVerb(app, ctx);
}

}  // namespace nalo::cli
