#include <memory>

#include "cli/Tool.h"
#include "core/data/Entry.h"
#include "core/matching/AnswerCheck.h"

namespace nalo::cli {

void AddAnswerVerb(CLI::App& app, ToolContext& ctx) {
  CLI::App* answer = app.add_subcommand(
      "answer",
      "prepare TEXT with the rules of language LANG and judge it, case-sensitive as a test does, against an entry "
      "side holding the expression lines EXPR; prints the prepared text, then yes (exit 0) or no (exit 1)");
  struct Args {
    std::string language, text;
    std::vector<std::string> expressions;
    bool ignoreCase = false;
  };
  auto args = std::make_shared<Args>();
  answer->add_option("LANG", args->language, "language whose rules prepare the text")->required();
  answer->add_option("TEXT", args->text, "the typed answer")->required();
  answer->add_option("EXPR", args->expressions, "expression lines of the expected side")->required();
  answer->add_flag("--ignore-case", args->ignoreCase,
                   "compare without regard to case, as a search does (by the language's case rules)");
  answer->callback([&ctx, args] {
    const Language& lang = ctx.LanguageNamed(args->language);
    const TextRules& rules = lang.Rules();
    Entry entry;
    TextList lines;
    for (const std::string& line : args->expressions) lines.push_back(FromTerminal(line, rules));
    entry.SetLines(EntryField::Expressions1, lines);
    const std::string prepared = PrepareTypedText(lang, FromTerminal(args->text, rules));
    const bool accepted = EntryMatches(entry, prepared, 1, !args->ignoreCase, rules);
    ctx.Out << ToTerminal(prepared, rules) << "\n" << (accepted ? "yes" : "no") << "\n";
    ctx.ExitCode = accepted ? 0 : 1;
  });
}

}  // namespace nalo::cli
