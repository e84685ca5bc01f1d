#include "PairToolFixture.h"

#include <map>

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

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
  // A first run that answers nothing right shows the order of the questions.
  const std::vector<json> first = Test("x\nx\nx\nx\nx\n");
  ASSERT_EQ(first.size(), 11u);
  std::vector<std::string> asked;
  for (int n = 0; n < 5; ++n) {
    const json& question = first[static_cast<std::size_t>(2 * n)];
    EXPECT_EQ(question["question"], n + 1);
    EXPECT_EQ(question["mode"], "typed");
    EXPECT_EQ(question["answer_side"], 1);
    EXPECT_EQ(question["offered"], json::array());
    asked.push_back(question["text"]);
  }

  // The same seed asks in the same order: two wrong answers among five, one with blanks to be squeezed.
  std::string input;
  for (int n = 0; n < 5; ++n) input += n == 1 || n == 3 ? "wrong\n" : "  word" + asked[n].substr(4) + " \n";
  const std::vector<json> run = Test(input);
  ASSERT_EQ(run.size(), 11u);
  for (int n = 0; n < 5; ++n) EXPECT_EQ(run[static_cast<std::size_t>(2 * n)]["text"], asked[n]);
  EXPECT_EQ(run[1], (json{{"verdict", "right"},
                          {"your_answer", "word" + asked[0].substr(4)},
                          {"solution1", "word" + asked[0].substr(4)},
                          {"solution2", asked[0]}}));
  EXPECT_EQ(run[3]["verdict"], "wrong");
  EXPECT_EQ(run[3]["your_answer"], "wrong");
  EXPECT_EQ(run[10], (json{{"answered", 5},
                           {"right", 3},
                           {"wrong", 2},
                           {"summary", "Answers: 5\nRight: 3 (60.00%)\nWrong: 2 (40.00%)"}}));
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
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], (json{{"answered", 0}, {"right", 0}, {"wrong", 0}, {"summary", ""}}));
  EXPECT_FALSE(fs::exists(home / "data/German/English/lwtest.lst"));
}

TEST_F(TestVerbTest, ASourceWithoutQuestionsFails) {
  Ok({"table", "new", "English", "German", "empty"});
  Ok({"pair", "set", "English", "German", "test_profile.source", "files", "empty"});
  ExpectFailure({"test", "English", "German"}, "no question");
}

}  // namespace
}  // namespace nalo::cli
