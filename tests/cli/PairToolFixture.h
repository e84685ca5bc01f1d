// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// In-process runs of nalo-tool on a temporary program folder; PairToolFixture adds the languages English
// and German.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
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

// Each line of a verb's output as a JSON value.
inline std::vector<nlohmann::json> JsonLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// The pair with the English interface texts (a test's summary is made of them) and a table "words" of German
// words asked in English: the answer to "wort<n>" is "word<n>", for n from 1 to count.
class WordsToolFixture : public PairToolFixture {
 protected:
  explicit WordsToolFixture(int count) {
    std::filesystem::create_directories(home / "lang");
    std::filesystem::copy_file(std::filesystem::path(NALO_TEST_DATA) / "../../share/lang/en.txt", home / "lang/en.txt");
    Ok({"table", "new", "English", "German", "words"});
    for (int n = 1; n <= count; ++n) {
      const std::string i = std::to_string(n);
      ids["wort" + i] = AddEntry("English", "German", "words", ("word" + i).c_str(), ("wort" + i).c_str());
    }
    Ok({"pair", "set", "English", "German", "test_profile.ask_for", "0"});
  }

  std::map<std::string, std::string> ids;  // by German word
};

}  // namespace nalo::cli::test
