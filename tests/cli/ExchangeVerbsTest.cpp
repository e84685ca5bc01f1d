// SPDX-License-Identifier: GPL-3.0-or-later
#include "PairToolFixture.h"
#include "core/WriterLock.h"

#include "core/data/ExchangeFile.h"
#include "core/data/TableFile.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// Exports a table from one home folder and imports the file into the same or another one, checking
// which languages, tables and identifiers result. The constructor prepares a pair with two entries
// and exports it, so every test starts with a finished exchange file. The folder other starts
// without languages or tables and stands for a second user's home. Refused and failing imports are
// checked by their status and message and by what is left on disk.
class ExchangeVerbsTest : public test::PairToolFixture {
 protected:
  ExchangeVerbsTest() {
    // Gives English settings that the tests can recognise after an import; they are set before the
    // export so that the file carries them.
    Ok({"lang", "set", "English", "--alphabet", "ehsuo", "--equal-chars", "aà"});
    Ok({"table", "new", "English", "German", "words"});
    AddEntry("English", "German", "words", "house", "Haus");
    AddEntry("English", "German", "words", "tree", "Baum");
    Ok({"export", "English", "German", "words", exchange.string()});
  }
  // Reads a table through the tool in the given folder; the order of the languages decides which
  // side is expressions1.
  json ShowIn(const fs::path& folder, const char* lang1, const char* lang2, const char* table) {
    const test::ToolRun run = RunIn(folder, {"table", "show", lang1, lang2, table, "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    return json::parse(run.out);
  }
  // Initialised before the constructor's body runs, which already exports to this path.
  const fs::path exchange = home / "lesson.nalox";
  nalo::test::TempFolder other;
};

TEST_F(ExchangeVerbsTest, ImportCreatesTheLanguagesAndATableWithFreshIdentifiers) {
  const test::ToolRun imported = RunIn(other.Path(), {"import", exchange.string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  // Without --table the new table is named after the exchange file: lesson.nalox gives lesson.dat.
  EXPECT_EQ(imported.out, (other / "data/English/German/lesson.dat").string() + "\n");
  EXPECT_TRUE(fs::exists(other / "langs/English.dat"));
  const json language = json::parse(RunIn(other.Path(), {"lang", "show", "English", "--json"}).out);
  EXPECT_EQ(language["alphabet"], "ehsuo");
  EXPECT_EQ(language["equal_chars"], json::array({"aà"}));

  const json original = ShowIn(home.Path(), "English", "German", "words");
  const json copy = ShowIn(other.Path(), "English", "German", "lesson");
  ASSERT_EQ(copy["entries"].size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(copy["entries"][i]["expressions1"], original["entries"][i]["expressions1"]);
    // The texts are the same but the identifiers must differ, so a copy is never taken for the
    // original entry.
    EXPECT_NE(copy["entries"][i]["id"], original["entries"][i]["id"]);
  }

  // The same name again is refused with the path, in either order of the pair.
  for (const auto& as : {std::vector<std::string>{}, std::vector<std::string>{"--as", "german", "english"}}) {
    // The first pass uses the names in the file, the second the same pair swapped and in lower
    // case; both lead to the existing lesson.dat.
    std::vector<std::string> args = {"import", exchange.string()};
    args.insert(args.end(), as.begin(), as.end());
    const test::ToolRun again = RunIn(other.Path(), args);
    EXPECT_EQ(again.status, 2);
    EXPECT_NE(again.err.find("lesson.dat"), std::string::npos) << again.err;
  }
}

TEST_F(ExchangeVerbsTest, ImportUnderOtherNames) {
  // Englisch is new, while german finds the existing German and its folder keeps that spelling.
  // The question mark in the table name becomes an underscore.
  const test::ToolRun imported =
      RunIn(home.Path(), {"import", exchange.string(), "--as", "Englisch", "german", "--table", "lesson?1"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, (home / "data/Englisch/German/lesson_1.dat").string() + "\n");
  const json language = json::parse(Ok({"lang", "show", "Englisch", "--json"}));
  // The new language takes its settings from the English in the file.
  EXPECT_EQ(language["alphabet"], "ehsuo");
  // German is asked for first, so the English word, stored on the first side, shows up as
  // expressions2.
  EXPECT_EQ(ShowIn(home.Path(), "German", "Englisch", "lesson_1")["entries"][0]["expressions2"],
            json::array({"house"}));
}

TEST_F(ExchangeVerbsTest, ARefusedImportCreatesNothing) {
  std::string damaged = nalo::test::ReadBytes(exchange);
  damaged.resize(damaged.size() - 6);  // inside the last expression
  nalo::test::WriteBytes(other / "damaged.nalox", damaged);
  // Each case pairs the arguments with a text the error must contain. Neu and NEU differ only in
  // case and so count as one language.
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"import", (other / "damaged.nalox").string()}, "damaged"},
      {{"import", (other / "missing.nalox").string()}, "missing.nalox"},
      {{"import", exchange.string(), "--as", "Neu", "NEU"}, "both languages"},
  };
  for (const auto& [args, mention] : refused) {
    const test::ToolRun run = RunIn(other.Path(), args);
    EXPECT_EQ(run.status, 2) << mention;
    EXPECT_NE(run.err.find(mention), std::string::npos) << run.err;
  }
  // Checked after all three refusals: not even an empty folder may be left.
  EXPECT_FALSE(fs::exists(other / "langs") || fs::exists(other / "data"));
  // A new language may not take over the language file of English.
  ExpectFailure({"import", exchange.string(), "--as", "English.old", "German"}, "language file");
  // Still only the files of English and German.
  EXPECT_EQ(std::distance(fs::directory_iterator(home / "langs"), {}), 2);
  ExpectFailure({"export", "English", "German", "nothing", (home / "x.nalox").string()}, "nothing");
}

// The table goes to the file an entry at a time; the file is the one the whole table in memory gives, and a
// damaged table writes none.
TEST_F(ExchangeVerbsTest, AnExportIsTheWholeTableOrNothing) {
  LanguageRegistry reg(home.Path());
  reg.LoadLanguages();
  // The index is cast without a check, as the fixture's home holds both languages.
  reg.Language1 = &reg.At(static_cast<std::size_t>(reg.FindLanguage("english")));
  reg.Language2 = &reg.At(static_cast<std::size_t>(reg.FindLanguage("german")));
  const fs::path table = home / "data/English/German/words.dat";
  Entries entries;
  ASSERT_TRUE(ReadTable(reg, table, entries).ok);
  StringSink whole;
  ASSERT_TRUE(WriteExchangeTo(whole, reg, entries));
  // Compares the tool's file byte for byte with the one written from the entries in memory.
  EXPECT_EQ(nalo::test::ReadBytes(exchange), whole.Bytes);

  std::string bytes = nalo::test::ReadBytes(table);
  // Cuts the table's end off, so the damage shows only after reading has begun.
  bytes.resize(bytes.size() - 3);
  nalo::test::WriteBytes(table, bytes);
  ExpectFailure({"export", "English", "German", "words", (home / "cut.nalox").string()}, "words.dat");
  // A failed export must not leave a partial file behind.
  EXPECT_FALSE(fs::exists(home / "cut.nalox"));
}

TEST_F(ExchangeVerbsTest, AnImportThatFailsHalfWayIsUndone) {
  // langs/ can't be made: no language file can be written. data/ can't be made: no table can.
  for (const char* blocked : {"langs", "data"}) {
    // A new folder for each pass, so that nothing from the first can affect the second.
    nalo::test::TempFolder folder;
    nalo::test::WriteBytes(folder / blocked, "a file in the folder's place");
    // Both names are new, so the import has to create two languages before the table; with data
    // blocked, language files already written must be removed again.
    const test::ToolRun run = RunIn(folder.Path(), {"import", exchange.string(), "--as", "Neu", "Nouveau"});
    EXPECT_EQ(run.status, 2) << blocked;
    EXPECT_EQ(run.out, "") << blocked;
    // One line break means a single message, not one for each step that failed.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("nothing was imported"), std::string::npos) << run.err;
    // Only the blocking file, the writers' lock file and an empty langs/ or data/ may remain.
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
      EXPECT_TRUE(entry.is_directory() || entry.path().filename() == blocked ||
                  entry.path().filename() == kWriterLockFile)
          << entry.path();
    EXPECT_FALSE(fs::exists(folder / "langs/Neu.dat") || fs::exists(folder / "data/Neu")) << blocked;
  }
}

}  // namespace
}  // namespace nalo::cli
