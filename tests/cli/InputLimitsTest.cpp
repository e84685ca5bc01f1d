// SPDX-License-Identifier: GPL-3.0-or-later
#include "PairToolFixture.h"

namespace nalo::cli {
namespace {

class InputLimitsTest : public test::PairToolFixture {};

// Standard input is read only up to its limits, whatever comes: the verb ends with one line and changes nothing.
TEST_F(InputLimitsTest, AnInputBeyondItsLimitEndsTheVerbWithOneLine) {
  Ok({"table", "new", "English", "German", "t"});
  AddEntry("English", "German", "t", "word", "Wort");
  const std::string longLine(kInputLineLimit + 1, 'x');
  const struct {
    std::vector<std::string> args;
    std::string input, mention;
  } cases[] = {
      {{"item", "paste", "English", "German", "t"}, std::string(kInputLimit + 1, 'y'), "more than"},
      {{"expr", "batch"}, "{\"op\":\"plain\",\"expr\":\"a\"}\n" + longLine + "\n", "longer than"},
      {{"expr", "batch"}, longLine, "longer than"},
      {{"test", "English", "German"}, longLine + "\n", "longer than"},
  };
  for (const auto& c : cases) {
    const test::ToolRun run = Run(c.args, c.input);
    EXPECT_EQ(run.status, 2) << c.args[0];
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(c.mention), std::string::npos) << run.err;
  }
  const nlohmann::json table = nlohmann::json::parse(Ok({"table", "show", "English", "German", "t", "--json"}));
  EXPECT_EQ(table["entries"].size(), 1u);

  // At the limits themselves the input is read.
  const std::string request = "{\"op\":\"plain\",\"expr\":\"" + std::string(kInputLineLimit - 24, 'a') + "\"}";
  ASSERT_EQ(request.size(), kInputLineLimit);
  EXPECT_EQ(Run({"expr", "batch"}, request + "\r\n").status, 0);
}

}  // namespace
}  // namespace nalo::cli
