// SPDX-License-Identifier: GPL-3.0-or-later
#include "PairToolFixture.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// Runs `pair show` and `pair set` in process on a temporary program folder and checks the JSON,
// the files left on disk and the error lines. Tests change settings through Ok or Run and read
// them back through Show, a separate run with its own ToolContext, so a value has to survive in
// the program folder to be seen. English and German exist from the start, but a table exists only
// where a test makes one. Both orders of the pair lead to one configuration under
// data/German/English, and the tests compare its bytes wherever a run must leave it alone.
class PairVerbsTest : public test::PairToolFixture {
 protected:
  // Ok reports a status other than 0, and parsing throws on output that isn't JSON, so a broken
  // run fails here and not in a later comparison.
  json Show(const char* lang1, const char* lang2) { return json::parse(Ok({"pair", "show", lang1, lang2, "--json"})); }
};

// No `pair set` has run, so these are the defaults. The objects are compared whole: an added,
// missing or renamed key fails the test, and a new setting has to be entered in the literal too.
TEST_F(PairVerbsTest, ShowGivesTheWorkspaceWithExactlyItsKeys) {
  const json shown = Show("English", "German");
  const json expected = json::parse(R"({
      "config_path": "", "swapped": false, "file_lists": [], "column_width1": 200, "column_width2": 200,
      "test_profile": {"source": {"kind": "files", "text": ""}, "question_count": 0, "alternative_count": 4,
          "answer_count": 5, "all_entries": true, "type_answers": true, "confirm_answers": false,
          "multiple_choice": false, "alternatives_from_all_files": true, "answers_from_all_files": true,
          "ask_for": 2},
      "show_profile": {"source": {"kind": "files", "text": ""}, "entry_count": 0, "all_entries": true,
          "one_expression1": false, "one_expression2": false, "next_on_key": false, "endless_loop": true,
          "first_language": 2, "expression_time": 1200, "pause_time": 500},
      "find_source": {"kind": "all", "text": ""}, "find_case_sensitive": true, "find_complete": false,
      "find_descriptions": false, "find_in_language": 0,
      "training": {"repeat_wrong": true, "speak_show": false, "speak_question": false, "speak_solution": false}})");
  // The path contains the temporary folder's name, which differs from run to run, so it is blanked
  // for the comparison and checked on its own below.
  json withoutPath = shown;
  withoutPath["config_path"] = "";
  EXPECT_EQ(withoutPath, expected);
  EXPECT_EQ(shown["config_path"], (home / "data/German/English/German_English.cfg").string());
}

TEST_F(PairVerbsTest, SetSavesAndTheOtherOrderReadsTheFileSwapped) {
  // The table has to exist before a source names it: a source that stands for no table is saved as
  // all files, with a message on stderr, and the loop below expects stderr to be empty.
  Ok({"table", "new", "English", "German", "words"});
  struct Change {
    std::vector<std::string> args;
    // The command line writes a nested key with a dot, the JSON pointer with slashes:
    // test_profile.ask_for is read back at /test_profile/ask_for.
    json::json_pointer field;
    json value;
  };
  // The changes build on each other in one file. file_lists comes before the source that names a
  // list, so Verbs exists when "verbs" refers to it. A table name gets its extension: "Words" is
  // shown as "Words.dat".
  const Change changes[] = {
      {{"column_width1", "111"}, json::json_pointer("/column_width1"), 111},
      {{"test_profile.ask_for", "0"}, json::json_pointer("/test_profile/ask_for"), 0},
      {{"test_profile.all_entries", "0"}, json::json_pointer("/test_profile/all_entries"), false},
      {{"test_profile.question_count", "30"}, json::json_pointer("/test_profile/question_count"), 30},
      {{"test_profile.source", "files", "Words"},
       json::json_pointer("/test_profile/source"),
       {{"kind", "files"}, {"text", "Words.dat"}}},
      {{"show_profile.one_expression1", "1"}, json::json_pointer("/show_profile/one_expression1"), true},
      {{"show_profile.pause_time", "50"}, json::json_pointer("/show_profile/pause_time"), 50},
      {{"find_in_language", "1"}, json::json_pointer("/find_in_language"), 1},
      {{"file_lists", "Verbs=words.dat", "Nouns="}, json::json_pointer("/file_lists"), {"Verbs=words.dat", "Nouns="}},
      {{"show_profile.source", "list", "verbs"},
       json::json_pointer("/show_profile/source"),
       {{"kind", "list"}, {"text", "verbs"}}},
      {{"training.speak_show", "1"}, json::json_pointer("/training/speak_show"), true},
      {{"training.speak_solution", "1"}, json::json_pointer("/training/speak_solution"), true},
  };
  for (const Change& change : changes) {
    std::vector<std::string> args = {"pair", "set", "English", "German"};
    args.insert(args.end(), change.args.begin(), change.args.end());
    // Run is used instead of Ok because a value that was replaced while saving still gives status
    // 0; the message on stderr is what gives it away.
    EXPECT_EQ(Run(args).err, "");
    EXPECT_EQ(Show("English", "German")[change.field], change.value) << change.args[0];
  }
  // Values that belong to a side change places: width 111 moves from column 1 to column 2. The
  // numbering differs by key: ask_for counts the sides from 0, so 0 becomes 1, while
  // find_in_language counts them from 1, so 1 becomes 2. Training settings have no side and stay
  // as they are.
  const json other = Show("German", "English");
  EXPECT_EQ(other["swapped"], true);
  EXPECT_EQ(other["column_width2"], 111);
  EXPECT_EQ(other["test_profile"]["ask_for"], 1);
  EXPECT_EQ(other["show_profile"]["one_expression2"], true);
  EXPECT_EQ(other["find_in_language"], 2);
  EXPECT_EQ(other["training"]["speak_show"], true);
  EXPECT_EQ(other["config_path"], Show("English", "German")["config_path"]);
}

TEST_F(PairVerbsTest, TrainingSettingsTakeOnlyTheirKeysAndBooleans) {
  ExpectFailure({"pair", "set", "English", "German", "training.speak_louder", "1"}, "training.speak_louder");
  ExpectFailure({"pair", "set", "English", "German", "training.speak_show", "yes"}, "speak_show");
  // Set before the pair has any table: the folders are made for the file.
  Ok({"pair", "set", "English", "German", "training.speak_question", "1"});
  EXPECT_EQ(Show("English", "German")["training"]["speak_question"], true);
  // Writing one training setting leaves its neighbours at their defaults.
  EXPECT_EQ(Show("English", "German")["training"]["speak_show"], false);
}

TEST_F(PairVerbsTest, ASourceThatStandsForNothingIsSavedAsAllFiles) {
  // This is a correction and not a refusal: the status is 0, the message goes to stderr and the
  // saved kind is "all".
  const test::ToolRun run = Run({"pair", "set", "English", "German", "find_source", "files", "gone"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("all files"), std::string::npos) << run.err;
  EXPECT_EQ(Show("English", "German")["find_source"]["kind"], "all");
}

TEST_F(PairVerbsTest, RefusalsChangeNothing) {
  // A first valid change creates the file, so that there are bytes to compare after the refusals.
  Ok({"pair", "set", "English", "German", "column_width1", "150"});
  const fs::path cfg = home / "data/German/English/German_English.cfg";
  const std::string before = nalo::test::ReadBytes(cfg);
  // Each row holds the words after `pair set English German` and a text the error line must
  // contain. Besides bad keys and values the rows cover a missing value, a `list` source without
  // its name, and list names that differ only in case ("a" and "A").
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"no_such_key", "1"}, "no_such_key"},
      {{"config_path", "x"}, "config_path"},
      {{"swapped", "1"}, "swapped"},
      {{"find_complete", "2"}, "0 or 1"},
      {{"column_width2", "wide"}, "integer"},
      {{"column_width2"}, "one value"},
      {{"test_profile.ask_for", "3"}, "0, 1 or 2"},
      {{"file_lists", "my list=a.dat"}, "NAME=TABLES"},
      {{"file_lists", "a=x", "A=y"}, "twice"},
      {{"test_profile.source", "somewhere"}, "unknown source kind"},
      {{"test_profile.source", "list"}, "named file list"},
      {{"training.colour", "1"}, "training.colour"},
      {{"training.repeat_wrong", "2"}, "0 or 1"},
  };
  for (const auto& [args, mention] : refused) {
    std::vector<std::string> full = {"pair", "set", "English", "German"};
    full.insert(full.end(), args.begin(), args.end());
    ExpectFailure(full, mention);
  }
  ExpectFailure({"pair", "show", "English", "Klingon"}, "Klingon");
  ExpectFailure({"pair", "show", "English", "english"}, "two different languages");
  // One comparison after the whole loop is enough, because a write by any of the refused runs
  // would still show in the bytes. The refused training keys must not create their file either.
  EXPECT_EQ(nalo::test::ReadBytes(cfg), before);
  EXPECT_FALSE(fs::exists(home / "data/German/English/training.ini"));
}

// The training settings live beside the configuration, which keeps its bytes; both orders of the pair read them.
TEST_F(PairVerbsTest, TrainingSettingsAreSetInAFileOfTheirOwn) {
  Ok({"pair", "set", "English", "German", "column_width1", "150"});
  const fs::path cfg = home / "data/German/English/German_English.cfg";
  const std::string before = nalo::test::ReadBytes(cfg);
  Ok({"pair", "set", "English", "German", "training.repeat_wrong", "0"});
  EXPECT_EQ(nalo::test::ReadBytes(cfg), before);
  // Setting one key writes the four of them in a fixed order, with 0 and 1 for the booleans; the
  // three that weren't named get their defaults.
  EXPECT_EQ(nalo::test::ReadBytes(home / "data/German/English/training.ini"),
            "[Training]\nrepeat_wrong=0\nspeak_show=0\nspeak_question=0\nspeak_solution=0\n");
  EXPECT_EQ(Show("German", "English")["training"]["repeat_wrong"], false);
  Ok({"pair", "set", "German", "English", "training.repeat_wrong", "1"});
  EXPECT_EQ(Show("English", "German")["training"]["repeat_wrong"], true);
}

TEST_F(PairVerbsTest, ADamagedConfigurationShowsWhatCouldBeReadAndIsNotOverwritten) {
  Ok({"pair", "set", "English", "German", "column_width1", "150"});
  const fs::path cfg = home / "data/German/English/German_English.cfg";
  std::string bytes = nalo::test::ReadBytes(cfg);
  // Cutting three bytes off the end damages the file but leaves column_width1 readable.
  bytes.resize(bytes.size() - 3);
  nalo::test::WriteBytes(cfg, bytes);
  const test::ToolRun shown = Run({"pair", "show", "English", "German", "--json"});
  // Showing still succeeds: the warning goes to stderr, so stdout remains plain JSON.
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.err.find("damaged"), std::string::npos);
  EXPECT_EQ(json::parse(shown.out)["column_width1"], 150);
  // Saving would replace the damaged file with just the part that could be read, so `pair set` has
  // to refuse and leave the bytes alone.
  ExpectFailure({"pair", "set", "English", "German", "column_width1", "1"}, "damaged");
  EXPECT_EQ(nalo::test::ReadBytes(cfg), bytes);
}

}  // namespace
}  // namespace nalo::cli
