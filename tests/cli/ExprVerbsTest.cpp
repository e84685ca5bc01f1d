// SPDX-License-Identifier: GPL-3.0-or-later
#include "PairToolFixture.h"

namespace nalo::cli {
namespace {

using ExprVerbsTest = test::ToolFixture;
using test::ToolRun;

// One input goes through four verbs so that their differences show. "normalize" drops the braces
// and turns every run of white space into one space, while "display" keeps the tab. "plain" leaves
// out the braced text and joins the alternatives without their bar, giving "göwalk". "variants"
// takes 2 alternatives times the optional word present or absent, so 4 lines, with the rightmost
// choice changing fastest and "absent" coming first.
TEST_F(ExprVerbsTest, FormsAndVariantsOfATerminalText) {
  const std::string expression = "  {to}  (gö|walk)\t[away] ";
  EXPECT_EQ(Run({"expr", "normalize", expression}).out, "to (gö|walk) [away]\n");
  EXPECT_EQ(Run({"expr", "display", expression}).out, "to (gö|walk)\t[away]\n");
  EXPECT_EQ(Run({"expr", "plain", expression}).out, "göwalk away\n");
  EXPECT_EQ(Run({"expr", "variants", expression}).out, "to gö\nto gö away\nto walk\nto walk away\n");
  // An empty expression still has one variant, the empty text, so a lone line break is printed.
  EXPECT_EQ(Run({"expr", "variants", ""}).out, "\n");
}

TEST_F(ExprVerbsTest, VariantsRefuseAnExpressionBeyondTheLimit) {
  std::string many;
  // Each optional word doubles the count, so 26 of them stand for 2^26 = 67,108,864 variants, far
  // above the limit.
  for (int i = 0; i < 26; ++i) many += "[w" + std::to_string(i) + "] ";
  ExpectFailure({"expr", "variants", many}, "more than the limit 100000");
  // Three alternatives times one optional word give 3 * 2 = 6: a limit of 5 refuses them, and a
  // limit of 6 lets them through, so the limit itself is allowed.
  ExpectFailure({"expr", "variants", "(a|b|c) [d]", "--limit", "5"}, "up to 6 variants, more than the limit 5");
  EXPECT_EQ(Run({"expr", "variants", "(a|b|c) [d]", "--limit", "6"}).out, "a\na d\nb\nb d\nc\nc d\n");
  EXPECT_EQ(Run({"expr", "variants", "a", "--limit", "0"}).status, 2);
  // The words hold no quote or backslash, so they can be spliced into the JSON text unescaped. In
  // a batch the reason is in the response on standard output.
  const ToolRun batch = Run({"expr", "batch"}, R"({"op": "variants", "expr": ")" + many + "\"}\n");
  EXPECT_EQ(batch.status, 2);
  EXPECT_NE(batch.out.find("more than the limit"), std::string::npos) << batch.out;
}

// The status has three meanings: 0 for a match, 1 for no match and 2 for a question that can't be
// answered, so a script must not take every nonzero status for "no".
TEST_F(ExprVerbsTest, MatchAnswersWithTheExitStatus) {
  const ToolRun yes = Run({"expr", "match", "{to} (gö|walk) [away]", "to gö away"});
  EXPECT_EQ(yes.status, 0);
  EXPECT_EQ(yes.out, "yes\n");
  // Braced text is still required in a match: without "to" the answer is no.
  const ToolRun no = Run({"expr", "match", "{to} (gö|walk) [away]", "gö"});
  EXPECT_EQ(no.status, 1);
  EXPECT_EQ(no.out, "no\n");

  // U+0101 is outside the code page, which is an error and not a mere "no".
  const ToolRun outside = Run({"expr", "match", "a", "ā"});
  EXPECT_EQ(outside.status, 2);
  EXPECT_EQ(std::count(outside.err.begin(), outside.err.end(), '\n'), 1) << outside.err;
  EXPECT_EQ(Run({"expr", "match", "a"}).status, 2);
}

TEST_F(ExprVerbsTest, BatchAnswersEveryLineAndFailsAtTheEnd) {
  // The empty line in the middle gets no response, so four requests give four results. In the
  // third, JSON turns each double backslash into one, and the escaped braces then match literal
  // ones. The last needs the delimiter j because its text contains a parenthesis followed by a
  // quote, which would end a plain raw string.
  const std::string input = R"({"op": "normalize", "expr": " a  {b} "})"
                            "\n"
                            R"({"op": "variants", "expr": "[the] [old] man"})"
                            "\n\n"
                            R"({"op": "match", "expr": "\\{x\\}", "text": "{x}"})"
                            "\n"
                            R"j({"op": "match", "expr": "(gö|ga)", "text": "ga"})j"
                            "\n";
  const ToolRun good = Run({"expr", "batch"}, input);
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.out,
            "{\"result\":\"a b\"}\n"
            "{\"result\":[\"man\",\"old man\",\"the man\",\"the old man\"]}\n"
            "{\"result\":true}\n"
            "{\"result\":true}\n");

  // Four lines fail for different reasons: no JSON, a match without its text, an unknown operation
  // and a character outside the code page. The good line comes last to prove that failures don't
  // stop the batch.
  const std::string bad =
      "not json\n"
      R"({"op": "match", "expr": "a"})"
      "\n"
      R"({"op": "shout", "expr": "a"})"
      "\n"
      R"({"op": "plain", "expr": "ā"})"
      "\n"
      R"({"op": "display", "expr": "{a}"})"
      "\n";
  const ToolRun failed = Run({"expr", "batch"}, bad);
  EXPECT_EQ(failed.status, 2);
  EXPECT_EQ(failed.err, "nalo-tool: 4 of 5 lines failed\n");
  std::istringstream lines(failed.out);
  std::vector<nlohmann::json> responses;
  for (std::string line; std::getline(lines, line);) responses.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(responses.size(), 5U);
  // Responses keep the order of the lines, so index 4 belongs to the only good request.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(responses[i].contains("error")) << responses[i];
  EXPECT_EQ(responses[4], nlohmann::json::parse(R"({"result": "a"})"));
}

TEST_F(ExprVerbsTest, EveryVerbHasHelp) {
  // The loop variable is a std::string because "expr " + verb wouldn't compile with a plain char
  // pointer.
  for (const std::string verb : {"normalize", "display", "plain", "variants", "match", "batch"}) {
    const ToolRun help = Run({"expr", verb, "--help"});
    EXPECT_EQ(help.status, 0) << verb;
    EXPECT_NE(help.out.find("expr " + verb), std::string::npos) << help.out;
  }
  EXPECT_NE(Run({"expr", "batch", "--help"}).out.find("{\"error\""), std::string::npos);
}

}  // namespace
}  // namespace nalo::cli
