// SPDX-License-Identifier: GPL-3.0-or-later
#include "PairToolFixture.h"

#include <map>

#include "../core/PairFixture.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;
using nalo::test::MakeEntry;

class TestVerbTest : public test::WordsToolFixture {
 protected:
  TestVerbTest() : WordsToolFixture(5) {}
  void Set(const std::string& key, const std::string& value) { Ok({"pair", "set", "English", "German", key, value}); }
  std::vector<json> Test(const std::string& input) {
    return test::JsonLines(Ok({"test", "English", "German", "--seed", "7"}, input));
  }
  std::vector<std::string> LastWrong() {
    const test::ToolRun run = Run({"list", "show", (home / "data/German/English/lwtest.lst").string()});
    std::vector<std::string> listed;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) listed.push_back(line);
    return listed;
  }
};

TEST_F(TestVerbTest, ATypedTestReplaysWithItsSeedAndSavesTheWrongAnswers) {
  // A first run that answers nothing right shows the order of the questions; the first wrong one is asked
  // again before the input ends.
  const std::vector<json> first = Test("x\nx\nx\nx\nx\n");
  ASSERT_EQ(first.size(), 12u);
  EXPECT_EQ(first[10]["repeat"], true);
  EXPECT_EQ(first[10]["text"], first[0]["text"]);
  std::vector<std::string> asked;
  for (int n = 0; n < 5; ++n) {
    const json& question = first[static_cast<std::size_t>(2 * n)];
    EXPECT_EQ(question["question"], n + 1);
    EXPECT_EQ(question["mode"], "typed");
    EXPECT_EQ(question["answer_side"], 1);
    EXPECT_EQ(question["offered"], json::array());
    asked.push_back(question["text"]);
  }

  // The same seed asks in the same order: two wrong answers among five, one with blanks to be squeezed. Both are
  // asked again, the first until its second try, and the summary counts first answers.
  std::string input;
  const auto right = [&asked](int n) { return "word" + asked[static_cast<std::size_t>(n)].substr(4); };
  for (int n = 0; n < 5; ++n) input += n == 1 || n == 3 ? "wrong\n" : "  " + right(n) + " \n";
  input += "again wrong\n" + right(3) + "\n" + right(1) + "\n";
  const std::vector<json> run = Test(input);
  ASSERT_EQ(run.size(), 17u);
  for (int n = 0; n < 5; ++n) EXPECT_EQ(run[static_cast<std::size_t>(2 * n)]["text"], asked[n]);
  EXPECT_EQ(run[1], (json{{"verdict", "right"},
                          {"your_answer", "word" + asked[0].substr(4)},
                          {"solution1", "word" + asked[0].substr(4)},
                          {"solution2", asked[0]}}));
  EXPECT_EQ(run[3]["verdict"], "wrong");
  EXPECT_EQ(run[3]["your_answer"], "wrong");
  for (const auto& [line, text, verdict] :
       {std::tuple{10, asked[1], "wrong"}, {12, asked[3], "right"}, {14, asked[1], "right"}}) {
    EXPECT_EQ(run[line]["repeat"], true) << line;
    EXPECT_EQ(run[line]["text"], text) << line;
    EXPECT_EQ(run[line + 1]["verdict"], verdict) << line;
  }
  EXPECT_EQ(run[16], (json{{"answered", 5},
                           {"right", 3},
                           {"wrong", 2},
                           {"summary", "Answers: 5\nRight: 3 (60.00%)\nWrong: 2 (40.00%)\nAsked again: 2"}}));
  EXPECT_EQ(LastWrong(), (std::vector<std::string>{ids[asked[1]], ids[asked[3]]}));
}

TEST_F(TestVerbTest, OfferedAnswersAreTickedByNumberAndBadLinesAreRefused) {
  Set("test_profile.type_answers", "0");
  Set("test_profile.multiple_choice", "1");
  const test::ToolRun first = Run({"test", "English", "German", "--seed", "3"}, "");
  const json question = test::JsonLines(first.out).front();
  EXPECT_EQ(question["mode"], "choice");
  const json offered = question["offered"];
  ASSERT_GE(offered.size(), 2u);
  const std::string right = "word" + question["text"].get<std::string>().substr(4);
  std::size_t slot = 0;
  while (offered[slot] != right) ++slot;

  const test::ToolRun run =
      Run({"test", "English", "German", "--seed", "3"}, "9\n1 2\nfour\n" + std::to_string(slot + 1) + "\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 3) << run.err;
  const std::vector<json> lines = test::JsonLines(run.out);
  ASSERT_EQ(lines.size(), 4u);  // the question once, its verdict, the next question, the result
  EXPECT_EQ(lines[1]["verdict"], "right");
  EXPECT_EQ(lines[1]["your_answer"], right);
  EXPECT_EQ(lines[3]["answered"], 1);
  EXPECT_TRUE(LastWrong().empty());  // nothing wrong: no list written
}

// A program folder that the program never prepared has no lang/; the tool finds the texts where the program
// would, beside itself.
TEST_F(TestVerbTest, TheSummaryIsInRealTextsInAFolderWithoutItsOwnLanguages) {
  nalo::test::TempFolder installed;
  fs::copy(home / "lang", installed / "lang");
  fs::remove_all(home / "lang");
  std::istringstream in("x\n");
  std::ostringstream out, err;
  ToolContext ctx(in, out, err, installed.Path());
  ASSERT_EQ(RunTool({"--home", home.Path().string(), "test", "English", "German", "--seed", "1"}, ctx), 0) << err.str();
  const std::string summary = test::JsonLines(out.str()).back()["summary"];
  EXPECT_EQ(summary.find("[error:ML"), std::string::npos) << summary;
  EXPECT_NE(summary.find("1"), std::string::npos) << summary;
}

TEST_F(TestVerbTest, EndingBeforeAnyAnswerGivesNoSummary) {
  const std::vector<json> lines = Test("");
  // The first question and the result line; without an answer there is no verdict between them.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], (json{{"answered", 0}, {"right", 0}, {"wrong", 0}, {"summary", ""}}));
  EXPECT_FALSE(fs::exists(home / "data/German/English/lwtest.lst"));
}

TEST_F(TestVerbTest, ASourceWithoutQuestionsFails) {
  Ok({"table", "new", "English", "German", "empty"});
  // Points the stored test source at a table without entries. Unlike a show, which then prints
  // nothing and succeeds, a test without questions is an error.
  Ok({"pair", "set", "English", "German", "test_profile.source", "files", "empty"});
  ExpectFailure({"test", "English", "German"}, "no question");
}

// Seeded runs over fixed tables, compared byte for byte with the lines they gave when they were recorded: the
// questions, their order, texts and offered answers and every verdict depend on the seed alone.
class SeededTestRunTest : public test::PairToolFixture {
 protected:
  SeededTestRunTest() {
    fs::create_directories(home / "lang");
    fs::copy_file(fs::path(NALO_TEST_DATA) / "../../share/lang/en.txt", home / "lang/en.txt");
    LanguageRegistry reg(home.Path());
    reg.LoadLanguages();
    reg.Language1 = &reg.At(static_cast<std::size_t>(reg.FindLanguage("english")));
    reg.Language2 = &reg.At(static_cast<std::size_t>(reg.FindLanguage("german")));
    EXPECT_TRUE(EnsurePairFolders(reg, *reg.Language1, *reg.Language2));
    const fs::path folder = PairFolder(reg, *reg.Language1, *reg.Language2);
    // The tested table: lines with groups, optional parts, notes and escapes, one entry with a side
    // without lines and one whose identifier an earlier entry has.
    EXPECT_TRUE(
        WriteTable(reg, folder / "words.dat",
                   {MakeEntry(1, {"house", "home"}, {"Haus"}), MakeEntry(2, {"[to] go"}, {"gehen", "(laufen|rennen)"}),
                    MakeEntry(3, {"(go|walk)"}, {"gehen"}), MakeEntry(4, {"the dog"}, {"der Hund [pl. Hunde]"}),
                    MakeEntry(5, {"bench"}, {"Bank"}), MakeEntry(6, {"a\\(b\\)"}, {"(x|y) z"}),
                    MakeEntry(7, {"tree {noun}"}, {"Baum"}), MakeEntry(8, {"one-sided"}, {}),
                    MakeEntry(9, {"[very] (big|large)"}, {"gro\xDF"}), MakeEntry(10, {"cat"}, {"Katze", "Mieze"}),
                    MakeEntry(1, {"house again"}, {"Haus"}), MakeEntry(12, {"to run [fast]"}, {"laufen", "rennen"})},
                   false));
    // Another table of the pair: answers from all files, and answers that another entry accepts.
    EXPECT_TRUE(WriteTable(
        reg, folder / "more.dat",
        {MakeEntry(21, {"bank"}, {"Bank"}), MakeEntry(22, {"walk"}, {"gehen"}), MakeEntry(23, {"run"}, {"rennen"}),
         MakeEntry(24, {"big"}, {"dick"}), MakeEntry(25, {"mouse"}, {"Maus"})},
        false));
    // The runs were recorded before wrong answers were asked again; turned off, that changes nothing.
    Set("training.repeat_wrong", "0");
  }
  void Set(const std::string& key, const std::string& value) { Ok({"pair", "set", "English", "German", key, value}); }
  void SetSource(std::vector<std::string> words) {
    words.insert(words.begin(), {"pair", "set", "English", "German", "test_profile.source"});
    Ok(words);
  }
  // The run's output and its saved wrong answers against those recorded in tests/data/seeded-tests as
  // <name>.jsonl and <name>.lst.
  void ExpectRecorded(const std::string& name, const std::string& seed, const std::string& input) {
    const test::ToolRun run = Run({"test", "English", "German", "--seed", seed}, input);
    EXPECT_EQ(run.status, 0) << run.err;
    const fs::path recorded = fs::path(NALO_TEST_DATA) / "seeded-tests" / name;
    EXPECT_EQ(run.out, nalo::test::ReadBytes(recorded.string() + ".jsonl"));
    EXPECT_EQ(nalo::test::ReadBytes(home / "data/German/English/lwtest.lst"),
              nalo::test::ReadBytes(recorded.string() + ".lst"));
  }
};

TEST_F(SeededTestRunTest, AllEntriesInEveryModeWithAnswersFromAllTables) {
  SetSource({"files", "words"});
  for (const char* mode : {"test_profile.confirm_answers", "test_profile.multiple_choice"}) Set(mode, "1");
  // Right and wrong choices, a confirm question answered by ticking nothing, a refused number, a typed answer
  // with blanks to squeeze.
  ExpectRecorded("all-entries", "11", "1\n2\n\n7\n3\n2\n2\n  house \n1 3\n2\n4\n");
}

TEST_F(SeededTestRunTest, ACountOfQuestionsInEveryModeFromTheSourceAlone) {
  SetSource({"files", "words"});
  for (const char* mode : {"test_profile.confirm_answers", "test_profile.multiple_choice"}) Set(mode, "1");
  Set("test_profile.all_entries", "0");
  Set("test_profile.question_count", "6");
  Set("test_profile.answers_from_all_files", "0");
  Set("test_profile.alternatives_from_all_files", "0");
  ExpectRecorded("question-count", "5", "gehen\n3\n2 4\n4\nlaufen\nx\n\n");
}

TEST_F(SeededTestRunTest, TypedAnswersOverAllTables) {
  SetSource({"all"});
  // Answers that other entries accept (one of them through its group of alternatives), the wrong case, an empty
  // answer, a doubled blank.
  ExpectRecorded("typed", "3",
                 "Haus\na(b)\nfat\ngehen\nbank\nto go\nThe dog\nrun\nBench\nrennen\nto go\ncat\n\nvery  big\nBaum\n");
}

TEST_F(SeededTestRunTest, TypedAnswersAskedAgainInTheOtherDirection) {
  SetSource({"files", "words"});
  Set("training.repeat_wrong", "1");
  Set("test_profile.all_entries", "0");
  Set("test_profile.question_count", "5");
  // Three wrong first answers (one right only elsewhere is right) asked again the other way round, each until
  // answered right; one wrong again waits behind the others.
  ExpectRecorded("typed-repeats", "9", "x\ngo\ntree\nto run\nx\nHaus\nx\nto run\nBaum\n");
}

}  // namespace
}  // namespace nalo::cli
