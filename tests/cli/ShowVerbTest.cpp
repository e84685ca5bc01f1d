// SPDX-License-Identifier: GPL-3.0-or-later
#include "PairToolFixture.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// Runs the show verb on one table and checks the sequence of screens it prints as JSON lines. Set
// stores a field of the pair's show profile, which later runs pick up, so it has to come before
// the Screens call it is meant to affect. Screens runs the tool with a fixed seed and returns the
// parsed lines. Side 0 stands for a blank screen, 1 and 2 for the two languages.
class ShowVerbTest : public test::PairToolFixture {
 protected:
  ShowVerbTest() {
    Ok({"table", "new", "English", "German", "words"});
    Set("first_language", "0");
    Set("endless_loop", "0");
  }
  void Set(const std::string& field, const std::string& value) {
    Ok({"pair", "set", "English", "German", "show_profile." + field, value});
  }
  std::vector<json> Screens(std::vector<std::string> options = {}) {
    std::vector<std::string> args{"show", "English", "German", "--seed", "5"};
    args.insert(args.end(), options.begin(), options.end());
    std::istringstream lines(Ok(args));
    std::vector<json> screens;
    for (std::string line; std::getline(lines, line);) screens.push_back(json::parse(line));
    return screens;
  }
  // Blank screens have side 0 and are left out. For entries with one expression on the side, the
  // result is the number of times entries were shown.
  static int CountSide(const std::vector<json>& screens, int side) {
    return static_cast<int>(
        std::count_if(screens.begin(), screens.end(), [side](const json& s) { return s["side"] == side; }));
  }
};

json Screen(int side, const char* text, int ms) {
  return {{"side", side}, {"text", text}, {"ms", ms}};
}

TEST_F(ShowVerbTest, PrintsEachScreenWithItsTime) {
  AddEntry("English", "German", "words", "to go", "gehen");
  Ok({"table", "add", "English", "German", "words", "--expr1", "to walk", "--expr1", "to stroll", "--expr2", "gehen"});
  Set("expression_time", "900");
  Set("pause_time", "100");
  const std::vector<json> screens = Screens();
  // Each expression has its own screen: 2 for the first entry and 3 for the second. One blank
  // inside each entry and two between them make 5 + 2 + 2 = 9.
  ASSERT_EQ(screens.size(), 9u);
  // Whichever entry comes first: its side 1, one blank, side 2, two blanks, then the other entry.
  const int firstLines = screens[1]["side"] == 1 ? 2 : 1;
  EXPECT_EQ(screens[firstLines], Screen(0, "", 100));
  EXPECT_EQ(screens[firstLines + 1], Screen(2, "gehen", 900));
  EXPECT_EQ(screens[firstLines + 2], Screen(0, "", 100));
  EXPECT_EQ(screens[firstLines + 3], Screen(0, "", 100));
  // No blank follows the last entry. Both entries end in "gehen", so this holds in either order.
  EXPECT_EQ(screens.back(), Screen(2, "gehen", 900));
  EXPECT_EQ(Screens(), screens) << "the same seed gives the same show";
}

TEST_F(ShowVerbTest, PassesCountOnlyForARepeatingShowAndKeyPressesHaveNoTime) {
  AddEntry("English", "German", "words", "house", "Haus");
  AddEntry("English", "German", "words", "tree", "Baum");
  // The loop is off, so the two entries are shown once each despite the three passes asked for.
  EXPECT_EQ(CountSide(Screens({"--passes", "3"}), 1), 2);
  Set("endless_loop", "1");
  EXPECT_EQ(CountSide(Screens(), 1), 2);
  // Two entries in three passes give 6; without the option, the repeating show above stopped after
  // one pass.
  EXPECT_EQ(CountSide(Screens({"--passes", "3"}), 1), 6);
  Set("next_on_key", "1");
  for (const json& screen : Screens()) EXPECT_EQ(screen["ms"], 0);
  ExpectFailure({"show", "English", "German", "--passes", "0"}, "passes");
}

TEST_F(ShowVerbTest, TextsAreDecodedWithTheCodePageOfTheirLanguage) {
  Ok({"lang", "set", "German", "--charset", "204"});
  // Loaded after the character set is changed, so that the registry sees the new setting. Writing
  // the table through it puts raw bytes in the file, without the conversion of command line text.
  LanguageRegistry reg(home.Path());
  reg.LoadLanguages();
  reg.Language1 = &reg.At(static_cast<std::size_t>(reg.FindLanguage("english")));
  reg.Language2 = &reg.At(static_cast<std::size_t>(reg.FindLanguage("german")));
  Entry entry;
  entry.ID1 = 1;
  entry.SetLines(EntryField::Expressions1, {"house"});
  entry.SetLines(EntryField::Expressions2, {"\xC4\xEE\xEC"});
  // Replaces the empty table made by the constructor. A failure must end the test here, as the
  // screens below depend on this entry.
  ASSERT_TRUE(WriteTable(reg, FindTablePath(reg, *reg.Language1, "words.dat", *reg.Language2), {entry}, false));
  const std::vector<json> screens = Screens();
  // "house", a blank and the German text, which is therefore at index 2.
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[2]["text"], "Дом");
}

TEST_F(ShowVerbTest, ASourceWithoutEntriesPrintsNothing) {
  // An empty show is still a success, unlike the unknown language below.
  EXPECT_EQ(Ok({"show", "English", "German"}), "");
  ExpectFailure({"show", "English", "Klingon"}, "Klingon");
}

}  // namespace
}  // namespace nalo::cli
