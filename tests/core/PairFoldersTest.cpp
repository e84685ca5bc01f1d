// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"

#include <gtest/gtest.h>

#include "TestUtil.h"
#include "core/text/AnsiText.h"

namespace nalo {
namespace {
namespace fs = std::filesystem;

// Each test starts with an empty temporary folder and a registry of three languages over it. It
// places files under data/<first language>/<second language> and checks which of the two folders
// of a pair the functions read, prefer, create or remove.
class PairFoldersTest : public ::testing::Test {
 protected:
  PairFoldersTest() : reg(home.Path()), english(Add("English")), german(Add("German")), french(Add("French")) {}

  // The tests hold the returned references while further languages are added, so NewLanguage must
  // leave earlier languages where they are.
  Language& Add(const char* name) {
    Language& lang = reg.NewLanguage();
    lang.Name = name;
    return lang;
  }
  // The content is a single byte, since these tests turn on names and places only. It also writes
  // the .cfg and .lst files, often before their folder exists, so it relies on WriteBytes creating
  // that folder.
  void Table(const char* folder, const char* name) { test::WriteBytes(home / "data" / folder / name, "t"); }

  // Members are built in the order of declaration: the folder must exist before the registry takes
  // its path, and the registry before Add fills the references.
  test::TempFolder home;
  LanguageRegistry reg;
  Language& english;
  Language& german;
  Language& french;
};

TEST_F(PairFoldersTest, ListsTheForwardFolderFirstAndCreatesBoth) {
  EXPECT_EQ(PairFolder(reg, english, german), home / "data/English/German");
  // A name already in the list must survive, because listing appends. That is why the list is
  // cleared before the next call.
  std::vector<std::string> names{"kept"};
  ListTableNames(reg, english, german, names);
  EXPECT_EQ(names, std::vector<std::string>{"kept"});
  EXPECT_TRUE(fs::is_directory(home / "data/English/German"));
  EXPECT_TRUE(fs::is_directory(home / "data/German/English"));

  Table("German/English", "b.dat");
  Table("English/German", "a.dat");
  Table("English/German", "notes.txt");
  Table("German/English", "x;y.dat");
  names.clear();
  ListTableNames(reg, english, german, names);
  EXPECT_EQ(names, (std::vector<std::string>{"a.dat", "b.dat", "x;y.dat"}));
  // The semicolon separates the names here, so one inside a name gets a backslash; without it
  // "x;y.dat" would read as two names.
  EXPECT_EQ(TableNamesText(reg, english, german), "a.dat;b.dat;x\\;y.dat");
  std::vector<fs::path> paths;
  ListTablePaths(reg, german, english, paths);
  EXPECT_EQ(paths, (std::vector<fs::path>{home / "data/German/English/b.dat", home / "data/German/English/x;y.dat",
                                          home / "data/English/German/a.dat"}));
}

TEST_F(PairFoldersTest, FindTablePathPrefersTheFolderOfTheGivenOrder) {
  Table("English/German", "Verbs.dat");
  Table("German/English", "verbs.DAT");
  // Both folders hold a match when case is ignored, so the order of the languages decides. The
  // path comes back in the spelling on disk, not in the one asked for.
  EXPECT_EQ(FindTablePath(reg, english, "VERBS.dat", german), home / "data/English/German/Verbs.dat");
  EXPECT_EQ(FindTablePath(reg, german, "verbs.dat", english), home / "data/German/English/verbs.DAT");
  EXPECT_EQ(FindTablePath(reg, english, "nouns.dat", german), fs::path());
}

TEST_F(PairFoldersTest, AnExactNameWinsOnlyFilesAreTablesAndTheOfferedListIsSorted) {
  // These two names differ only in case, so the test needs a file system that tells them apart;
  // elsewhere the second would overwrite the first.
  Table("English/German", "words.dat");
  Table("English/German", "Words.dat");
  Table("German/English", "beta.dat");
  Table("German/English", "Alpha.dat");
  fs::create_directories(home / "data/English/German/dir.dat");
  const fs::path folder = home / "data/English/German";
  EXPECT_EQ(FindTablePath(reg, english, "Words.dat", german), folder / "Words.dat");
  EXPECT_EQ(FindTablePath(reg, english, "words.dat", german), folder / "words.dat");
  EXPECT_EQ(FindTablePath(reg, german, "Words.dat", english), folder / "Words.dat");
  // Neither spelling matches exactly, so either file may be the answer and only a hit is required.
  EXPECT_NE(FindTablePath(reg, english, "WORDS.dat", german), fs::path());
  EXPECT_EQ(FindTablePath(reg, english, "dir.dat", german), fs::path());
  const std::vector<std::string> sorted = SortedTableNames(reg, english, german);
  ASSERT_EQ(sorted.size(), 4u);
  // Sorting ignores case: by bytes, "Words.dat" would come before "beta.dat". The order of the two
  // spellings of "words.dat" is left open below.
  EXPECT_EQ((std::vector<std::string>{sorted[0], sorted[1]}), (std::vector<std::string>{"Alpha.dat", "beta.dat"}));
  EXPECT_TRUE(SameTextNoCase(sorted[2], "words.dat") && SameTextNoCase(sorted[3], "words.dat"));

  // A folder named like a table is none, so a pair that holds only one has no tables.
  fs::create_directories(home / "data/English/French/only.dat");
  EXPECT_FALSE(PairHasTables(reg, english, french));
  std::vector<fs::path> paths;
  ListTablePaths(reg, english, french, paths);
  EXPECT_TRUE(paths.empty());
}

TEST_F(PairFoldersTest, TablesOfPairsAndLanguages) {
  EXPECT_FALSE(PairHasTables(reg, english, german));
  EXPECT_FALSE(LanguageHasTables(reg, english));
  Table("German/English", "a.dat");
  EXPECT_TRUE(PairHasTables(reg, english, german));
  EXPECT_TRUE(LanguageHasTables(reg, english));
  EXPECT_FALSE(LanguageHasTables(reg, french));
  EXPECT_FALSE(PairHasTables(reg, english, english));
}

TEST_F(PairFoldersTest, ConfigurationAndListPaths) {
  // Nothing exists: the backward name in the backward folder, where a new file is created.
  EXPECT_EQ(CfgPath(reg, english, german), home / "data/German/English/German_English.cfg");
  EXPECT_EQ(LastWrongPath(reg, english, german), home / "data/German/English/lwtest.lst");
  Table("German/English", "English_German.cfg");
  EXPECT_EQ(CfgPath(reg, english, german), home / "data/German/English/English_German.cfg");
  // Now both folders hold a configuration, and the folder of the given order wins, though the file
  // in it bears the backward name.
  Table("English/German", "German_English.cfg");
  EXPECT_EQ(CfgPath(reg, english, german), home / "data/English/German/German_English.cfg");
  Table("English/German", "llshow.lst");
  EXPECT_EQ(LeafletPath(reg, english, german), home / "data/English/German/llshow.lst");
  EXPECT_EQ(LeafletPath(reg, german, english), home / "data/English/German/llshow.lst");

  Language& odd = Add("a:b");
  // No such file exists, so this is the default backward name, English first, with the colon
  // replaced by an underscore.
  EXPECT_EQ(CfgPath(reg, odd, english).filename(), "English_a_b.cfg");
}

TEST_F(PairFoldersTest, DeletingALanguageLeavesTheLeafletAndOtherPairs) {
  Table("English/German", "a.dat");
  Table("German/English", "b.dat");
  Table("German/English", "German_English.cfg");
  Table("German/English", "lwtest.lst");
  Table("German/English", "llshow.lst");
  Table("German/French", "c.dat");
  EXPECT_TRUE(DeleteLanguageFiles(reg, english));
  EXPECT_FALSE(fs::exists(home / "data/English/German/a.dat"));
  EXPECT_FALSE(fs::exists(home / "data/German/English/b.dat"));
  EXPECT_FALSE(fs::exists(home / "data/German/English/German_English.cfg"));
  EXPECT_FALSE(fs::exists(home / "data/German/English/lwtest.lst"));
  EXPECT_TRUE(fs::exists(home / "data/German/English/llshow.lst"));
  EXPECT_TRUE(fs::exists(home / "data/German/French/c.dat"));

  // A folder that still holds a file stays, and the removal reports it.
  EXPECT_FALSE(RemoveLanguageFolders(reg, english));
  EXPECT_TRUE(fs::exists(home / "data/German/English/llshow.lst"));
  fs::remove(home / "data/German/English/llshow.lst");
  EXPECT_TRUE(RemoveLanguageFolders(reg, english));
  // The language's own folder goes as a whole, but under German only the subfolder for English
  // does, as the French pair still lives there.
  EXPECT_FALSE(fs::exists(home / "data/English"));
  EXPECT_FALSE(fs::exists(home / "data/German/English"));
  EXPECT_TRUE(fs::exists(home / "data/German/French/c.dat"));
}

}  // namespace
}  // namespace nalo
