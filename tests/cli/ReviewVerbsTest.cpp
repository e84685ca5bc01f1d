// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <map>
#include <random>

#include "PairToolFixture.h"
#include "core/review/ReviewLog.h"

namespace nalo::cli {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class ReviewVerbsTest : public test::WordsToolFixture {
 protected:
  ReviewVerbsTest() : WordsToolFixture(4) { Now("2025-03-01T10:00:00Z"); }
  ~ReviewVerbsTest() override { ::unsetenv("NALO_NOW"); }
  static void Now(const char* time) { ::setenv("NALO_NOW", time, 1); }

  // A typed test with every answer wrong on 1 February, which shows the order of the questions, and on 1 March
  // the same test with wort2 wrong and the rest right; answers the lines of the second test.
  std::vector<json> TestWithOneWrong() {
    Now("2025-02-01T10:00:00Z");
    const std::vector<json> first = test::JsonLines(Ok({"test", "English", "German", "--seed", "3"}, "x\nx\nx\nx\n"));
    Now("2025-03-01T10:00:00Z");
    std::string input;
    for (int q = 0; q < 4; ++q) {
      const std::string asked = first[static_cast<std::size_t>(2 * q)]["text"];
      input += asked == "wort2" ? "wrong\n" : "word" + asked.substr(4) + "\n";
    }
    return test::JsonLines(Ok({"test", "English", "German", "--seed", "3"}, input));
  }
  std::vector<json> Log() { return test::JsonLines(Ok({"review", "log", "English", "German"})); }
};

TEST_F(ReviewVerbsTest, EveryJudgedAnswerOfATestIsLoggedAndScheduled) {
  TestWithOneWrong();
  // Both runs were logged: first all wrong, then one wrong.
  const std::vector<json> log = Log();
  ASSERT_EQ(log.size(), 8u);
  std::map<std::string, std::vector<int>> grades;
  for (std::size_t i = 0; i < log.size(); ++i) {
    const json& review = log[i];
    EXPECT_EQ(review["side"], 1);
    EXPECT_EQ(review["mode"], "typed");
    EXPECT_EQ(review["day"], i < 4 ? "2025-02-01" : "2025-03-01");
    EXPECT_EQ(std::string(review["time"]).substr(0, 16), i < 4 ? "2025-02-01T10:00" : "2025-03-01T10:00");
    EXPECT_GT(review["stability"].get<double>(), 0.0);
    EXPECT_GE(review["difficulty"].get<double>(), 1.0);
    grades[review["entry"]].push_back(review["grade"]);
  }
  // A right typed answer given at once is easy; a wrong one is Again.
  EXPECT_EQ(grades[ids["wort2"]], (std::vector<int>{1, 1}));
  EXPECT_EQ(grades[ids["wort1"]], (std::vector<int>{1, 4}));
  EXPECT_EQ(log[0]["verdict"], "wrong");
  EXPECT_EQ(log[0]["elapsed_days"], nullptr);
  EXPECT_EQ(log[4]["elapsed_days"], 28);

  // Nothing is due the same day; the next day the forgotten one comes first, the easy ones later.
  EXPECT_EQ(Ok({"review", "due", "English", "German"}), "");
  Now("2025-03-02T10:00:00Z");
  const std::vector<json> due = test::JsonLines(Ok({"review", "due", "English", "German", "--json"}));
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0]["entry"], ids["wort2"]);
  EXPECT_EQ(due[0]["side"], 1);
  EXPECT_EQ(due[0]["new"], false);
  EXPECT_EQ(due[0]["due"], "2025-03-02");
  EXPECT_EQ(due[0]["table"], "words.dat");
  EXPECT_LT(due[0]["retrievability"].get<double>(), 0.9);
  EXPECT_EQ(Ok({"review", "due", "English", "German"}).substr(0, 31), ids["wort2"] + "\t1\t0.");

  // The pair the other way round asks the same direction, as its side 2.
  EXPECT_EQ(test::JsonLines(Ok({"review", "due", "German", "English", "--json"})).at(0)["side"], 2);
}

TEST_F(ReviewVerbsTest, StatisticsOfThePairAndItsTables) {
  TestWithOneWrong();
  Now("2025-03-02T10:00:00Z");
  const json stats = json::parse(Ok({"review", "stats", "English", "German", "--json"}));
  EXPECT_EQ(stats["pair"], (json{"English", "German"}));
  EXPECT_EQ(stats["today"], "2025-03-02");
  EXPECT_EQ(stats["desired_retention"], 0.9);
  const json& all = stats["all"];
  EXPECT_EQ(all["entries"], (json{{"new", 0}, {"learning", 4}, {"known", 0}}));
  EXPECT_EQ(all["due_today"], 1);
  EXPECT_EQ(all["forecast"].size(), 30u);
  // The four answers of 1 March came a month after those before them: the true retention is their share right.
  EXPECT_EQ(all["periods"][0], (json{{"days", 30},
                                     {"reviews", 8},
                                     {"right", 3},
                                     {"wrong", 5},
                                     {"true_retention", 0.75},
                                     {"retention_reviews", 4}}));
  EXPECT_EQ(all["days"], (json::array({{{"date", "2025-02-01"}, {"right", 0}, {"wrong", 4}},
                                       {{"date", "2025-03-01"}, {"right", 3}, {"wrong", 1}}})));
  ASSERT_EQ(stats["tables"].size(), 1u);
  EXPECT_EQ(stats["tables"][0]["table"], "words.dat");
  EXPECT_EQ(stats["tables"][0]["days"], all["days"]);
  EXPECT_NE(Ok({"review", "stats", "English", "German"}).find("1 due today"), std::string::npos);
}

TEST_F(ReviewVerbsTest, ForgetStartsAnEntryAgainAndKeepsItsReviews) {
  TestWithOneWrong();
  EXPECT_EQ(json::parse(Ok({"review", "forget", ids["wort1"]})), (json{{"entry", ids["wort1"]}, {"directions", 1}}));
  EXPECT_EQ(Log().size(), 8u);
  Now("2025-03-02T10:00:00Z");
  const std::vector<json> due = test::JsonLines(Ok({"review", "due", "English", "German", "--json"}));
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[1]["entry"], ids["wort1"]);
  EXPECT_EQ(due[1]["new"], true);
  EXPECT_EQ(due[1]["retrievability"], nullptr);
  ExpectFailure({"review", "forget", "00000001-00000002-00000003"},
                "no review of the entry 00000001-00000002-00000003");
  ExpectFailure({"review", "forget", "nonsense"}, "not an entry identifier");
}

TEST_F(ReviewVerbsTest, OptimizeFitsALogOfEnoughReviewsAndRefusesAShortOne) {
  TestWithOneWrong();
  ExpectFailure({"review", "optimize"}, "at least 400 reviews");
  {
    // Three months of a learner who forgets a third of what is asked after three days and more.
    ReviewLog log(home / ReviewLog::kFileName, ReviewLog::Access::Write);
    std::mt19937 random(5);
    std::vector<ReviewAnswer> answers;
    for (std::int32_t id = 100; id < 400; ++id) {
      for (const int day : {0, 3, 10, 40}) {
        ReviewAnswer answer;
        answer.Entry = {id, id, id};
        answer.Day = 20000 + day;
        answer.Grade = day > 0 && random() % 3 == 0 ? Grade::Again : Grade::Good;
        answer.Verdict = answer.Grade == Grade::Again ? VerdictKind::Wrong : VerdictKind::Right;
        answers.push_back(answer);
      }
    }
    ASSERT_TRUE(log.RecordAll(ReviewPair{"english", "german"}, answers));
  }
  const json fit = json::parse(Ok({"review", "optimize"}));
  EXPECT_EQ(fit["reviews"], 904);  // with the four of the test a month after the first
  EXPECT_EQ(fit["improved"], true);
  EXPECT_LT(fit["loss_after"].get<double>(), fit["loss_before"].get<double>());
  EXPECT_EQ(json::parse(Ok({"review", "settings"}))["parameters"], fit["parameters"]);
}

TEST_F(ReviewVerbsTest, SettingsAreSetWithinTheirRanges) {
  Ok({"review", "set", "desired_retention", "0.85"});
  Ok({"review", "set", "new_per_day", "5"});
  const json settings = json::parse(Ok({"review", "settings"}));
  EXPECT_EQ(settings["desired_retention"], 0.85);
  EXPECT_EQ(settings["new_per_day"], 5);
  EXPECT_EQ(settings["maximum_interval"], 36500);
  EXPECT_EQ(settings["parameters"].size(), 21u);
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{{"desired_retention", "0.5"},
                                                                                   {"maximum_interval", "0"},
                                                                                   {"new_per_day", "x"},
                                                                                   {"parameters", "1,2,3"},
                                                                                   {"colour", "red"}})
    ExpectFailure({"review", "set", key, value}, key);
}

TEST_F(ReviewVerbsTest, ALogThatCantBeWrittenIsReportedOnceAndTheTestGoesOn) {
  nalo::test::WriteBytes(home / ReviewLog::kFileName, std::string(4096, '\x7F'));
  const test::ToolRun run = Run({"test", "English", "German", "--seed", "3"}, "x\nx\nx\nx\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(test::JsonLines(run.out).size(), 10u);  // the first wrong answer is asked again before the input ends
  EXPECT_EQ(run.err, "nalo-tool: the review log " + (home / ReviewLog::kFileName).string() +
                         " is damaged (file is not a database); it is left as it is; the test goes on without it\n");
  EXPECT_EQ(nalo::test::ReadBytes(home / ReviewLog::kFileName), std::string(4096, '\x7F'));
  ExpectFailure({"review", "due", "English", "German"}, "is damaged");
  Now("yesterday");
  ExpectFailure({"review", "due", "English", "German"}, "NALO_NOW");
}

}  // namespace
}  // namespace nalo::cli
