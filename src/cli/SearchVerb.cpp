// SPDX-License-Identifier: GPL-3.0-or-later
// nalo-tool search: the program's text search from a terminal. It stores nothing: no history, no options.
#include <memory>

#include "cli/PairState.h"
#include "core/search/TextSearch.h"
#include "core/text/CodePage.h"

namespace nalo::cli {
namespace {

// Holds both the values and the parser's option objects. The values alone can't show whether the
// user gave an option, since a default looks the same as a typed value; the pointers answer that
// through count(). They belong to the CLI app and are set before the callback can run.
struct SearchArgs : PairArgs {
  std::string Term;
  std::vector<std::string> Source;
  int CaseSensitive = 1;
  bool Complete = false;
  bool Descriptions = false;
  int InLanguage = 0;
  CLI::Option* CaseSensitiveOption = nullptr;
  CLI::Option* CompleteOption = nullptr;
  CLI::Option* DescriptionsOption = nullptr;
  CLI::Option* InLanguageOption = nullptr;
};

// The pair's stored options, overridden by those given.
SearchOptions OptionsOf(const SearchArgs& args, const PairWorkspace& workspace) {
  SearchOptions options = SearchOptions::Of(workspace);
  // The count decides, not the value. With complete stored as on, --complete=0 has a count of 1
  // and turns it off, while leaving the flag out has a count of 0 and keeps it on. The defaults in
  // SearchArgs therefore never reach the search.
  if (args.CaseSensitiveOption->count() > 0) options.CaseSensitive = args.CaseSensitive != 0;
  if (args.CompleteOption->count() > 0) options.Complete = args.Complete;
  if (args.DescriptionsOption->count() > 0) options.Descriptions = args.Descriptions;
  // The parser has already limited the value to 0 to 2, so narrowing it loses nothing.
  if (args.InLanguageOption->count() > 0) options.InLanguage = static_cast<std::uint8_t>(args.InLanguage);
  return options;
}

}  // namespace

void AddSearchVerb(CLI::App& app, ToolContext& ctx) {
  CLI::App* verb = app.add_subcommand(
      "search",
      "search the entries of a source of the pair for TERM as the program's Find does; prints every hit as one JSON "
      "line with the keys of `source entries`, in hit order; exit 0 with hits, 1 without. Options not given "
      "are the pair's stored ones; nothing is stored");
  auto args = std::make_shared<SearchArgs>();
  AddPairArgs(*verb, *args);
  verb->add_option("TERM", args->Term, "the text searched for")->required();
  verb->add_option("SOURCE", args->Source,
                   "the source, as for `source count` (default: the pair's stored search source)");
  args->CaseSensitiveOption =
      verb->add_option("--case-sensitive", args->CaseSensitive, "0 or 1")->check(CLI::Range(0, 1));
  args->CompleteOption = verb->add_flag("--complete", args->Complete,
                                        "the term must be a whole expression (--complete=0: any part of one)");
  args->DescriptionsOption =
      verb->add_flag("--descriptions", args->Descriptions, "search the descriptions too (--descriptions=0: not)");
  args->InLanguageOption = verb->add_option("--in", args->InLanguage, "0 both languages, 1 language 1, 2 language 2")
                               ->check(CLI::Range(0, 2));
  verb->callback([&ctx, args] {
    ProgramState& state = OpenPair(ctx, *args);
    // The term is looked for in each language's own encoding.
    const std::string& term = args->Term;
    // The term arrives as UTF-8 and is checked before the search converts it for the two
    // languages.
    if (!IsUtf8(term)) throw ToolError("the text is not valid UTF-8");
    if (term.empty()) throw ToolError("the search term is empty");
    EntrySource source(state.Sources());
    if (args->Source.empty()) {
      source.Assign(state.Workspace.FindSource);
    } else {
      // Only the first word is compared, since it names the kind of source.
      if (args->Source.front() == "current")
        throw ToolError("the source current needs the program's view; the tool has none");
      ChooseSource(source, args->Source);
    }
    // The source is counted and opened before the search runs over it, and closed once the last
    // hit is out.
    source.CountEntries();
    source.OpenSource();
    const LanguageRegistry& reg = state.Languages;
    TextSearch search(term, OptionsOf(*args, state.Workspace), RulesOfSide(reg, 1), RulesOfSide(reg, 2));
    int hits = 0;
    // Each hit is written as it is found, so the output keeps the order of the search.
    search.Run(source, [&ctx, &hits, &state](const Entry& entry) {
      ctx.Out << SourceEntryLine(entry, state.Languages) << "\n";
      ++hits;
    });
    source.CloseSource();
    // Scripts can branch on this as with grep: three hits give 0, none gives 1.
    ctx.ExitCode = hits > 0 ? 0 : 1;
    ReportUnreadTables(ctx, state.Languages, source);
  });
}

}  // namespace nalo::cli
