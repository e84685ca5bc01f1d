// SPDX-License-Identifier: GPL-3.0-or-later
// nalo-tool backup: the copies that the program keeps in backups/ before it replaces or erases a table, a
// language or a pair configuration, and their restore.
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "cli/PairState.h"
#include "core/backup/TableBackups.h"
#include "core/data/TableFile.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo::cli {
namespace {

// A registered language, or one that was erased: its backups are found by its name alone.
const Language& LanguageOrErased(ToolContext& ctx, const std::string& terminalName, Language& erased) {
  LanguageRegistry& reg = ctx.Languages();
  const std::string name = NameFromTerminal(terminalName);
  // The lookup uses the lowercase form of the name, so the case in which the user typed it doesn't
  // matter.
  const int index = reg.FindLanguage(LowerNameText(name));
  if (index >= 0) return reg.At(static_cast<std::size_t>(index));
  // An unregistered name is going to be used to find files, so one that can't stand in a path is
  // refused as unknown.
  if (!IsSafePathName(name)) throw ToolError("unknown language: " + terminalName);
  // The caller owns this object and the returned reference may point to it, so it must live as
  // long as that reference is used.
  erased.Name = name;
  return erased;
}

// Reads the entry count from the backup file itself at each call, so the listing opens the copies
// one after another. A negative count means that there is none to show and becomes null.
nlohmann::ordered_json BackupJson(const Backup& backup) {
  const int entries = ReadTableCount(backup.File);
  nlohmann::ordered_json json;
  json["id"] = backup.Id;
  json["path"] = PathText(backup.File);
  json["date"] = UtcText(backup.Made);
  // A default-constructed JSON value is null; the text listing turns it into a dash.
  json["entries"] = entries >= 0 ? nlohmann::ordered_json(entries) : nlohmann::ordered_json();
  json["reason"] = std::string(ReasonWord(backup.Reason));
  json["original"] = PathText(backup.Original);
  return json;
}

void AddListVerb(CLI::App& group, ToolContext& ctx) {
  CLI::App* verb = group.add_subcommand(
      "list",
      "the backups of the pair's files (tables, configuration, last wrong answers, the two language files), or "
      "of one table, also of an erased one; newest first, one line each (id, date, reason, entries), or with "
      "--json one object per line {id, path, date, entries, reason, original}");
  struct Args : PairArgs {
    std::string table;
    bool json = false;
  };
  auto args = std::make_shared<Args>();
  AddPairArgs(*verb, *args);
  verb->add_option("TABLE", args->table, "table name");
  verb->add_flag("--json", args->json, "one JSON object per line");
  verb->callback([&ctx, args] {
    ProgramState& state = ctx.State();
    // Two objects, since both languages may be erased and a and b would then refer to them; one
    // shared object would give both the same name.
    Language erased1, erased2;
    const Language& a = LanguageOrErased(ctx, args->Language1, erased1);
    const Language& b = LanguageOrErased(ctx, args->Language2, erased2);
    // TABLE is optional: without it the copies of all the pair's files are listed, with it those
    // of the one table file.
    const std::vector<Backup> copies =
        args->table.empty() ? PairBackups(state.Backups, state.Languages, a, b)
                            : TableBackups(state.Backups, state.Languages, a, b, PairTableFileName(args->table));
    for (const Backup& backup : copies) {
      // Built for both output forms: the text line takes its date and entry count from here, so
      // the two forms can't disagree.
      const nlohmann::ordered_json json = BackupJson(backup);
      if (args->json) {
        ctx.Out << json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        continue;
      }
      // dump prints the count as a bare number, so the four columns stay separated by tabs alone.
      ctx.Out << backup.Id << "\t" << json["date"].get<std::string>() << "\t" << ReasonWord(backup.Reason) << "\t"
              << (json["entries"].is_null() ? "-" : json["entries"].dump()) << "\n";
    }
  });
}

void AddRestoreVerb(CLI::App& group, ToolContext& ctx) {
  CLI::App* verb = group.add_subcommand(
      "restore",
      "restore a backup (an id of `backup list`) as the file it keeps, or with --as as a new table beside the table "
      "it keeps; what it replaces is kept first. Prints the path restored");
  struct Args {
    std::string id, as;
    // Kept so that the callback can ask whether --as was given at all; an empty string in the
    // field alone wouldn't tell an absent option from an empty name.
    CLI::Option* asOption = nullptr;
  };
  auto args = std::make_shared<Args>();
  verb->add_option("ID", args->id, "the backup's id")->required();
  args->asOption = verb->add_option("--as", args->as, "restore a table's backup as a new table of this name");
  verb->callback([&ctx, args] {
    // Writing begins before the backup is looked up, so that the lookup and the restore both
    // happen under the writers' lock.
    ctx.BeginWriting();
    ProgramState& state = ctx.State();
    const std::optional<Backup> backup = state.Backups.FindBackup(args->id);
    if (!backup) throw ToolError("no backup " + args->id + " in " + PathText(state.Backups.Folder()));
    // Left empty, this means that the backup goes back as the file it was made from.
    std::optional<std::string> typed;
    if (args->asOption->count() > 0) {
      typed = NameFromTerminal(args->as);
      RefuseTableName(*typed);
    }
    // A name for the copy was already checked above, but the restore may still refuse it, for
    // example because the pair has such a table.
    const BackupRestore restore = RestoreBackup(state.Backups, *backup, typed);
    using Result = BackupRestore::Result;
    // Each status except Restored throws, so the path below is printed only after a restore that
    // succeeded. NameRefused reads the typed name and so relies on being reported only when one
    // was given.
    switch (restore.Status) {
      case Result::Restored: break;
      case Result::NotATable: throw ToolError("only the backup of a table can be restored under another name");
      case Result::NameRefused: throw ToolError("a table can't be named " + NameToTerminal(*typed));
      case Result::NameTaken: throw ToolError("the pair already has a table " + PathText(restore.Path.filename()));
      case Result::NotWritten:
        throw ToolError("can't restore " + args->id + " to " + PathText(restore.Path) +
                        " (or keep what it would replace); nothing changed");
    }
    ctx.Out << PathText(restore.Path) << "\n";
  });
}

}  // namespace

void AddBackupVerbs(CLI::App& app, ToolContext& ctx) {
  CLI::App* group = app.add_subcommand(
      "backup", "the copies in backups/ that writing or erasing a table, a language or a configuration keeps");
  // Exactly one of the verbs must follow; the group alone is a usage error.
  group->require_subcommand(1);
  AddListVerb(*group, ctx);
  AddRestoreVerb(*group, ctx);
}

}  // namespace nalo::cli
