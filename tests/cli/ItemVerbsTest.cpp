// SPDX-License-Identifier: GPL-3.0-or-later
#include "PairToolFixture.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// Every test starts with one filled table stored as (English, German) and one empty table stored
// the other way round, so that a paste can be checked across both orders.
class ItemVerbsTest : public test::PairToolFixture {
 protected:
  ItemVerbsTest() {
    Ok({"table", "new", "English", "German", "words"});
    // The output of "table add" begins with the new identifier, which is 26 characters long: three
    // groups of 8 and two hyphens.
    id = Ok({"table", "add", "English", "German", "words", "--expr1", "house", "--expr2", "Haus", "--desc1",
             "a building"})
             .substr(0, 26);
    Ok({"table", "new", "German", "English", "wörter"});
  }
  std::string id;
};

TEST_F(ItemVerbsTest, CopyPrintsTheItemTextAndPasteAddsItWithAFreshIdentifier) {
  // In the item text each list follows its own count: 1 and "house", 1 and "Haus", 1 and "a
  // building", then 0 for the missing German description.
  const std::string text = Ok({"item", "copy", "English", "German", "words", id});
  EXPECT_EQ(text, "NALOWTABLE\r\n1\r\nenglish\r\ngerman\r\n" + id +
                      "\r\n1\r\nhouse\r\n1\r\nHaus\r\n1\r\na building\r\n0\r\n");

  // Pasted into a table stored as (German, English), with the pair the other way round.
  const std::string pasted = Ok({"item", "paste", "German", "English", "Wörter"}, text).substr(0, 26);
  EXPECT_NE(pasted, id);
  const json shown = json::parse(Ok({"table", "show", "English", "German", "wörter", "--json"}));
  ASSERT_EQ(shown["entries"].size(), 1u);
  EXPECT_EQ(shown["entries"][0]["id"], pasted);
  EXPECT_EQ(shown["entries"][0]["expressions1"], json::array({"house"}));
  EXPECT_EQ(shown["entries"][0]["description1"], json::array({"a building"}));
  // The table is stored as (German, English) but was asked for as (English, German), so the sides
  // above are exchanged for the answer.
  EXPECT_EQ(shown["swapped"], true);
}

TEST_F(ItemVerbsTest, ARefusedTextAddsNothing) {
  const fs::path table = home / "data/English/German/words.dat";
  const std::string before = nalo::test::ReadBytes(table);
  // Only the second line differs from a text that is accepted: 2 where a copied item has 1.
  ExpectFailure({"item", "paste", "English", "German", "words"}, "not an item text",
                "NALOWTABLE\n2\nenglish\ngerman\nx\n0\n0\n0\n0\n");
  ExpectFailure({"item", "paste", "English", "German", "words"}, "not an item text", "");
  // This text gets as far as its expression, which shows that bare line feeds are read as well as
  // the CR LF that copy writes. The first letter that English can't hold is named.
  ExpectFailure({"item", "paste", "English", "German", "words"}, "character д",
                "NALOWTABLE\n1\nenglish\ngerman\nx\n1\nдом\n0\n0\n0\n");
  // A well-formed identifier that isn't in the table and a malformed one are told apart by their
  // messages.
  ExpectFailure({"item", "copy", "English", "German", "words", "00000000-00000000-00000001"}, "no entry");
  ExpectFailure({"item", "copy", "English", "German", "words", "nonsense"}, "identifier");
  EXPECT_EQ(nalo::test::ReadBytes(table), before);
}

}  // namespace
}  // namespace nalo::cli
