// SPDX-License-Identifier: GPL-3.0-or-later
// nalo-tool item: one entry as the item text that the clipboard and item files carry.
#include <algorithm>
#include <iterator>
#include <memory>

#include "cli/PairState.h"
#include "core/data/ItemText.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/TableFile.h"
#include "core/text/CodePage.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;

// The arguments common to both verbs. Copy derives its own from these and adds the identifier.
struct ItemArgs : PairArgs {
  std::string name;
};

// Positional arguments are filled in the order in which they are added, so a verb must call this
// before adding its own: the pair and the table name come first, then ID.
void AddItemArgs(CLI::App& verb, ItemArgs& args) {
  AddPairArgs(verb, args);
  verb.add_option("NAME", args.name, "table name")->required();
}

}  // namespace

void AddItemVerbs(CLI::App& app, ToolContext& ctx) {
  CLI::App* item = app.add_subcommand("item", "single entries as item text (clipboard and item files)");
  item->require_subcommand(1);

  CLI::App* copy = item->add_subcommand(
      "copy", "print the item text of the entry ID of table NAME, LANG1 first, with CR LF line ends");
  struct CopyArgs : ItemArgs {
    std::string id;
  };
  auto copyArgs = std::make_shared<CopyArgs>();
  AddItemArgs(*copy, *copyArgs);
  copy->add_option("ID", copyArgs->id, "identifier text such as 00000000-000000FF-FFFFFFFF")->required();
  copy->callback([&ctx, copyArgs] {
    ProgramState& state = OpenPair(ctx, *copyArgs);
    LanguageRegistry& reg = state.Languages;
    EntryRef wanted;
    // Checked before the table is looked for, so a mistyped identifier is reported without reading
    // any file.
    if (!ParseEntryIDText(copyArgs->id, wanted.ID1, wanted.ID2, wanted.ID3))
      throw ToolError("not an entry identifier: " + copyArgs->id);
    const fs::path path = FindPairTable(reg, copyArgs->name);
    Entries entries;
    if (!ReadTable(reg, path, entries).ok) throw ToolError(UnreadTableText(reg, path));
    // A negative index means that no entry has this identifier; it must be ruled out before the
    // cast to an unsigned type.
    const int found = IndexOfEntry(entries, wanted);
    if (found < 0) throw ToolError("no entry " + copyArgs->id + " in the table " + PathText(path));
    // No line end is added here, since the joined text brings its own and a further one would
    // alter it.
    ctx.Out << JoinItemLines(WriteItemText(reg, entries[static_cast<std::size_t>(found)]));
  });

  CLI::App* paste = item->add_subcommand(
      "paste",
      "read an item text from standard input and add it to table NAME with a fresh identifier; prints "
      "the identifier");
  auto pasteArgs = std::make_shared<ItemArgs>();
  AddItemArgs(*paste, *pasteArgs);
  paste->callback([&ctx, pasteArgs] {
    // Read before the lock is taken: the input may come slowly, from a person.
    const std::string text = ReadWholeInput(ctx.In);
    ctx.BeginWriting();
    ProgramState& state = OpenPair(ctx, *pasteArgs);
    LanguageRegistry& reg = state.Languages;
    const fs::path path = FindPairTable(reg, pasteArgs->name);
    Entries entries;
    // The whole result is kept, not just its success, because the write below needs to know
    // whether the languages were swapped.
    const TableReadResult read = ReadTable(reg, path, entries);
    if (!read.ok) throw ToolError(UnreadTableText(reg, path));
    Entry entry;
    // Tells two failures apart. Zero after a failed read means that the text has the wrong form;
    // otherwise it is the character that couldn't be stored, such as U+0416, which AppendUtf8 adds
    // to the message as two bytes.
    char32_t rejected = 0;
    if (!ReadItemText(reg, ctx.Random(), entry, SplitItemLines(text), ItemTextFormOf(text), &rejected)) {
      if (rejected == 0) throw ToolError("the text is not an item text");
      std::string shown;
      AppendUtf8(shown, rejected);
      throw ToolError("the item holds the character " + shown +
                      ", which a language of the pair can't hold; converting it to Unicode holds every character");
    }
    // The new entry goes last, and the whole table is then written again.
    entries.push_back(entry);
    // The table is written back in the order of languages in which it is stored.
    if (!WriteTable(reg, path, entries, read.swapped)) throw ToolError("can't write the table " + PathText(path));
    // Printed only once the table is written, so an identifier on the output belongs to a stored
    // entry.
    ctx.Out << entry.EntryIDText() << "\n";
  });
}

}  // namespace nalo::cli
