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
    ctx.RefuseWhileProgramRuns(args->file);
    ProgramState& state = OpenPair(ctx, *args);
    LanguageRegistry& reg = state.Languages;
    const fs::path table = FindPairTable(reg, args->name);
    Entries entries;
    if (!ReadTable(reg, table, entries).ok) throw ToolError("can't read the table " + PathText(table));
    if (!WriteExchange(reg, args->file, entries)) throw ToolError("can't write the exchange file " + args->file);
  });
}

std::string CheckedNames(const LanguageRegistry& reg, const ImportNamesCheck check, const ImportNames& names) {
  switch (check) {
    case ImportNamesCheck::Ok: return {};
    case ImportNamesCheck::SameLanguage:
      return "Choose two different languages: both languages of the import are " + NameToTerminal(names.Name1);
    case ImportNamesCheck::FileTaken1:
    case ImportNamesCheck::FileTaken2: {
      const std::string& name = check == ImportNamesCheck::FileTaken1 ? names.Name1 : names.Name2;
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
  verb->add_option("--as", args->as, "LANG1 LANG2: the languages to import into (else the file's own names)")
      ->expected(2);
  verb->add_option("--table", args->table, "the new table's name (else the exchange file's name)");
  verb->callback([&ctx, args] {
    ctx.RefuseWhileProgramRuns();
    ProgramState& state = ctx.State();
    LanguageRegistry& reg = state.Languages;
    ExchangeImport import;
    if (!import.ReadExchange(args->file))
      throw ToolError("not an exchange file of a known version, or damaged: " + args->file);

    ImportNames names;
    const std::string typed1 = args->as.empty() ? import.ImportLanguage1->Name : FromTerminal(args->as[0]);
    const std::string typed2 = args->as.empty() ? import.ImportLanguage2->Name : FromTerminal(args->as[1]);
    const ImportNamesCheck check = PrepareImportNames(reg, typed1, typed2, names);
    if (check != ImportNamesCheck::Ok) throw ToolError(CheckedNames(reg, check, names));

    std::string typedTable;
    if (!args->table.empty()) {
      typedTable = FromTerminal(args->table);
    } else {
      const std::optional<std::string> fileName = PathNameToAnsi(fs::path(args->file).filename());
      if (!fileName) throw ToolError("name the table with --table: the file name is outside Windows-1252");
      typedTable = *fileName;
    }
    RefuseTableName(typedTable);
    const std::string tableName = TableFileNameOf(typedTable);

    // The name is checked before anything is created, so a refused import leaves no language behind.
    Language newLanguage1, newLanguage2;
    newLanguage1.Name = names.Name1;
    newLanguage2.Name = names.Name2;
    const Language& a = names.Index1 >= 0 ? reg.At(static_cast<std::size_t>(names.Index1)) : newLanguage1;
    const Language& b = names.Index2 >= 0 ? reg.At(static_cast<std::size_t>(names.Index2)) : newLanguage2;
    const fs::path wanted = PairFolder(reg, a, b) / AnsiToPath(tableName);
    if (PairTableNameTaken(reg, a, b, tableName)) throw ToolError("a table of this name exists: " + PathText(wanted));

    bool writeFailed1 = false, writeFailed2 = false;
    TakeImportLanguages(reg, import, names, writeFailed1, writeFailed2);
    // A failure leaves nothing of the import behind: neither a table without its language file nor a language
    // without its table.
    const auto undo = [&reg, &names, writeFailed1, writeFailed2] {
      const std::pair<Language*, bool> created[] = {{names.Index1 < 0 ? reg.Language1 : nullptr, !writeFailed1},
                                                    {names.Index2 < 0 ? reg.Language2 : nullptr, !writeFailed2}};
      for (const auto& [lang, written] : created) {
        if (!lang) continue;
        RemoveLanguageFolders(reg, *lang);
        std::error_code ec;
        if (written) fs::remove(reg.LanguageFilePath(*lang), ec);
      }
    };
    for (const Language* failed : {writeFailed1 ? reg.Language1 : nullptr, writeFailed2 ? reg.Language2 : nullptr}) {
      if (!failed) continue;
      undo();
      throw ToolError("can't write the language file " + PathText(reg.LanguageFilePath(*failed)) +
                      "; nothing was imported");
    }

    fs::path tablePath;
    Entries created;
    const ImportTableResult result =
        CreateImportedTable(reg, ctx.Random(), import.ImportEntries, tableName, tablePath, created);
    if (result != ImportTableResult::Created) undo();
    switch (result) {
      case ImportTableResult::Created: break;
      case ImportTableResult::NameExists: throw ToolError("a table of this name exists: " + PathText(tablePath));
      case ImportTableResult::WriteFailed:
        throw ToolError("can't write the table " + PathText(tablePath) + "; nothing was imported");
    }
    import.FreeImport();
    ctx.Out << PathText(tablePath) << "\n";
  });
}

}  // namespace

void AddExchangeVerbs(CLI::App& app, ToolContext& ctx) {
  AddExportVerb(app, ctx);
  AddImportVerb(app, ctx);
}

}  // namespace nalo::cli
