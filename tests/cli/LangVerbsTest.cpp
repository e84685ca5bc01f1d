#include "PairToolFixture.h"

namespace nalo::cli {
namespace {

using test::ToolRun;

using LangVerbsTest = test::ToolFixture;

TEST_F(LangVerbsTest, NewShowListAndSet) {
  EXPECT_EQ(Run({"lang", "new", "Français", "--alphabet", "aàb", "--omit", "le", "--omit", "la", "--equal-words",
                 "colour color", "--equal-chars", "eé", "--font-size", "12", "--charset", "238"})
                .status,
            0);
  EXPECT_EQ(Run({"lang", "new", "English"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(home / "langs/Français.dat"));

  const ToolRun shown = Run({"lang", "show", "FRANÇAIS", "--json"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  const auto json = nlohmann::json::parse(shown.out);
  EXPECT_EQ(json, nlohmann::json::parse(R"({"name": "Français", "alphabet": "aàb", "omit_expressions": ["le", "la"],
      "equal_words": [["colour", ["color"]]], "equal_chars": ["eé"], "font_name": "Arial", "font_size": 12,
      "charset": 238})"));

  const ToolRun listed = Run({"lang", "list"});
  EXPECT_TRUE(listed.out == "Français\nEnglish\n" || listed.out == "English\nFrançais\n") << listed.out;

  EXPECT_EQ(Run({"lang", "set", "english", "--font-name", "Serif"}).status, 0);
  EXPECT_EQ(nlohmann::json::parse(Run({"lang", "show", "English", "--json"}).out)["font_name"], "Serif");
}

TEST_F(LangVerbsTest, RulesApplyToATerminalText) {
  Run({"lang", "new", "English", "--omit", "to", "--equal-words", "you thou", "--equal-chars", "aà"});
  EXPECT_EQ(Run({"lang", "mark-omit", "English", "to go"}).out, "{to} go\n");
  EXPECT_EQ(Run({"lang", "canonicalize", "English", "thou wàs"}).out, "you was\n");
}

TEST_F(LangVerbsTest, RefusalsExitWithStatus2AndOneLine) {
  Run({"lang", "new", "English"});
  const std::vector<std::vector<std::string>> refused = {{"lang", "new", "ENGLISH"},
                                                         {"lang", "new", ".."},
                                                         {"lang", "new", "a/b"},
                                                         {"lang", "new", "Русский"},
                                                         {"lang", "show", "Klingon"},
                                                         {"lang", "new", "X", "--charset", "3"},
                                                         {"lang", "new", "Big", "--font-size", "500"},
                                                         {"lang", "new", "Tiny", "--font-size", "5"},
                                                         {"lang", "frobnicate"}};
  for (const auto& args : refused) {
    const ToolRun run = Run(args);
    EXPECT_EQ(run.status, 2) << args[2];
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(home / "a"));
  EXPECT_EQ(Run({"lang", "list"}).out, "English\n");
}

TEST_F(LangVerbsTest, HelpOnEveryVerb) {
  for (const char* verb : {"list", "show", "new", "set", "canonicalize", "mark-omit"}) {
    const ToolRun run = Run({"lang", verb, "--help"});
    EXPECT_EQ(run.status, 0) << verb;
    EXPECT_NE(run.out.find(verb), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace nalo::cli
