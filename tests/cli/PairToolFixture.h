#pragma once
// In-process runs of nalo-tool on a temporary program folder; PairToolFixture adds the languages English
// and German.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

#include "../core/TestUtil.h"
#include "cli/Tool.h"
#include "core/data/LanguageRegistry.h"

namespace nalo::cli::test {

struct ToolRun {
  int status;
  std::string out, err;
};

class ToolFixture : public ::testing::Test {
 protected:
  static void AddLanguages(const std::filesystem::path& folder, std::initializer_list<const char*> names) {
    LanguageRegistry reg(folder);
    for (const char* name : names) {
      Language& lang = reg.NewLanguage();
      lang.Name = name;
      EXPECT_TRUE(reg.WriteLanguageFile(lang));
    }
  }
  ToolRun RunIn(const std::filesystem::path& folder, std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), {"--home", folder.string()});
    std::istringstream in(input);
    std::ostringstream out, err;
    ToolContext ctx(in, out, err, folder);
    const int status = RunTool(args, ctx);
    return {status, out.str(), err.str()};
  }
  ToolRun Run(std::vector<std::string> args, const std::string& input = "") {
    return RunIn(home.Path(), std::move(args), input);
  }
  // Runs a verb that must succeed.
  std::string Ok(std::vector<std::string> args, const std::string& input = "") {
    const ToolRun run = Run(args, input);
    EXPECT_EQ(run.status, 0) << args[0] << " " << (args.size() > 1 ? args[1] : "") << ": " << run.err;
    return run.out;
  }
  // Adds an entry to a table of the pair and answers its identifier.
  std::string AddEntry(const char* lang1, const char* lang2, const char* table, const char* expr1, const char* expr2) {
    return Ok({"table", "add", lang1, lang2, table, "--expr1", expr1, "--expr2", expr2}).substr(0, 26);
  }
  // A failure: status 2 and one line on stderr that mentions what failed.
  void ExpectFailure(const std::vector<std::string>& args, const std::string& mention, const std::string& input = "") {
    const ToolRun run = Run(args, input);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(mention), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }

  nalo::test::TempFolder home;
};

class PairToolFixture : public ToolFixture {
 protected:
  PairToolFixture() { AddLanguages(home.Path(), {"English", "German"}); }
};

}  // namespace nalo::cli::test
