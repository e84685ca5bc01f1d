/*
 * Registers the answer subcommand, whose callback puts the expression lines into a temporary
 * entry, prepares the typed text by the language's rules and matches the two, giving the verdict
 * both as a printed word and as the exit code.
 */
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
  };
  // The callback runs after this function has returned, so it shares ownership of the values that
  // the options write into.
  auto args = std::make_shared<Args>();
  answer->add_option("LANG", args->language, "language whose rules prepare the text")->required();
  answer->add_option("TEXT", args->text, "the typed answer")->required();
  answer->add_option("EXPR", args->expressions, "expression lines of the expected side")->required();
  answer->callback([&ctx, args] {
    const Language& lang = ctx.LanguageNamed(args->language);
    // Expressions and answer are converted with the same code page, so the match compares bytes of
    // one encoding.
    const CodePage page = CodePageOfCharset(lang.Charset);
    Entry entry;
    TextList lines;
    for (const std::string& line : args->expressions) lines.push_back(FromTerminal(line, page));
    entry.SetLines(EntryField::Expressions1, lines);
    const std::string prepared = PrepareTypedText(lang, FromTerminal(args->text, page));
    const bool accepted = EntryMatches(entry, prepared, 1, true);
    ctx.Out << ToTerminal(prepared, page) << "\n" << (accepted ? "yes" : "no") << "\n";
    ctx.ExitCode = accepted ? 0 : 1;
  });
}

}  // namespace nalo::cli
