// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>

#include "PairToolFixture.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// Runs the search verb against two small English–German tables and checks which entries it
// reports. The constructor fills tables "a" and "b" and keeps the identifiers printed on adding,
// since these are what a hit is recognised by. Search puts the verb and the pair before the given
// arguments, runs the tool and reduces its output, one JSON object per line, to identifiers.
// Options stored with the pair carry over from one run to the next within a test, so the order of
// the calls matters.
class SearchVerbTest : public test::PairToolFixture {
 protected:
  SearchVerbTest() {
    Ok({"table", "new", "English", "German", "a"});
    // The tool prints a 26-character identifier and a newline; substr drops the newline so that
    // the text equals the "id" of a hit.
    walk = Ok({"table", "add", "English", "German", "a", "--expr1", "{to} [really] walk", "--expr2", "gehen", "--desc1",
               "Motion"})
               .substr(0, 26);
    house = AddEntry("English", "German", "a", "house", "Haus");
    tree = AddEntry("English", "German", "a", "walking tree", "Wanderbaum");
    Ok({"table", "new", "English", "German", "b"});
    side = AddEntry("English", "German", "b", "sidewalk", "Gehweg");
  }
  // The identifiers of the hits, in order; status receives the exit status.
  std::vector<std::string> Search(std::vector<std::string> args, int* status = nullptr) {
    args.insert(args.begin(), {"search", "English", "German"});
    const test::ToolRun run = Run(args);
    if (status) *status = run.status;
    // Status 1 only means that nothing was found, so just 2 counts as a failed run here.
    EXPECT_NE(run.status, 2) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> ids;
    for (std::string line; std::getline(lines, line);) ids.push_back(json::parse(line)["id"]);
    return ids;
  }
  std::string walk, house, tree, side;
};

TEST_F(SearchVerbTest, OptionsGivenOrStored) {
  using Ids = std::vector<std::string>;
  using ::testing::UnorderedElementsAre;
  // The tables of a source are walked in folder order; within a table, hits come in table order.
  EXPECT_THAT(Search({"walk"}), UnorderedElementsAre(walk, tree, side));
  // With a single table the order of the hits is fixed, so it is compared as well.
  EXPECT_EQ(Search({"walk", "files", "a"}), (Ids{walk, tree}));
  EXPECT_EQ(Search({"walk", "files", "a", "--complete"}), Ids{});
  // A complete match reads the marks in "{to} [really] walk": "to walk" fits without the bracketed
  // word, whereas "walk" alone did not fit above.
  EXPECT_EQ(Search({"to walk", "--complete"}), Ids{walk});
  EXPECT_EQ(Search({"WALK"}), Ids{});
  EXPECT_THAT(Search({"WALK", "--case-sensitive", "0"}), UnorderedElementsAre(walk, tree, side));
  // Ignoring case would let "motion" meet "Motion", but descriptions are searched only on request.
  EXPECT_EQ(Search({"motion", "--case-sensitive", "0"}), Ids{});
  EXPECT_EQ(Search({"motion", "--case-sensitive", "0", "--descriptions"}), Ids{walk});
  EXPECT_EQ(Search({"Haus", "--in", "1"}), Ids{});
  EXPECT_EQ(Search({"Haus", "--in", "2"}), Ids{house});

  // Stored options and source are the defaults; nothing is stored back.
  Ok({"pair", "set", "English", "German", "find_complete", "1"});
  Ok({"pair", "set", "English", "German", "find_source", "files", "b"});
  // Taken after both options are stored, so the comparison further down shows whether a search
  // changed the pair.
  const std::string stored = Ok({"pair", "show", "English", "German", "--json"});
  EXPECT_EQ(Search({"sidewalk"}), Ids{side});
  EXPECT_EQ(Search({"walk"}), Ids{});
  // Only the stored option is overridden; the stored source "b" still applies, so "a" contributes
  // no hits.
  EXPECT_EQ(Search({"walk", "--complete=0"}), Ids{side});
  EXPECT_EQ(Search({"walk", "--complete=0", "files", "a"}), (Ids{walk, tree}));
  EXPECT_EQ(Ok({"pair", "show", "English", "German", "--json"}), stored);
  EXPECT_FALSE(fs::exists(home / "searchhist.txt"));
}

TEST_F(SearchVerbTest, HitLinesExitStatusAndRefusals) {
  const test::ToolRun run = Run({"search", "English", "German", "house"});
  EXPECT_EQ(run.status, 0);
  const json expected = {{"id", house},
                         {"expressions1", {"house"}},
                         {"expressions2", {"Haus"}},
                         {"description1", json::array()},
                         {"description2", json::array()},
                         {"file", (home / "data/English/German/a.dat").string()}};
  // Parsing the whole output as one value would throw on a second line, so this also proves that
  // there is exactly one hit.
  EXPECT_EQ(json::parse(run.out), expected);

  int status = -1;
  EXPECT_TRUE(Search({"nothing like it"}, &status).empty());
  EXPECT_EQ(status, 1);

  ExpectFailure({"search", "English", "German", ""}, "empty");
  ExpectFailure({"search", "English", "German", "x", "current"}, "view");
  ExpectFailure({"search", "English", "German", "x", "--in", "3"}, "--in");
}

}  // namespace
}  // namespace nalo::cli
