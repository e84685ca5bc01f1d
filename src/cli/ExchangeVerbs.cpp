// SPDX-License-Identifier: GPL-3.0-or-later
// nalo-tool export and import: a table with the definitions of its two languages in an exchange file.
#include <memory>
#include <optional>

#include "cli/PairState.h"
#include "core/data/ExchangeFile.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/text/FileNames.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;

// Adds the export verb. Its callback opens the pair, finds the table and lets WriteExchange pull
// the entries through a lambda that reads the next one at each call.
void AddExportVerb(CLI::App& app, ToolContext& ctx) {
  CLI::App* verb = app.add_subcommand(
      "export", "write the table NAME of the pair with the definitions of both languages to an exchange file");
  struct Args : PairArgs {
    std::string name, file;
  };
  auto args = std::make_shared<Args>();
  AddPairArgs(*verb, *args);
  verb->add_option("NAME", args->name, "table name")->required();
  verb->add_option("FILE", args->file, "the exchange file (*.nalox) to write")->required();
  verb->callback([&ctx, args] {
    ctx.BeginWriting(args->file);
    ProgramState& state = OpenPair(ctx, *args);
    LanguageRegistry& reg = state.Languages;
    const fs::path table = FindPairTable(reg, args->name);
    // The entries go from the table to the file one at a time, so that a table of any size takes little memory.
    TableReader reader(reg, table);
    if (!reader.IsOpen()) throw ToolError(UnreadTableText(reg, table));
    // One object serves for all entries. The lambda returns a reference to it, which holds the
    // entry only until the next call overwrites it.
    Entry entry;
    // The count is fixed before the first entry is read. If the reader runs out earlier, the
    // lambda has no entry to return and throws. It ignores the index it is given, because the
    // reader goes through the table in order.
    const bool written = WriteExchange(reg, args->file, reader.Count(), [&](std::size_t) -> const Entry& {
      if (!reader.Next(entry)) throw StreamError("the table changed while it was exported");
      return entry;
    });
    // Asked before the write result: when reading broke off, that is the cause, and it would
    // otherwise be reported as a failure to write the exchange file.
    if (reader.Failed()) throw ToolError(UnreadTableText(reg, table));
    if (!written) throw ToolError("can't write the exchange file " + args->file);
  });
}

// Turns a refused pair of names into the message for the user. The import calls it only for
// NamesRefused; Ok gives an empty text.
std::string CheckedNames(const LanguageRegistry& reg, const ImportNamesCheck check, const ImportNames& names) {
  switch (check) {
    case ImportNamesCheck::Ok: return {};
    case ImportNamesCheck::SameLanguage:
      return "Choose two different languages: both languages of the import are " + NameToTerminal(names.Name1);
    case ImportNamesCheck::FileTaken1:
    case ImportNamesCheck::FileTaken2: {
      // Both cases share the messages; only the name they speak of depends on which language was
      // refused.
      const std::string& name = check == ImportNamesCheck::FileTaken1 ? names.Name1 : names.Name2;
      // The order of the tests matters: a damaged file is named first, then a name that is too
      // long or can't be used, and what remains is a file shared with another language.
      const fs::path damaged = reg.DamagedFileNamed(name);
      if (!damaged.empty()) return "the language file " + PathText(damaged) + " exists but can't be read";
      if (reg.CheckName(name) == LanguageRegistry::NameCheck::TooLong)
        return "a new language " + NameToTerminal(name) + " would have a name too long for its files";
      if (reg.CheckName(name) == LanguageRegistry::NameCheck::Unsafe)
        return "a new language can't be named " + NameToTerminal(name);
      return "a new language " + NameToTerminal(name) + " would share its language file with another language";
    }
  }
  return {};
}

// Adds the import verb. The callback settles the two language names and the table name first, then
// hands everything to ImportExchangeTable and turns its outcome into a path or an error.
void AddImportVerb(CLI::App& app, ToolContext& ctx) {
  CLI::App* verb = app.add_subcommand(
      "import",
      "create a new table from an exchange file; languages that don't exist are created from the file's "
      "definitions. Prints the new table's path.");
  struct Args {
    std::string file, table;
    std::vector<std::string> as;
  };
  auto args = std::make_shared<Args>();
  verb->add_option("FILE", args->file, "the exchange file (*.nalox)")->required();
  // The option takes two values, so the list is either empty or holds both names, and the callback
  // can read the second whenever the list isn't empty.
  verb->add_option("--as", args->as, "LANG1 LANG2: the languages to import into (else the file's own names)")
      ->expected(2);
  verb->add_option("--table", args->table, "the new table's name (else the exchange file's name)");
  verb->callback([&ctx, args] {
    ctx.BeginWriting();
    ProgramState& state = ctx.State();
    LanguageRegistry& reg = state.Languages;
    ExchangeImport import;
    // The imported languages may be read only after this has succeeded, as the names below are
    // taken from them.
    if (!import.ReadExchange(args->file))
      throw ToolError("not an exchange file of a known version, or damaged: " + args->file);

    // A name from the exchange file is used as it stands; only a name typed in the terminal needs
    // converting.
    const std::string typed1 = args->as.empty() ? import.ImportLanguage1->Name : NameFromTerminal(args->as[0]);
    const std::string typed2 = args->as.empty() ? import.ImportLanguage2->Name : NameFromTerminal(args->as[1]);
    std::string typedTable;
    if (!args->table.empty()) {
      typedTable = NameFromTerminal(args->table);
    } else {
      // Only the last part of the path counts: lists/animals.nalox gives animals.nalox. A name
      // that can't be written in Windows-1252 yields nothing, and the user must then name the
      // table.
      const std::optional<std::string> fileName = PathNameToAnsi(fs::path(args->file).filename());
      if (!fileName) throw ToolError("name the table with --table: the file name is outside Windows-1252");
      typedTable = *fileName;
    }
    // Checks the name from either source, typed or taken from the file, before the import starts.
    RefuseTableName(typedTable);

    using Result = ImportOutcome::Result;
    const ImportOutcome outcome = ImportExchangeTable(reg, ctx.Random(), import, typed1, typed2, typedTable);
    // Every status but Created throws, so a printed path means that the table was written.
    switch (outcome.Status) {
      case Result::Created: break;
      case Result::NamesRefused: throw ToolError(CheckedNames(reg, outcome.NamesCheck, outcome.Names));
      case Result::TableExists: throw ToolError("a table of this name exists: " + PathText(outcome.TablePath));
      case Result::LanguageNotWritten:
        throw ToolError("can't write the language file " + PathText(outcome.UnwrittenLanguageFile) +
                        "; nothing was imported");
      case Result::TableNotWritten:
        throw ToolError("can't write the table " + PathText(outcome.TablePath) + "; nothing was imported");
    }
    ctx.Out << PathText(outcome.TablePath) << "\n";
  });
}

}  // namespace

void AddExchangeVerbs(CLI::App& app, ToolContext& ctx) {
  AddExportVerb(app, ctx);
  AddImportVerb(app, ctx);
}

}  // namespace nalo::cli
