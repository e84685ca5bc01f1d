// SPDX-License-Identifier: GPL-3.0-or-later
// nalo-tool source: count and walk the entries of an entry source of a pair, as tests, shows and the search
// do.
#include <memory>

#include "cli/PairState.h"

namespace nalo::cli {
namespace {

// Adds the verb group source with its two verbs, count and entries. Both take the pair arguments
// and the words that name a source, open the pair and get their source from CountedSource, which
// refuses the word current, then chooses and counts. From there count prints kind, counts and
// total as one JSON object, while entries opens the source, walks it line by line, closes it and
// ends with ReportUnreadTables.
constexpr const char* kSourceHelp =
    "the source: all | files NAMES... | list NAME (a named file list of the pair) | entries FILE (an entry list) "
    "| lastwrong | leaflet";

struct SourceArgs : PairArgs {
  std::vector<std::string> source;
};

void AddSourceArgs(CLI::App& verb, SourceArgs& args) {
  AddPairArgs(verb, args);
  verb.add_option("SOURCE", args.source, kSourceHelp)->required();
}

// The source as the program chooses and counts it; a source that stands for nothing falls back to all files.
std::unique_ptr<EntrySource> CountedSource(ProgramState& state, const SourceArgs& args) {
  // front() needs at least one word; required() in AddSourceArgs sees to that, since CLI11 refuses
  // a command without SOURCE before the callback runs.
  if (args.source.front() == "current")
    throw ToolError("the source current needs the program's view; the tool has none");
  auto source = std::make_unique<EntrySource>(state.Sources());
  ChooseSource(*source, args.source);
  source->CountEntries();
  return source;
}

}  // namespace

void AddSourceVerbs(CLI::App& app, ToolContext& ctx) {
  CLI::App* group = app.add_subcommand("source",
                                       "entry sources of a pair: the entries that tests, shows and the "
                                       "search draw from");
  group->require_subcommand(1);

  CLI::App* count = group->add_subcommand(
      "count",
      "count a source as the program does (it may fall back to all files): one JSON object {kind, "
      "counts, total}; counts is one number per table, or one for a list, or null when unreadable");
  // CLI11 fills these fields while parsing, after this function has returned, so the callback
  // shares ownership of them; a local struct would be gone by then.
  auto countArgs = std::make_shared<SourceArgs>();
  AddSourceArgs(*count, *countArgs);
  count->callback([&ctx, countArgs] {
    ProgramState& state = OpenPair(ctx, *countArgs);
    const std::unique_ptr<EntrySource> source = CountedSource(state, *countArgs);
    nlohmann::ordered_json counted;
    counted["kind"] = SourceKindWord(source->Kind);
    // A default-made JSON value is null, which keeps a source without FileCounts apart from one
    // that counts 0.
    counted["counts"] = source->FileCounts ? nlohmann::ordered_json(*source->FileCounts) : nlohmann::ordered_json();
    counted["total"] = source->TotalEntries();
    ctx.Out << counted.dump() << "\n";
  });

  CLI::App* entries = group->add_subcommand(
      "entries",
      "every entry of a source in the order the search walks it, one JSON object per line with the "
      "keys of `table show` entries and file (its table)");
  auto entriesArgs = std::make_shared<SourceArgs>();
  AddSourceArgs(*entries, *entriesArgs);
  entries->callback([&ctx, entriesArgs] {
    ProgramState& state = OpenPair(ctx, *entriesArgs);
    const std::unique_ptr<EntrySource> source = CountedSource(state, *entriesArgs);
    source->OpenSource();
    source->ForEachEntry(
        [&ctx, &state](const Entry& entry, bool&) { ctx.Out << SourceEntryLine(entry, state.Languages) << "\n"; });
    source->CloseSource();
    ReportUnreadTables(ctx, state.Languages, *source);
  });
}

}  // namespace nalo::cli
