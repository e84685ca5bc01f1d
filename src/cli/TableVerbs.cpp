// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include <nlohmann/json.hpp>

#include "cli/PairState.h"
#include "cli/Tool.h"
#include "core/backup/TableRescue.h"
#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"
#include "core/view/EntryListRows.h"

namespace nalo::cli {
namespace {

// Adds the verb group table: new, add, list, show, erase and rescue for the tables of a language
// pair. Each Add...Verb function binds an argument struct to a CLI11 subcommand, and its callback
// opens the pair and does the work. The verbs that change files call BeginWriting before they open
// the pair, so that what they read can't be changed by another writer before they write. Text
// passes through FromTerminal and ToTerminal with the rules of its side, names through
// NameFromTerminal and NameToTerminal, and failures leave as ToolError.
TableReadResult ReadWholeTable(LanguageRegistry& reg, const std::filesystem::path& path, Entries& entries) {
  const TableReadResult result = ReadTable(reg, path, entries);
  if (!result.ok) throw ToolError(UnreadTableText(reg, path));
  return result;
}

// The table's entries are read and printed one at a time, so that a table of any size takes little memory.
void ShowTableLines(ToolContext& ctx, LanguageRegistry& reg, const std::filesystem::path& path) {
  // Side 1 is the first language given on the command line and side 2 the second; each side has
  // its own TextRules, so its bytes must be converted with its own rules and not the other's.
  const TextRules& rules1 = RulesOfSide(reg, 1);
  const TextRules& rules2 = RulesOfSide(reg, 2);
  const TableReadResult read = ForEachTableEntry(reg, path, [&](const Entry& entry) {
    ctx.Out << entry.EntryIDText() << "\t" << ToTerminal(entry.JoinedExpressions1(rules1.Form()), rules1) << "\t"
            << ToTerminal(entry.JoinedExpressions2(rules2.Form()), rules2) << "\n";
  });
  if (!read.ok) throw ToolError(UnreadTableText(reg, path));
}

// The rows of the program's entry list sorted by language 1 or 2: one per expression line of that language.
void ShowSortedRows(ToolContext& ctx, LanguageRegistry& reg, const std::filesystem::path& path, int side) {
  Entries entries;
  ReadWholeTable(reg, path, entries);
  const TextRules& rules1 = RulesOfSide(reg, 1);
  const TextRules& rules2 = RulesOfSide(reg, 2);
  EntryListRows rows;
  // Any side but 1 sorts by language 2; the caller passes only 1 or 2, as the option check refuses
  // other numbers and 0 never gets here.
  rows.RebuildRows(entries, side == 1 ? kSortLanguage1 : kSortLanguage2, rules1, reg.Language1->Alphabet, rules2,
                   reg.Language2->Alphabet);
  for (std::size_t i = 0; i < rows.Count(); ++i)
    ctx.Out << rows.IDText(i) << "\t" << ToTerminal(rows.Text1(i), rules1) << "\t" << ToTerminal(rows.Text2(i), rules2)
            << "\n";
}

// One JSON object, as dump(2) would print it whole; the entries are written as they are read.
void ShowTableJson(ToolContext& ctx, LanguageRegistry& reg, const std::filesystem::path& path) {
  // Written once the whole table has shown itself readable, so that a failure prints nothing.
  const auto head = [&](bool swapped) {
    // The opening is written by hand because the entries aren't held in memory as one JSON value.
    // The replace handler puts U+FFFD for bytes of the path that aren't UTF-8, where the default
    // handler of dump would throw.
    ctx.Out
        << "{\n  \"path\": "
        << nlohmann::ordered_json(PathText(path)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << ",\n  \"swapped\": " << (swapped ? "true" : "false") << ",\n  \"entries\": [";
  };
  std::string text;
  bool first = true;
  const TableReadResult read = ForEachTableEntry(
      reg, path,
      [&](const Entry& entry) {
        // The separator goes before an entry and not after it, as the callback can't know which
        // entry is the last; the first gets just the line break, the later ones a comma too. One
        // string is used again for all entries, so its memory is kept between them.
        text.assign(first ? "\n    " : ",\n    ");
        AppendEntryJson(text, entry, reg, 4);
        ctx.Out << text;
        first = false;
      },
      head);
  if (!read.ok) throw ToolError(UnreadTableText(reg, path));
  // A table without entries closes on the same line and so gives "entries": [], the form in which
  // dump(2) prints an empty array; otherwise the bracket gets a line of its own.
  ctx.Out << (first ? "]\n}\n" : "\n  ]\n}\n");
}

// All lines are converted before the entry is touched, so a line that FromTerminal refuses leaves
// the field as it was. No lines given means an empty list is set.
void SetLines(Entry& entry, EntryField field, const std::vector<std::string>& terminalLines, const TextRules& rules) {
  TextList lines;
  for (const std::string& line : terminalLines) lines.push_back(FromTerminal(line, rules));
  entry.SetLines(field, lines);
}

void AddNewVerb(CLI::App& table, ToolContext& ctx) {
  CLI::App* verb = table.add_subcommand(
      "new", "create an empty table NAME (its extension becomes \".dat\") in the folder LANG1/LANG2");
  struct Args : PairArgs {
    std::string name;
  };
  // The struct is shared with the callback, because parsing fills it and the callback reads it
  // only after this function has returned.
  auto args = std::make_shared<Args>();
  AddPairArgs(*verb, *args);
  verb->add_option("NAME", args->name, "table name")->required();
  verb->callback([&ctx, args] {
    // This comes first since it throws when the folder is in use, at a point where neither folders
    // nor tables have been touched.
    ctx.BeginWriting();
    LanguageRegistry& reg = OpenPair(ctx, *args).Languages;
    // The typed name is checked before a path is made from it.
    RefuseTableName(NameFromTerminal(args->name));
    const NewTableFile table = NewTableFileOf(reg, *reg.Language1, *reg.Language2, NameFromTerminal(args->name));
    // Without this test a name already in use would go on to WriteTable with an empty list of
    // entries.
    if (table.Taken) throw ToolError("the pair already has a table " + NameToTerminal(table.FileName));
    // The folders must exist before the table can be written into them. If they can't be made the
    // write isn't tried, and both failures give the same message. A new table is stored unswapped,
    // with LANG1 first.
    if (!EnsurePairFolders(reg, *reg.Language1, *reg.Language2) || !WriteTable(reg, table.Path, Entries(), false))
      throw ToolError("can't write the table " + PathText(table.Path));
  });
}

void AddAddVerb(CLI::App& table, ToolContext& ctx) {
  CLI::App* verb = table.add_subcommand(
      "add", "append an entry with a fresh identifier and the lines as given; prints its identifier");
  struct Args : PairArgs {
    std::string name;
    std::vector<std::string> expressions1, expressions2, description1, description2;
  };
  auto args = std::make_shared<Args>();
  AddPairArgs(*verb, *args);
  verb->add_option("NAME", args->name, "table name")->required();
  // A vector option of CLI11 would otherwise take all the words that follow it. With one value per
  // use, --expr1 a --expr1 b NAME gives the lines a and b and leaves NAME to the table name.
  verb->add_option("--expr1", args->expressions1, "an expression line of LANG1 (repeatable)")->allow_extra_args(false);
  verb->add_option("--expr2", args->expressions2, "an expression line of LANG2 (repeatable)")->allow_extra_args(false);
  verb->add_option("--desc1", args->description1, "a description line of LANG1 (repeatable)")->allow_extra_args(false);
  verb->add_option("--desc2", args->description2, "a description line of LANG2 (repeatable)")->allow_extra_args(false);
  verb->callback([&ctx, args] {
    ctx.BeginWriting();
    LanguageRegistry& reg = OpenPair(ctx, *args).Languages;
    const std::filesystem::path path = FindPairTable(reg, args->name);
    Entries entries;
    // The table is written back in the order of languages in which it is stored.
    const bool swapped = ReadWholeTable(reg, path, entries).swapped;
    // AddNewEntry gives the index of the entry it appended. The reference is used down to the end
    // of the callback, so nothing else may be added to the entries in between.
    Entry& entry = entries[AddNewEntry(entries, ctx.Random())];
    // The four conversions stand before WriteTable, so a character that one of the languages can't
    // hold ends the verb with the stored table unchanged.
    SetLines(entry, EntryField::Expressions1, args->expressions1, RulesOfSide(reg, 1));
    SetLines(entry, EntryField::Expressions2, args->expressions2, RulesOfSide(reg, 2));
    SetLines(entry, EntryField::Description1, args->description1, RulesOfSide(reg, 1));
    SetLines(entry, EntryField::Description2, args->description2, RulesOfSide(reg, 2));
    if (!WriteTable(reg, path, entries, swapped)) throw ToolError("can't write the table " + PathText(path));
    // The identifier goes out only after the write has succeeded, so a caller who gets one can
    // count on the entry being in the table.
    ctx.Out << entry.EntryIDText() << "\n";
  });
}

void AddListVerb(CLI::App& table, ToolContext& ctx) {
  CLI::App* verb = table.add_subcommand(
      "list",
      "the table names of the pair (of both folders LANG1/LANG2 and LANG2/LANG1), sorted without regard to case");
  auto args = std::make_shared<PairArgs>();
  AddPairArgs(*verb, *args);
  verb->callback([&ctx, args] {
    LanguageRegistry& reg = OpenPair(ctx, *args).Languages;
    // Names are printed through NameToTerminal, which turns control characters in a file name into
    // visible escapes.
    for (const std::string& name : SortedTableNames(reg, *reg.Language1, *reg.Language2))
      ctx.Out << NameToTerminal(name) << "\n";
  });
}

void AddShowVerb(CLI::App& table, ToolContext& ctx) {
  CLI::App* verb = table.add_subcommand(
      "show",
      "the entries of a table, LANG1 on side 1: one line each (identifier, shown expressions of both sides), or "
      "with --json one object {path, swapped, entries: [{id, expressions1, expressions2, description1, "
      "description2}]}");
  struct Args : PairArgs {
    std::string name;
    bool json = false;
    // 0 means that --sort wasn't given; it can't be typed, since the option accepts only 1 and 2.
    int sort = 0;
  };
  auto args = std::make_shared<Args>();
  AddPairArgs(*verb, *args);
  verb->add_option("NAME", args->name, "table name")->required();
  verb->add_flag("--json", args->json, "print one JSON object");
  verb->add_option("--sort", args->sort,
                   "1 or 2: the rows of the entry list sorted by that language, one per expression line (identifier, "
                   "the row's expression, the other side's expressions)")
      ->check(CLI::Range(1, 2));
  verb->callback([&ctx, args] {
    LanguageRegistry& reg = OpenPair(ctx, *args).Languages;
    const std::filesystem::path path = FindPairTable(reg, args->name);
    // --json is looked at first, so when both options are given the JSON object is printed and
    // --sort has no effect.
    if (args->json)
      ShowTableJson(ctx, reg, path);
    else if (args->sort != 0)
      ShowSortedRows(ctx, reg, path, args->sort);
    else
      ShowTableLines(ctx, reg, path);
  });
}

void AddEraseVerb(CLI::App& table, ToolContext& ctx) {
  CLI::App* verb = table.add_subcommand(
      "erase",
      "erase a table as the program's Erase does: it moves into backups/, and `backup restore` brings it back; "
      "prints the backup's id");
  struct Args : PairArgs {
    std::string name;
  };
  auto args = std::make_shared<Args>();
  AddPairArgs(*verb, *args);
  verb->add_option("NAME", args->name, "table name")->required();
  verb->callback([&ctx, args] {
    // The lock is taken before the table is looked up, so that another writer can't move or
    // replace it between the lookup and the erase.
    ctx.BeginWriting();
    ProgramState& state = OpenPair(ctx, *args);
    const std::filesystem::path path = FindPairTable(state.Languages, args->name);
    if (!state.Languages.EraseFile(path)) throw ToolError("can't erase the table " + PathText(path));
    // The table may have backups made for other reasons, so these are passed over and the first
    // one with the reason Erase is printed. The choice therefore rests on the order in which
    // BackupsOf lists them. When none is found nothing is printed, and the verb still succeeds,
    // because the erase itself has been done.
    for (const Backup& kept : state.Backups.BackupsOf(path)) {
      if (kept.Reason != BackupReason::Erase) continue;
      ctx.Out << kept.Id << "\n";
      break;
    }
  });
}

void AddRescueVerb(CLI::App& table, ToolContext& ctx) {
  CLI::App* verb = table.add_subcommand(
      "rescue",
      "write what can be read of a damaged table (the entries before the damage and those found after it) as a "
      "new table NEWNAME beside it; the damaged table stays as it is");
  struct Args : PairArgs {
    std::string name, newName;
  };
  auto args = std::make_shared<Args>();
  AddPairArgs(*verb, *args);
  verb->add_option("NAME", args->name, "the damaged table")->required();
  verb->add_option("--as", args->newName, "the name of the new table")->required();
  verb->callback([&ctx, args] {
    ctx.BeginWriting();
    LanguageRegistry& reg = OpenPair(ctx, *args).Languages;
    const std::filesystem::path path = FindPairTable(reg, args->name);
    // Converted once, so that the check, the rescue and the error message all work with the same
    // name.
    const std::string typed = NameFromTerminal(args->newName);
    RefuseTableName(typed);
    const TableRescue rescue = RescueTable(reg, path, typed);
    using Result = TableRescue::Result;
    // Every result but Rescued throws, so the code below the switch can take it that the new table
    // was written. There is no default case, which lets a compiler warn when a new result is added
    // and not handled here.
    switch (rescue.Status) {
      case Result::Rescued: break;
      case Result::NameRefused: throw ToolError("a table can't be named " + NameToTerminal(typed));
      case Result::NameTaken: throw ToolError("the pair already has a table " + PathText(rescue.Path.filename()));
      case Result::NotATable: throw ToolError("nothing to rescue: " + PathText(path) + " is not a table of the pair");
      case Result::NotWritten: throw ToolError("can't write the table " + PathText(rescue.Path));
    }
    const RescuedTable& read = rescue.Read;
    const std::size_t found = read.Found.size();
    ctx.Out << "wrote " << found << " entries to " << PathText(rescue.Path) << ": ";
    // A whole table has no damaged stretch to tell of, so the report ends here; the lines below
    // call front() on Damaged and need it filled.
    if (read.Whole) {
      ctx.Out << "the table is whole\n";
      return;
    }
    // Only the first damaged stretch is named. With 10 entries found and 7 of them before the
    // damage, this prints 7 before and 3 after; the count before must not exceed the count found,
    // as the subtraction is unsigned.
    ctx.Out << read.EntriesBeforeDamage << " before the damage from byte " << read.Damaged.front().Begin << ", "
            << found - read.EntriesBeforeDamage << " after it";
    // A negative StatedCount is left out of the report, while a stated 0 is still printed.
    if (read.StatedCount >= 0) ctx.Out << "; the table states " << read.StatedCount;
    ctx.Out << "\n";
  });
}

}  // namespace

void AddTableVerbs(CLI::App& app, ToolContext& ctx) {
  CLI::App* table = app.add_subcommand("table", "the tables of a language pair");
  // Exactly one verb must follow; without this, table alone would parse and do nothing.
  table->require_subcommand(1);
  AddNewVerb(*table, ctx);
  AddAddVerb(*table, ctx);
  AddListVerb(*table, ctx);
  AddShowVerb(*table, ctx);
  AddEraseVerb(*table, ctx);
  AddRescueVerb(*table, ctx);
}

}  // namespace nalo::cli
