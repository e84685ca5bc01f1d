// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/StartupPlan.h"

#include "PairFixture.h"

namespace nalo {
namespace {

namespace fs = std::filesystem;
using Training = StartupPlan::Training;

// Checks how command-line switches become a StartupPlan. The fixture clears the language pair
// first, so a pair in the plan can come just from the switches. Plan wraps the arguments and hands
// them with the registry to PlanStartup, and the tests inspect the result.
class StartupPlanTest : public test::PairFixture {
 protected:
  StartupPlanTest() { state.Languages.ClearPair(); }
  StartupPlan Plan(std::vector<std::string> arguments) {
    return PlanStartup(ProgramArguments(std::move(arguments)), state.Languages);
  }
};

// The request to ask outranks -1 and -2, so Language1 stays null, and without a known pair the
// table named by -f has to be asked for too.
TEST_F(StartupPlanTest, SwitchLAsksForThePairAndFForTheTable) {
  const StartupPlan plan = Plan({"-l", "-fverbs", "-1English", "-2German", "/T"});
  EXPECT_TRUE(plan.AskPair);
  EXPECT_TRUE(plan.AskTable);
  EXPECT_EQ(plan.Language1, nullptr);
  EXPECT_FALSE(plan.OpenNamedTable);
  EXPECT_EQ(plan.Train, Training::Test);
}

// verbs.txt finds Verbs.dat, so case and extension are ignored, and the table was written for the
// pair in the opposite order.
TEST_F(StartupPlanTest, SwitchesOneAndTwoChooseThePairAndFNamesATableOfIt) {
  const fs::path verbs = WriteTableIn(german, english, "Verbs.dat", {});
  const StartupPlan plan = Plan({"-1ENGLISH", "-2german", "-fverbs.txt", "-s"});
  EXPECT_FALSE(plan.AskPair);
  EXPECT_EQ(plan.Language1, &english);
  EXPECT_EQ(plan.Language2, &german);
  EXPECT_TRUE(plan.OpenNamedTable);
  EXPECT_EQ(plan.TablePath, verbs);
  EXPECT_EQ(plan.TableName, "Verbs.dat");
  EXPECT_EQ(plan.Train, Training::Show);

  // A named table that doesn't exist keeps OpenNamedTable set with an empty path, unlike a bare
  // -f, which asks.
  const StartupPlan missing = Plan({"-1English", "-2German", "-fnouns"});
  EXPECT_TRUE(missing.OpenNamedTable);
  EXPECT_TRUE(missing.TablePath.empty());
  EXPECT_TRUE(Plan({"-1English", "-2German", "-f"}).AskTable);
}

TEST_F(StartupPlanTest, AnUnknownLanguageOrAMissingSwitchLeavesThePairAlone) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-1English", "-2Klingon", "-fverbs"}, {"-1English", "-fverbs"}, {}}) {
    const StartupPlan plan = Plan(arguments);
    EXPECT_EQ(plan.Language1, nullptr);
    EXPECT_FALSE(plan.AskPair || plan.AskTable || plan.OpenNamedTable);
    EXPECT_EQ(plan.Train, Training::None);
  }
}

}  // namespace
}  // namespace nalo
