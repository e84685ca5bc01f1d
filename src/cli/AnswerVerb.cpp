// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include <nlohmann/json.hpp>

#include "cli/Tool.h"
#include "core/data/Entry.h"
#include "core/matching/AnswerCheck.h"
#include "core/matching/AnswerExplanation.h"

namespace nalo::cli {
namespace {

// Judges one typed answer against expression lines given on the command line, without reading any
// table. The callback puts the lines into a temporary entry, converts every text with the rules of
// the named language, and then takes one of two paths: an explanation written as one JSON object,
// or the prepared text followed by yes or no. Both paths set the exit code from the verdict, so a
// script needn't parse the output.
const char* EditWord(AnswerEdit::Kind op) {
  switch (op) {
    case AnswerEdit::Change: return "change";
    case AnswerEdit::Insert: return "insert";
    case AnswerEdit::Delete: return "delete";
    case AnswerEdit::Keep: break;
  }
  return "keep";
}

// The explanation as one JSON object; the edits leave out the characters kept, and each says where in the
// prepared answer it stands.
nlohmann::ordered_json ExplanationJson(const AnswerExplanation& e, const TextRules& rules) {
  nlohmann::ordered_json edits = nlohmann::ordered_json::array();
  // Keep, Change and Delete each use up one position of the prepared answer and Insert uses none.
  // For the edits Keep, Insert, Change the positions are 0, 1, 1: the insert stands before the
  // character that is then changed.
  std::size_t at = 0;
  for (const AnswerEdit& edit : e.Edits) {
    if (edit.Op != AnswerEdit::Keep) {
      nlohmann::ordered_json shown = {{"op", EditWord(edit.Op)}, {"at", at}};
      // A key is left out, not written empty, where the edit has no such side: an insert has
      // nothing typed, a delete nothing expected.
      if (edit.Op != AnswerEdit::Insert) shown["typed"] = ToTerminal(edit.Typed, rules);
      if (edit.Op != AnswerEdit::Delete) shown["expected"] = ToTerminal(edit.Expected, rules);
      edits.push_back(std::move(shown));
    }
    if (edit.Op != AnswerEdit::Insert) ++at;
  }
  nlohmann::ordered_json shown = {{"right", e.Right},
                                  {"prepared", ToTerminal(e.Prepared, rules)},
                                  {"closest", ToTerminal(e.Closest, rules)},
                                  {"edits", edits},
                                  {"reason", AnswerReasonWord(e.Reason)}};
  // The key "rule" exists only when a rule's typed text was found, so a reader of the JSON must
  // test for it.
  if (!e.RuleTyped.empty())
    shown["rule"] = {{"typed", ToTerminal(e.RuleTyped, rules)}, {"counts_as", ToTerminal(e.RuleCountsAs, rules)}};
  return shown;
}

}  // namespace

void AddAnswerVerb(CLI::App& app, ToolContext& ctx) {
  CLI::App* answer = app.add_subcommand(
      "answer",
      "prepare TEXT with the rules of language LANG and judge it, case-sensitive as a test does, against an entry "
      "side holding the expression lines EXPR; prints the prepared text, then yes (exit 0) or no (exit 1). With "
      "--explain one JSON object instead: right, prepared, closest (the accepted spelling nearest to the answer), "
      "edits (each change, insert or delete at a position of the prepared answer), reason (exact, equal-words, "
      "equal-chars, case, blanks, omitted or other) and, for a rule, the typed word or character it counts");
  struct Args {
    std::string language, text;
    std::vector<std::string> expressions;
    bool explain = false;
    bool ignoreCase = false;
  };
  // The options bind to these fields by reference and are filled after this function has returned;
  // the callback's copy of the pointer keeps them alive until then.
  auto args = std::make_shared<Args>();
  answer->add_option("LANG", args->language, "language whose rules prepare the text")->required();
  answer->add_option("TEXT", args->text, "the typed answer")->required();
  answer->add_option("EXPR", args->expressions, "expression lines of the expected side")->required();
  answer->add_flag("--explain", args->explain, "why: the closest accepted spelling, the edits and the reason");
  answer->add_flag("--ignore-case", args->ignoreCase,
                   "compare without regard to case, as a search does (by the language's case rules)");
  answer->callback([&ctx, args] {
    const Language& lang = ctx.LanguageNamed(args->language);
    const TextRules& rules = lang.Rules();
    Entry entry;
    TextList lines;
    for (const std::string& line : args->expressions) lines.push_back(FromTerminal(line, rules));
    entry.SetLines(EntryField::Expressions1, lines);
    if (args->explain) {
      // The typed text goes in unprepared here; the prepared form comes back in the explanation.
      const AnswerExplanation e = ExplainAnswer(lang, FromTerminal(args->text, rules), entry.Expressions(1));
      // By default dump throws on bytes that are not valid UTF-8; the replace handler writes a
      // replacement character instead.
      ctx.Out << ExplanationJson(e, rules).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << "\n";
      ctx.ExitCode = e.Right ? 0 : 1;
      return;
    }
    const std::string prepared = PrepareTypedText(lang, FromTerminal(args->text, rules));
    // The flag is negated because the argument asks for a case-sensitive comparison, which is the
    // default of this verb.
    const bool accepted = EntryMatches(entry, prepared, 1, !args->ignoreCase, rules);
    ctx.Out << ToTerminal(prepared, rules) << "\n" << (accepted ? "yes" : "no") << "\n";
    ctx.ExitCode = accepted ? 0 : 1;
  });
}

}  // namespace nalo::cli
