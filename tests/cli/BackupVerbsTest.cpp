#include <gmock/gmock.h>

#include "PairToolFixture.h"
#include "core/ProgramState.h"
#include "core/Random.h"
#include "core/data/Entry.h"
#include "core/data/LanguageEdits.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;
using ::testing::HasSubstr;

class BackupVerbsTest : public test::PairToolFixture {
 protected:
  fs::path Table(const char* name) const { return home / "data/English/German" / name; }
  json Lines(const std::string& out) const {
    json lines = json::array();
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }

  nalo::test::ScopedEnv now{"NALO_NOW", "2024-05-01T10:00:00Z"};
};

TEST_F(BackupVerbsTest, AnErasedTableIsListedAndRestoredAsItselfOrUnderANewName) {
  Ok({"table", "new", "English", "German", "words"});
  AddEntry("English", "German", "words", "house", "Haus");
  AddEntry("English", "German", "words", "tree", "Baum");
  const std::string shown = Ok({"table", "show", "English", "German", "words"});

  const std::string id = Ok({"table", "erase", "English", "German", "words"});
  // The second copy of that second.
  EXPECT_EQ(id, "data/English/German/words.dat.20240501T100000Z-2.erase\n");
  EXPECT_FALSE(fs::exists(Table("words.dat")));
  EXPECT_EQ(Ok({"table", "list", "English", "German"}), "");

  const json listed = Lines(Ok({"backup", "list", "English", "German", "WORDS", "--json"}));
  // The table's daily copy (the day's first replacement, of the empty table) and the erased table.
  ASSERT_EQ(listed.size(), 2u);
  const json& erased = listed[0];
  EXPECT_EQ(erased["id"], id.substr(0, id.size() - 1));
  EXPECT_EQ(erased["path"], (home / "backups" / erased["id"].get<std::string>()).string());
  EXPECT_EQ(erased["date"], "2024-05-01T10:00:00Z");
  EXPECT_EQ(erased["entries"], 2);
  EXPECT_EQ(erased["reason"], "erase");
  EXPECT_EQ(erased["original"], Table("words.dat").string());
  EXPECT_EQ(listed[1]["entries"], 0);
  EXPECT_EQ(Ok({"backup", "list", "English", "German"}),
            "data/English/German/words.dat.20240501T100000Z-2.erase\t2024-05-01T10:00:00Z\terase\t2\n"
            "data/English/German/words.dat.20240501T100000Z.day\t2024-05-01T10:00:00Z\tday\t0\n");

  EXPECT_EQ(Ok({"backup", "restore", erased["id"], "--as", "kept"}), Table("kept.dat").string() + "\n");
  EXPECT_EQ(Ok({"backup", "restore", erased["id"]}), Table("words.dat").string() + "\n");
  EXPECT_EQ(Ok({"table", "show", "English", "German", "words"}), shown);
  EXPECT_EQ(Ok({"table", "show", "English", "German", "kept"}).substr(26), shown.substr(26));

  ExpectFailure({"backup", "restore", erased["id"], "--as", "KEPT"}, "already has a table KEPT.dat");
  ExpectFailure({"backup", "restore", "data/English/German/nothing.dat.20240501T100000Z.erase"}, "no backup");
  ExpectFailure({"backup", "restore", "../settings.ini"}, "no backup");
}

// As the program's language editor erases it; the tool finds its backups by its name.
TEST_F(BackupVerbsTest, AnErasedLanguageComesBackWithItsTables) {
  Ok({"table", "new", "English", "German", "words"});
  AddEntry("English", "German", "words", "house", "Haus");
  {
    ClockSeededRandom random(1);
    ProgramState state(home.Path(), random);
    state.Languages.LoadLanguages();
    const int german = state.Languages.FindLanguage("german");
    ASSERT_GE(german, 0);
    const LanguageErasure erased = EraseLanguage(state.Languages, state.Languages.At(static_cast<std::size_t>(german)));
    ASSERT_TRUE(erased.FilesDeleted);
  }
  EXPECT_EQ(Ok({"lang", "list"}), "English\n");

  const json listed = Lines(Ok({"backup", "list", "English", "German", "--json"}));
  std::vector<std::string> restored;
  for (const json& copy : listed)
    if (copy["reason"] == "erase") restored.push_back(Ok({"backup", "restore", copy["id"]}));
  EXPECT_THAT(restored, ::testing::UnorderedElementsAre((home / "langs/German.dat").string() + "\n",
                                                        Table("words.dat").string() + "\n"));
  EXPECT_THAT(Ok({"lang", "list"}), HasSubstr("German\n"));
  EXPECT_THAT(Ok({"table", "show", "English", "German", "words"}), HasSubstr("house\tHaus"));
}

TEST_F(BackupVerbsTest, ABackupThatCantBeKeptIsReportedAndTheWriteGoesOn) {
  Ok({"table", "new", "English", "German", "words"});
  nalo::test::WriteBytes(home / "backups", "a file where the folder would be");
  const test::ToolRun run = Run({"table", "add", "English", "German", "words", "--expr1", "a", "--expr2", "b"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "nalo-tool: warning: could not keep a backup of " + Table("words.dat").string() + " in " +
                         (home / "backups").string() + "; it was written all the same\n");
  EXPECT_THAT(Ok({"table", "show", "English", "German", "words"}), HasSubstr("a\tb"));
}

}  // namespace
}  // namespace nalo::cli
