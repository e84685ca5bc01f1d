// SPDX-License-Identifier: GPL-3.0-or-later
#include "PairToolFixture.h"

namespace nalo::cli {
namespace {

using test::ToolRun;

using LangVerbsTest = test::ToolFixture;

TEST_F(LangVerbsTest, NewShowListAndSet) {
  // Character set 238 stores its texts in Windows-1250: ř and č are in it, à is not.
  EXPECT_EQ(Run({"lang", "new", "Français", "--alphabet", "ařb", "--omit", "le", "--omit", "la", "--equal-words",
                 "colour color", "--equal-chars", "cč", "--font-size", "12", "--charset", "238"})
                .status,
            0);
  EXPECT_EQ(Run({"lang", "new", "English"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(home / "langs/Français.dat"));

  // The name is found whatever its case, also for the non-ASCII Ç, and the answer gives the
  // spelling used at creation.
  const ToolRun shown = Run({"lang", "show", "FRANÇAIS", "--json"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  const auto json = nlohmann::json::parse(shown.out);
  // In "equal_words" the first word stands apart from the list of its equals. Font name and locale
  // were not given, so they show their defaults.
  EXPECT_EQ(json, nlohmann::json::parse(R"({"name": "Français", "alphabet": "ařb", "omit_expressions": ["le", "la"],
      "equal_words": [["colour", ["color"]]], "equal_chars": ["cč"], "font_name": "Arial", "font_size": 12,
      "charset": 238, "encoding": "windows-1250", "locale": ""})"));

  const ToolRun listed = Run({"lang", "list"});
  // The order of the list is not promised, so both orders pass.
  EXPECT_TRUE(listed.out == "Français\nEnglish\n" || listed.out == "English\nFrançais\n") << listed.out;

  EXPECT_EQ(Run({"lang", "set", "english", "--font-name", "Serif"}).status, 0);
  EXPECT_EQ(nlohmann::json::parse(Run({"lang", "show", "English", "--json"}).out)["font_name"], "Serif");
  // "set" checks new texts against the character set that the language already has: à would be
  // valid in many others but not in 238.
  ExpectFailure({"lang", "set", "Français", "--alphabet", "aàb"}, "outside Windows-1250");
}

TEST_F(LangVerbsTest, RulesApplyToATerminalText) {
  // The first member of each group is the one that the others become: "thou" turns into "you", and
  // the à of "wàs" into a.
  Run({"lang", "new", "English", "--omit", "to", "--equal-words", "you thou", "--equal-chars", "aà"});
  EXPECT_EQ(Run({"lang", "mark-omit", "English", "to go"}).out, "{to} go\n");
  EXPECT_EQ(Run({"lang", "canonicalize", "English", "thou wàs"}).out, "you was\n");
  // A Cyrillic language's rules read and answer its own code page.
  Run({"lang", "new", "Russian", "--charset", "204", "--equal-chars", "её"});
  EXPECT_EQ(Run({"lang", "canonicalize", "Russian", "ёж"}).out, "еж\n");
}

TEST_F(LangVerbsTest, RefusalsExitWithStatus2AndOneLine) {
  Run({"lang", "new", "English"});
  // "ENGLISH" collides with the existing "English" because case doesn't count. The names "..",
  // "a/b" and the one with a line break can't serve as file names here, and the long one has 126
  // characters. The others fail on a character set, a locale, a font size or an unknown verb.
  const std::vector<std::vector<std::string>> refused = {{"lang", "new", "ENGLISH"},
                                                         {"lang", "new", ".."},
                                                         {"lang", "new", "a/b"},
                                                         {"lang", "show", "Klingon"},
                                                         {"lang", "new", "X", "--charset", "3"},
                                                         {"lang", "new", "X", "--charset", "128"},
                                                         {"lang", "new", "X", "--locale", "en_US"},
                                                         {"lang", "new", "Big", "--font-size", "500"},
                                                         {"lang", "new", "Tiny", "--font-size", "5"},
                                                         {"lang", "new", "two\nlines"},
                                                         {"lang", "new", std::string(126, 'x')},
                                                         {"lang", "frobnicate"}};
  for (const auto& args : refused) {
    const ToolRun run = Run(args);
    EXPECT_EQ(run.status, 2) << args[2];
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  // Had "a/b" been used as a path, a directory "a" would have appeared in the home directory.
  EXPECT_FALSE(std::filesystem::exists(home / "a"));
  // None of the refused names may leave a language behind, not even one whose only fault was an
  // option.
  EXPECT_EQ(Run({"lang", "list"}).out, "English\n");

  // A name read from a file is shown with its control characters escaped.
  AddLanguages(home.Path(), {"Bad\x1b[2Jname"});
  const std::string listed = Run({"lang", "list"}).out;
  EXPECT_NE(listed.find("Bad\\x1B[2Jname\n"), std::string::npos) << listed;
  // A raw escape byte would let a stored name control the terminal, here with a sequence that
  // clears the screen.
  EXPECT_EQ(listed.find('\x1b'), std::string::npos);
}

// Two degrees of damage are compared. With the name itself cut, nothing can be shown; with only
// the end missing, what could be read is still shown with a warning. In both cases "new" must
// refuse, because writing would destroy what is left.
TEST_F(LangVerbsTest, ADamagedLanguageFileIsNamedAndNeverOverwritten) {
  Run({"lang", "new", "English", "--alphabet", "abc"});
  Run({"lang", "new", "German", "--alphabet", "abc"});
  const std::string english = nalo::test::ReadBytes(home / "langs/English.dat");
  const std::string german = nalo::test::ReadBytes(home / "langs/German.dat");
  nalo::test::WriteBytes(home / "langs/English.dat", english.substr(0, 3));                // cut inside the name
  nalo::test::WriteBytes(home / "langs/German.dat", german.substr(0, german.size() - 3));  // cut after it

  // "german" is in lower case on purpose: the damaged file must be found under another spelling
  // too.
  for (const char* name : {"English", "german"}) {
    const ToolRun refused = Run({"lang", "new", name});
    EXPECT_EQ(refused.status, 2) << name;
    EXPECT_NE(refused.err.find("exists but can't be read"), std::string::npos) << refused.err;
  }
  // Equal bytes prove that the refusals wrote nothing, not even a repaired file.
  EXPECT_EQ(nalo::test::ReadBytes(home / "langs/English.dat"), english.substr(0, 3));
  EXPECT_EQ(nalo::test::ReadBytes(home / "langs/German.dat"), german.substr(0, german.size() - 3));

  // The stored name is cut, so the message identifies the language by its file, and the status is
  // 2.
  const ToolRun lost = Run({"lang", "show", "english"});
  EXPECT_EQ(lost.status, 2);
  EXPECT_NE(lost.err.find("English.dat exists but can't be read"), std::string::npos) << lost.err;
  // A partly readable language counts as success: the warning goes to standard error, and standard
  // output keeps the alphabet, which lies before the cut.
  const ToolRun partial = Run({"lang", "show", "German"});
  EXPECT_EQ(partial.status, 0);
  EXPECT_NE(partial.err.find("German.dat is damaged"), std::string::npos) << partial.err;
  EXPECT_NE(partial.out.find("alphabet: abc"), std::string::npos) << partial.out;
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
