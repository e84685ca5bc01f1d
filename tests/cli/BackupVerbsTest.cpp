// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>

#include "PairToolFixture.h"
#include "core/ProgramState.h"
#include "core/Random.h"
#include "core/data/Entry.h"
#include "core/data/LanguageEdits.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;
using ::testing::HasSubstr;

// Runs the tool's verbs against a home folder and checks what happens to tables and languages that
// are erased, damaged or overwritten. The tests write data through the tool or the core classes,
// then compare the tool's output, its exit status and the files on disk. The clock is pinned
// through an environment variable for the whole of a test, so backup identifiers and dates can be
// compared literally. A derived fixture adds a table with damaged bytes in the middle, whose place
// in the file the tests quote in the expected messages.
class BackupVerbsTest : public test::PairToolFixture {
 protected:
  fs::path Table(const char* name) const { return home / "data/English/German" / name; }
  json Lines(const std::string& out) const {
    json lines = json::array();
    std::istringstream in(out);
    // With --json the list prints one JSON object per line, not an array, so each line is parsed
    // by itself.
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

  // The pinned clock gives the daily copy, made by the first AddEntry, and this erased copy the
  // same time; the -2 keeps their names apart.
  const std::string id = Ok({"table", "erase", "English", "German", "words"});
  // The second copy of that second.
  EXPECT_EQ(id, "data/English/German/words.dat.20240501T100000Z-2.erase\n");
  EXPECT_FALSE(fs::exists(Table("words.dat")));
  EXPECT_EQ(Ok({"table", "list", "English", "German"}), "");

  // The table is asked for as WORDS though it was made as words: case doesn't matter in the
  // lookup.
  const json listed = Lines(Ok({"backup", "list", "English", "German", "WORDS", "--json"}));
  // The table's daily copy (the day's first replacement, of the empty table) and the erased table.
  ASSERT_EQ(listed.size(), 2u);
  const json& erased = listed[0];
  // The printed id ends in a line break, which the JSON value lacks.
  EXPECT_EQ(erased["id"], id.substr(0, id.size() - 1));
  // An id is the backup's path relative to the backups folder.
  EXPECT_EQ(erased["path"], (home / "backups" / erased["id"].get<std::string>()).string());
  EXPECT_EQ(erased["date"], "2024-05-01T10:00:00Z");
  EXPECT_EQ(erased["entries"], 2);
  EXPECT_EQ(erased["reason"], "erase");
  EXPECT_EQ(erased["original"], Table("words.dat").string());
  EXPECT_EQ(listed[1]["entries"], 0);
  EXPECT_EQ(Ok({"backup", "list", "English", "German"}),
            "data/English/German/words.dat.20240501T100000Z-2.erase\t2024-05-01T10:00:00Z\terase\t2\n"
            "data/English/German/words.dat.20240501T100000Z.day\t2024-05-01T10:00:00Z\tday\t0\n");

  // The same backup is restored twice, first under a new name and then under its own, so a restore
  // must leave the backup in place.
  EXPECT_EQ(Ok({"backup", "restore", erased["id"], "--as", "kept"}), Table("kept.dat").string() + "\n");
  EXPECT_EQ(Ok({"backup", "restore", erased["id"]}), Table("words.dat").string() + "\n");
  EXPECT_EQ(Ok({"table", "show", "English", "German", "words"}), shown);
  // Here only the text from character 26 on has to agree, while the table restored under its own
  // name must match in full.
  EXPECT_EQ(Ok({"table", "show", "English", "German", "kept"}).substr(26), shown.substr(26));

  // KEPT collides with the restored kept, as table names are compared without regard to case.
  ExpectFailure({"backup", "restore", erased["id"], "--as", "KEPT"}, "already has a table KEPT.dat");
  ExpectFailure({"backup", "restore", "data/English/German/nothing.dat.20240501T100000Z.erase"}, "no backup");
  // An id that points out of the backups folder is answered like an unknown one, although it is a
  // relative path too.
  ExpectFailure({"backup", "restore", "../settings.ini"}, "no backup");
}

// As the program's language editor erases it; the tool finds its backups by its name.
TEST_F(BackupVerbsTest, AnErasedLanguageComesBackWithItsTables) {
  Ok({"table", "new", "English", "German", "words"});
  AddEntry("English", "German", "words", "house", "Haus");
  {
    // The program's state lives in this block only, so it is destroyed before the tool reads the
    // folder again.
    ClockSeededRandom random(1);
    ProgramState state(home.Path(), random);
    state.Languages.LoadLanguages();
    const int german = state.Languages.FindLanguage("german");
    // Checked before the cast below, which would turn a negative index into a huge one.
    ASSERT_GE(german, 0);
    const LanguageErasure erased = EraseLanguage(state.Languages, state.Languages.At(static_cast<std::size_t>(german)));
    ASSERT_TRUE(erased.FilesDeleted);
  }
  EXPECT_EQ(Ok({"lang", "list"}), "English\n");

  const json listed = Lines(Ok({"backup", "list", "English", "German", "--json"}));
  std::vector<std::string> restored;
  // The list for the pair holds the erased language file as well as the tables, and AddEntry left
  // a daily copy of words; only what the erasure kept is restored.
  for (const json& copy : listed)
    if (copy["reason"] == "erase") restored.push_back(Ok({"backup", "restore", copy["id"]}));
  // The order of the list is left open here, so the restores have to work whichever of the two
  // comes first.
  EXPECT_THAT(restored, ::testing::UnorderedElementsAre((home / "langs/German.dat").string() + "\n",
                                                        Table("words.dat").string() + "\n"));
  EXPECT_THAT(Ok({"lang", "list"}), HasSubstr("German\n"));
  EXPECT_THAT(Ok({"table", "show", "English", "German", "words"}), HasSubstr("house\tHaus"));
}

// A table of random identifiers, as the program makes them, damaged in the identifier of entry 20.
class DamagedTableTest : public BackupVerbsTest {
 protected:
  // Writes the damaged table straight to disk, past the tool, and beside it a sound table named
  // other. The checks are EXPECT_ because GoogleTest's ASSERT_ macros can't be used in a
  // constructor.
  DamagedTableTest() {
    LanguageRegistry reg(home.Path());
    reg.LoadLanguages();
    reg.Language1 = &reg.At(0);
    reg.Language2 = &reg.At(1);
    ClockSeededRandom random(3);
    Entries entries(40);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      entries[i].NewEntryID(random);
      entries[i].SetLines(EntryField::Expressions1, {"word " + std::to_string(i)});
      entries[i].SetLines(EntryField::Expressions2, {"Wort " + std::to_string(i)});
    }
    StringSink first;
    EXPECT_TRUE(WriteTableTo(first, reg, Entries(entries.begin(), entries.begin() + 20), false));
    // A table of entries 0 to 19 is as long as the part of the full table before entry 20, so its
    // size is the offset where entry 20 starts.
    damageAt = first.Bytes.size();
    StringSink all;
    EXPECT_TRUE(WriteTableTo(all, reg, entries, false));
    EXPECT_TRUE(EnsurePairFolders(reg, reg.At(0), reg.At(1)));
    // Overwrites 8 bytes, starting 12 bytes into entry 20, with as many 0xFF bytes; the length
    // stays the same, so the entries after it keep their places.
    nalo::test::WriteBytes(Table("words.dat"), all.Bytes.replace(damageAt + 12, 8, 8, '\xFF'));
    Ok({"table", "new", "English", "German", "other"});
    AddEntry("English", "German", "other", "word", "Wort");
  }
  std::size_t damageAt = 0;
};

TEST_F(DamagedTableTest, IsRescuedBesideItselfAndNamedByTheVerbsThatCantReadIt) {
  const std::string damaged = Table("words.dat").string();
  const std::string bytes = nalo::test::ReadBytes(damaged);
  // Entries 0 to 19 come before the damage and 21 to 39 after it: 20 + 19 = 39, with only entry 20
  // lost.
  EXPECT_EQ(Ok({"table", "rescue", "English", "German", "words", "--as", "words rescued"}),
            "wrote 39 entries to " + Table("words rescued.dat").string() + ": 20 before the damage from byte " +
                std::to_string(damageAt) + ", 19 after it; the table states 40\n");
  // The rescue writes a new table and leaves the damaged file as it was, byte for byte.
  EXPECT_EQ(nalo::test::ReadBytes(damaged), bytes);
  EXPECT_EQ(Ok({"source", "count", "English", "German", "files", "words rescued"}),
            "{\"kind\":\"files\",\"counts\":[39],\"total\":39}\n");
  ExpectFailure({"table", "rescue", "English", "German", "words", "--as", "OTHER"}, "already has a table OTHER.dat");

  const std::string named = "the table " + damaged + " is damaged from byte " + std::to_string(damageAt) +
                            ": 39 of its 40 entries can be read";
  // Both verbs read the sound table other and the damaged words in one call.
  for (const std::vector<std::string>& verb : std::vector<std::vector<std::string>>{
           {"search", "English", "German", "word", "files", "other", "words"},
           {"source", "entries", "English", "German", "files", "other", "words"},
       }) {
    const test::ToolRun run = Run(verb);
    // The status reports the failure even though part of the answer was printed.
    EXPECT_EQ(run.status, 2) << verb[0];
    EXPECT_THAT(run.err, HasSubstr(named)) << verb[0];
    // What the other tables hold is answered all the same.
    EXPECT_EQ(Lines(run.out).size(), 1u) << verb[0];
  }
  // These verbs work on the damaged table alone, so they fail with the same message.
  ExpectFailure({"export", "English", "German", "words", (home / "x.nalox").string()}, named);
  ExpectFailure({"table", "show", "English", "German", "words"}, named);
}

TEST_F(BackupVerbsTest, ABackupThatCantBeKeptIsReportedAndTheWriteGoesOn) {
  Ok({"table", "new", "English", "German", "words"});
  // Making a new table replaces nothing, so no backups folder exists yet and a plain file can take
  // its name; the next write then can't create the folder.
  nalo::test::WriteBytes(home / "backups", "a file where the folder would be");
  const test::ToolRun run = Run({"table", "add", "English", "German", "words", "--expr1", "a", "--expr2", "b"});
  // A missing backup is only a warning: the status stays 0 and the entry is stored.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "nalo-tool: warning: could not keep a backup of " + Table("words.dat").string() + " in " +
                         (home / "backups").string() + "; it was written all the same\n");
  EXPECT_THAT(Ok({"table", "show", "English", "German", "words"}), HasSubstr("a\tb"));
}

}  // namespace
}  // namespace nalo::cli
