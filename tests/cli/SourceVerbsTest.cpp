// SPDX-License-Identifier: GPL-3.0-or-later
#include "PairToolFixture.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// Checks how the source verbs turn a source description into tables and entries. The fixture
// spreads three entries over both folders of the pair: two in "a" under English/German and one in
// "b" under German/English. Count returns the single JSON object of "source count", Entries the
// JSON lines of "source entries"; both put the verb and the pair before the source given. The
// stored list "Mixed" names "b" before "a", so its order can be told from that of all files.
class SourceVerbsTest : public test::PairToolFixture {
 protected:
  SourceVerbsTest() {
    Ok({"table", "new", "English", "German", "a"});
    house = AddEntry("English", "German", "a", "house", "Haus");
    tree = AddEntry("English", "German", "a", "tree", "Baum");
    // A table of the folder German/English, stored in that order.
    Ok({"table", "new", "German", "English", "b"});
    dog = AddEntry("German", "English", "b", "Hund", "dog");
    // A list is a name, an equals sign and table files separated by semicolons.
    Ok({"pair", "set", "English", "German", "file_lists", "Mixed=b.dat;a.dat"});
  }
  json Count(std::vector<std::string> source) {
    source.insert(source.begin(), {"source", "count", "English", "German"});
    return json::parse(Ok(source));
  }
  std::vector<json> Entries(std::vector<std::string> source) {
    source.insert(source.begin(), {"source", "entries", "English", "German"});
    std::istringstream lines(Ok(source));
    std::vector<json> entries;
    for (std::string line; std::getline(lines, line);) entries.push_back(json::parse(line));
    return entries;
  }
  std::string house, tree, dog;
};

TEST_F(SourceVerbsTest, CountsPerTableAfterTheFallbackToAllFiles) {
  const std::string list = (home / "refs.lst").string();
  // The middle identifier belongs to no entry. Counting still includes it, which gives 3 below,
  // while listing the entries skips it.
  Ok({"list", "write", list, dog, "00000000-00000000-00000001", house});
  // Counts follow the order of the tables: all files give {2, 1} for "a" and "b", but "B" before
  // "a.dat" gives {1, 2}. Table and list names match in any case, and tables with or without their
  // extension. An unknown list, or a lone table that does not exist, falls back to all files, and
  // the kind printed is then "all" rather than the one asked for.
  const std::pair<std::vector<std::string>, json> cases[] = {
      {{"all"}, {{"kind", "all"}, {"counts", {2, 1}}, {"total", 3}}},
      {{"files", "B", "a.dat"}, {{"kind", "files"}, {"counts", {1, 2}}, {"total", 3}}},
      {{"files", "gone", "a"}, {{"kind", "files"}, {"counts", json::array()}, {"total", 0}}},
      {{"files", "gone"}, {{"kind", "all"}, {"counts", {2, 1}}, {"total", 3}}},
      {{"list", "mixed"}, {{"kind", "list"}, {"counts", {1, 2}}, {"total", 3}}},
      {{"list", "Nouns"}, {{"kind", "all"}, {"counts", {2, 1}}, {"total", 3}}},
      {{"entries", list}, {{"kind", "entries"}, {"counts", {3}}, {"total", 3}}},
      {{"lastwrong"}, {{"kind", "all"}, {"counts", {2, 1}}, {"total", 3}}},
      {{"leaflet"}, {{"kind", "all"}, {"counts", {2, 1}}, {"total", 3}}},
      {{"due"}, {{"kind", "due"}, {"counts", {3}}, {"total", 3}}},  // all new, none reviewed yet
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(Count(source), expected) << source[0];
}

TEST_F(SourceVerbsTest, EntriesCarryTheirTableWithLanguage1OnSide1) {
  const std::vector<json> all = Entries({"list", "Mixed"});
  ASSERT_EQ(all.size(), 3u);
  // "b" stores "Hund" on side 1, but the pair is asked for as English–German, so the sides are
  // exchanged on output. The file still names the folder in which the table is stored.
  const json expectedDog = {{"id", dog},
                            {"expressions1", {"dog"}},
                            {"expressions2", {"Hund"}},
                            {"description1", json::array()},
                            {"description2", json::array()},
                            {"file", (home / "data/German/English/b.dat").string()}};
  EXPECT_EQ(all[0], expectedDog);
  EXPECT_EQ(all[2]["id"], tree);
  EXPECT_EQ(all[2]["file"], (home / "data/English/German/a.dat").string());

  // A reference whose entry is gone is skipped.
  const std::string list = (home / "refs.lst").string();
  Ok({"list", "write", list, tree, "00000000-00000000-00000001", dog});
  const std::vector<json> listed = Entries({"entries", list});
  // Three references give two entries, in the order of the list.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0]["id"], tree);
  EXPECT_EQ(listed[1]["id"], dog);
}

TEST_F(SourceVerbsTest, UnknownSourcesAreRefused) {
  // An unknown kind is an error, while an unknown name within a known kind can fall back to all
  // files. The other refusals are for a missing value, a surplus one and a source that needs a
  // view.
  ExpectFailure({"source", "count", "English", "German", "everything"}, "unknown source kind");
  ExpectFailure({"source", "count", "English", "German", "files"}, "table names");
  ExpectFailure({"source", "entries", "English", "German", "all", "extra"}, "no value");
  ExpectFailure({"source", "count", "English", "German", "current"}, "view");
}

}  // namespace
}  // namespace nalo::cli
