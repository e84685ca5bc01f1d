// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/Tool.h"
#include "core/pattern/Pattern.h"

namespace nalo::cli {
namespace {

using FormFunction = std::string (*)(std::string_view, TextForm);

// One text form of an expression. Name serves both as the subcommand and as the "op" of a batch
// line, and Function does the work for both.
struct Form {
  const char* Name;
  FormFunction Function;
  const char* Description;
};

// A row added here becomes a verb and a batch operation without further code. Its name must not be
// variants or match: these have their own code, and BatchResult looks for a form first.
constexpr Form kForms[] = {
    {"normalize", NormalizeExpression, "print the normalized expression: blanks squeezed, notes' braces dropped"},
    {"display", DisplayExpression, "print the expression as the entry list shows it"},
    {"plain", PlainExpression, "print the plain form, the sort key: no notes, no pattern characters"},
};

// Returns null for a name that is no form, which BatchResult uses to go on to its other
// operations. The comparison is of the text, as one side is a std::string.
FormFunction FindForm(const std::string& name) {
  for (const Form& form : kForms) {
    if (name == form.Name) return form.Function;
  }
  return nullptr;
}

// The rules that the expressions are read by: those of Unicode with --unicode, else of Windows-1252.
const TextRules& ExprRules(bool unicode) {
  // Made at the first call and kept until the program ends, so the returned reference stays valid
  // for every caller.
  static const std::shared_ptr<const TextRules> unicodeRules = MakeTextRules(kUnicodeCharset);
  return unicode ? *unicodeRules : Windows1252Rules();
}

// Gives a member of the request in the encoding of the rules. A missing member and one of another
// type, such as the number 5, get the same error; nothing is converted to a string silently.
std::string StringField(const nlohmann::json& request, const char* key, const TextRules& rules) {
  const auto field = request.find(key);
  if (field == request.end() || !field->is_string()) throw ToolError(std::string("\"") + key + "\" must be a string");
  return FromTerminal(field->get<std::string>(), rules);
}

// The most spellings that `expr variants` expands unless --limit says otherwise.
constexpr std::uint64_t kDefaultVariantLimit = 100'000;

// The variants of the expression, when its spellings are not more than limit; the count is known before any
// is made, so a line of many optional parts is refused at once instead of taking all memory.
TextList VariantsWithin(const std::string& expression, std::uint64_t limit, TextForm form) {
  const std::uint64_t spellings = CountSpellings(expression);
  // A count equal to the limit still passes: with 100000, an expression of 100000 spellings is
  // expanded and one of 100001 is refused. Duplicates are counted too, hence "up to" in the
  // message.
  if (spellings > limit)
    throw ToolError("the expression has up to " + std::to_string(spellings) + " variants, more than the limit " +
                    std::to_string(limit) + "; raise it with --limit");
  TextList variants;
  // No cap is needed here, because the count has been checked just above.
  ExpandVariants(expression, variants, kAllVariants, form);
  return variants;
}

// Answers one batch line by value: a string for a form, an array for variants, a boolean for
// match. Faults are thrown as ToolError, or by the JSON library, and RunBatch turns both into an
// error response.
nlohmann::json BatchResult(const nlohmann::json& request, const TextRules& rules) {
  if (!request.is_object()) throw ToolError("a line must be a JSON object");
  const auto op = request.find("op");
  if (op == request.end() || !op->is_string()) throw ToolError("\"op\" must be a string");
  const std::string name = op->get<std::string>();
  // Read before the operation is known, so a line without "expr" gets that error even if its "op"
  // is unknown too.
  const std::string expression = StringField(request, "expr", rules);
  if (const FormFunction form = FindForm(name)) return ToTerminal(form(expression, rules.Form()), rules);
  if (name == "variants") {
    nlohmann::json list = nlohmann::json::array();
    // A batch line can't raise the limit; the default one holds for each.
    for (const std::string& variant : VariantsWithin(expression, kDefaultVariantLimit, rules.Form()))
      list.push_back(ToTerminal(variant, rules));
    return list;
  }
  // "text" is asked for only here, so lines for the other operations may leave it out.
  if (name == "match") return MatchExpression(StringField(request, "text", rules), expression, rules.Form());
  throw ToolError("unknown op \"" + name + "\"");
}

// Answers each line on its own: a fault in one becomes its response and the loop goes on, so
// output lines match the input lines that aren't blank, in order.
void RunBatch(ToolContext& ctx, const TextRules& rules) {
  std::string line;
  long lines = 0;
  long failed = 0;
  while (ReadInputLine(ctx.In, line)) {
    // The carriage return counts as blank, so an empty line from a file with CR LF ends is skipped
    // as well. Skipped lines aren't counted.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    ++lines;
    nlohmann::json response;
    try {
      response["result"] = BatchResult(nlohmann::json::parse(line), rules);
    } catch (const nlohmann::json::exception& e) {
      // Replaces the whole response, so that it holds either a result or an error and never both.
      response = {{"error", e.what()}};
    } catch (const ToolError& e) {
      response = {{"error", e.what()}};
    }
    // The test relies on that: a successful response has no member "error", whatever its result
    // contains.
    if (response.contains("error")) ++failed;
    // Flushed per line, so that a program can feed one case and wait for its answer.
    ctx.Out << response.dump() << '\n' << std::flush;
  }
  // Thrown after the last answer, so failures change the exit status without cutting the output
  // short. With five lines, one blank and one faulty, the message says 1 of 4.
  if (failed > 0) throw ToolError(std::to_string(failed) + " of " + std::to_string(lines) + " lines failed");
}

}  // namespace

// Builds the group from the table of forms and adds variants, match and batch by hand. Each
// callback picks the rules, converts its input with them, and converts the result back with the
// same ones.
void AddExprVerbs(CLI::App& app, ToolContext& ctx) {
  CLI::App* expr = app.add_subcommand("expr", "the pattern language of expression lines: forms, variants, matching");
  expr->require_subcommand(1);
  // One flag for the whole group, shared by all callbacks. They read it when they run, since its
  // value is known only after the command line has been parsed.
  auto unicode = std::make_shared<bool>(false);
  expr->add_flag("--unicode", *unicode,
                 "read and print the texts as a Unicode language holds them (every script) instead of Windows-1252");

  for (const Form& form : kForms) {
    CLI::App* verb = expr->add_subcommand(form.Name, form.Description);
    // Made anew for each form, so every verb has its own argument.
    auto expression = std::make_shared<std::string>();
    verb->add_option("EXPR", *expression, "an expression line")->required();
    // Copies the function pointer into the callback, which then doesn't depend on the loop
    // variable.
    verb->callback([&ctx, expression, unicode, function = form.Function] {
      const TextRules& rules = ExprRules(*unicode);
      ctx.Out << ToTerminal(function(FromTerminal(*expression, rules), rules.Form()), rules) << '\n';
    });
  }

  CLI::App* variants = expr->add_subcommand("variants", "print every spelling the expression accepts, one per line");
  auto variantsExpression = std::make_shared<std::string>();
  // Starts at the default and is overwritten only when --limit is given; zero is refused while
  // parsing.
  auto variantsLimit = std::make_shared<std::uint64_t>(kDefaultVariantLimit);
  variants->add_option("EXPR", *variantsExpression, "an expression line")->required();
  variants
      ->add_option("--limit", *variantsLimit,
                   "refuse an expression of more spellings than this, counted before duplicates are dropped "
                   "(default " +
                       std::to_string(kDefaultVariantLimit) + ")")
      ->check(CLI::PositiveNumber);
  variants->callback([&ctx, variantsExpression, variantsLimit, unicode] {
    const TextRules& rules = ExprRules(*unicode);
    // The full list is made before the first line is printed, so an expression over the limit
    // prints no spellings at all.
    for (const std::string& variant :
         VariantsWithin(FromTerminal(*variantsExpression, rules), *variantsLimit, rules.Form()))
      ctx.Out << ToTerminal(variant, rules) << '\n';
  });

  CLI::App* match = expr->add_subcommand("match", "print yes when TEXT matches EXPR (exit status 0), else no (1)");
  auto matchExpression = std::make_shared<std::string>();
  auto matchText = std::make_shared<std::string>();
  match->add_option("EXPR", *matchExpression, "an expression line")->required();
  match->add_option("TEXT", *matchText, "the text, used as given (no language rules)")->required();
  match->callback([&ctx, matchExpression, matchText, unicode] {
    const TextRules& rules = ExprRules(*unicode);
    const bool matches =
        MatchExpression(FromTerminal(*matchText, rules), FromTerminal(*matchExpression, rules), rules.Form());
    ctx.Out << (matches ? "yes" : "no") << '\n';
    // Only a mismatch sets the code; a match leaves it as it was.
    if (!matches) ctx.ExitCode = 1;
  });

  CLI::App* batch = expr->add_subcommand("batch", "run many cases in one process, as JSON lines from stdin");
  batch->footer(
      "Each input line is a JSON object {\"op\": OP, \"expr\": \"...\", \"text\": \"...\"} with OP one of normalize,\n"
      "display, plain, variants, match (\"text\" only for match). Each gets one output line: {\"result\": \"...\"}\n"
      "for a form, {\"result\": [...]} for variants, {\"result\": true|false} for match. Empty lines are skipped.\n"
      "A line that is not such an object, holds a character outside Windows-1252 (without --unicode), or asks\n"
      "for the variants of\n"
      "an expression of more than 100000 spellings, gets {\"error\": \"...\"}\n"
      "and the lines after it are still answered; the exit status is then 2, else 0.");
  batch->callback([&ctx, unicode] { RunBatch(ctx, ExprRules(*unicode)); });
}

}  // namespace nalo::cli
