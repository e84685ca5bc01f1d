// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include "cli/Tool.h"
#include "core/data/EntryListFile.h"

namespace nalo::cli {

// Registers two verbs: one prints an entry-list file as identifier texts, the other builds such a
// file from identifier texts. The option variables are held by shared_ptr because the callbacks
// run when the command line is parsed, after this function has returned; ctx is captured by
// reference and must outlive that parse. Both callbacks hold the whole RefList in memory and
// report failure by throwing ToolError.
void AddListVerbs(CLI::App& app, ToolContext& ctx) {
  CLI::App* list = app.add_subcommand("list", "entry lists (*.lst): references to entries by identifier");
  list->require_subcommand(1);

  CLI::App* show = list->add_subcommand("show", "print the identifier of each reference, one per line");
  auto showFile = std::make_shared<std::string>();
  show->add_option("FILE", *showFile, "entry-list file")->required();
  show->callback([&ctx, showFile] {
    RefList refs;
    if (!ReadRefList(refs, *showFile)) throw ToolError("can't read the entry list " + *showFile);
    for (const EntryRef& ref : refs) ctx.Out << EntryIDText(ref.ID1, ref.ID2, ref.ID3) << "\n";
  });

  CLI::App* write = list->add_subcommand("write", "write an entry list of the given identifiers");
  auto writeFile = std::make_shared<std::string>();
  auto ids = std::make_shared<std::vector<std::string>>();
  write->add_option("FILE", *writeFile, "entry-list file")->required();
  write->add_option("ID", *ids, "identifier texts such as 00000000-000000FF-FFFFFFFF");
  write->callback([&ctx, writeFile, ids] {
    ctx.BeginWriting(*writeFile);
    RefList refs;
    // Every text is parsed before WriteRefList is called, so one bad identifier throws before that
    // call. With no ID given, an empty list is written.
    for (const std::string& text : *ids) {
      EntryRef ref;
      if (!ParseEntryIDText(text, ref.ID1, ref.ID2, ref.ID3)) throw ToolError("not an entry identifier: " + text);
      refs.push_back(ref);
    }
    if (!WriteRefList(refs, *writeFile)) throw ToolError("can't write the entry list " + *writeFile);
  });
}

}  // namespace nalo::cli
