// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/LanguageEdits.h"
#include "core/data/LanguageRegistry.h"

#include <gtest/gtest.h>

#include "TestUtil.h"
#include "core/data/PairFolders.h"

namespace nalo {
namespace {
namespace fs = std::filesystem;

// Checks the steps behind editing the list of languages: making a usable name from typed text,
// mapping character sets to their stored codes, noticing whether the current pair was altered,
// erasing a language with its files, and writing the languages marked as changed. The fixture
// keeps three languages in a registry over a temporary folder, with English and German as the
// pair. Its tests lay out files there, call one edit, then compare both the registry and the
// folder, because an edit may succeed in one and fail in the other.
TEST(NewLanguageName, MadeSafeAndWithoutExtension) {
  struct Case {
    const char* typed;
    const char* name;
  };
  // Outer blanks go first and then the last extension alone, so "Latin.old.dat" keeps ".old".
  // Where the only dot leads, nothing is left: ".hidden" gives an empty name, which a caller has
  // to expect. Blanks alone give "_".
  for (const Case& c : {Case{"a:b", "a_b"}, Case{"Why?", "Why_"}, Case{" Spanish.txt ", "Spanish"},
                        Case{"Latin.old.dat", "Latin.old"}, Case{"Old Norse", "Old Norse"}, Case{"a/b", "a_b"},
                        Case{"Hindi.", "Hindi"}, Case{".hidden", ""}, Case{"...", ".."}, Case{"   ", "_"}})
    EXPECT_EQ(NewLanguageName(c.typed), c.name) << c.typed;
}

TEST(CharsetItems, NamesInTheOrderOfTheStoredCodes) {
  const auto items = CharsetItems();
  // Codes 0 to 18 are the Windows character sets and 19 is Unicode. An item's place in the list is
  // its stored code, so reordering the list would change the meaning of existing files.
  ASSERT_EQ(items.size(), 20u);
  EXPECT_STREQ(items[0].Name, "ANSI_CHARSET");
  EXPECT_STREQ(items[1].Name, "DEFAULT_CHARSET");
  EXPECT_STREQ(items[9].Name, "GREEK_CHARSET");
  EXPECT_EQ(items[9].Number, 161);
  EXPECT_STREQ(items[18].Name, "OEM_CHARSET");
  EXPECT_EQ(items[19].Number, kUnicodeCharset);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Both directions are checked for each item: Greek, for example, is 161 at place 9, so 161
    // gives 9 and 9 gives 161.
    EXPECT_EQ(CharsetToCode(items[i].Number), i) << items[i].Name;
    EXPECT_EQ(CodeToCharset(static_cast<std::uint8_t>(i)), items[i].Number) << items[i].Name;
  }
}

class LanguageEditsTest : public ::testing::Test {
 protected:
  // The references are taken one after another while languages are still being added, so the
  // registry must not move a language that it already holds.
  LanguageEditsTest() : reg(home.Path()), english(Add("English")), german(Add("German")), french(Add("French")) {
    reg.Language1 = &english;
    reg.Language2 = &german;
  }

  // The name is set without a check, which lets a test add a second language whose name differs
  // only in case.
  Language& Add(const char* name) {
    Language& lang = reg.NewLanguage();
    lang.Name = name;
    return lang;
  }
  // The content doesn't matter, only that the path exists. A path such as "stuck.dat/inside" makes
  // a folder that is named like a table.
  void File(const fs::path& relative) { test::WriteBytes(home / relative, "x"); }

  // Members are built in this order: the registry needs the folder's path, and the three
  // references need the registry.
  test::TempFolder home;
  LanguageRegistry reg;
  Language& english;
  Language& german;
  Language& french;
};

TEST_F(LanguageEditsTest, ThePairCountsAsChangedOnlyWhenOneOfItsLanguagesIsOtherOrGone) {
  // Takes down the pair as it is now. Later comparisons go by content, so neither the Changed mark
  // nor an edit to French, which is outside the pair, counts.
  const PairBeforeEditing before(reg);
  english.Changed = true;  // marked, but as it was
  french.Alphabet = "fr";
  EXPECT_TRUE(before.Unchanged(reg));
  german.Alphabet = "de";
  EXPECT_FALSE(before.Unchanged(reg));
  // Puts the content back, so that the next check fails only because another language stands in
  // the pair.
  german.Alphabet = std::string(kDefaultAlphabet);
  reg.Language2 = &french;
  EXPECT_FALSE(before.Unchanged(reg));
  reg.Language2 = nullptr;
  EXPECT_FALSE(before.Unchanged(reg));

  // Read again from the files, the pair is found by its names while both are there.
  for (Language* lang : {&english, &german}) ASSERT_TRUE(reg.WriteLanguageFile(*lang));
  // The pair points into the list that loading is about to replace, so it is cleared first.
  // Restore then has only the names to go by.
  reg.ClearPair();
  reg.LoadLanguages();
  before.Restore(reg);
  ASSERT_TRUE(reg.HasPair());
  EXPECT_EQ(reg.Language1->Name, "English");
  EXPECT_EQ(reg.Language2->Name, "German");
  EXPECT_TRUE(before.Unchanged(reg));
  // With German's file gone, one name no longer finds its language, and Restore must not produce a
  // full pair.
  fs::remove(home / "langs/German.dat");
  reg.ClearPair();
  reg.LoadLanguages();
  before.Restore(reg);
  EXPECT_FALSE(reg.HasPair());
}

TEST_F(LanguageEditsTest, ErasingRemovesThePairDataFoldersAndFileAndUnsetsOnlyItsSideOfThePair) {
  ASSERT_TRUE(reg.WriteLanguageFile(german));
  ASSERT_TRUE(reg.WriteLanguageFile(english));
  File("data/English/German/words.dat");
  File("data/German/English/German_English.cfg");
  File("data/German/English/lwtest.lst");
  File("data/French/German/verbs.dat");
  File("data/English/French/kept.dat");

  // The files above lie in folders of both orders, English/German and German/English, and in a
  // pair with French, which isn't part of the current pair. All of these must go, while
  // English/French has no part in German and stays.
  const LanguageErasure erased = EraseLanguage(reg, german);
  EXPECT_TRUE(erased.FilesDeleted);
  EXPECT_TRUE(erased.FoldersRemoved);
  EXPECT_FALSE(fs::exists(home / "data/German"));
  EXPECT_FALSE(fs::exists(home / "data/English/German"));
  EXPECT_FALSE(fs::exists(home / "data/French/German"));
  EXPECT_FALSE(fs::exists(home / "langs/German.dat"));
  EXPECT_TRUE(fs::exists(home / "langs/English.dat"));
  EXPECT_TRUE(fs::exists(home / "data/English/French/kept.dat"));
  EXPECT_EQ(reg.Count(), 2u);
  EXPECT_EQ(reg.FindLanguage("german"), -1);
  EXPECT_EQ(reg.Language1, &english);
  // Only the erased side is unset. The other pointer stays valid, but there is no full pair any
  // more.
  EXPECT_EQ(reg.Language2, nullptr);
}

TEST_F(LanguageEditsTest, ErasingReportsEachFailedStepAndStillRemovesTheLanguage) {
  // A saved entry list is no file of the pair and keeps its folder; so is a folder named like a table, which
  // is no table.
  File("data/English/German/saved.lst");
  File("data/German/French/stuck.dat/inside");
  File("data/German/French/words.dat");

  const LanguageErasure erased = EraseLanguage(reg, german);
  // No deletion of a file failed, so this is true even though two folders remain. The leftovers
  // show only in FoldersRemoved.
  EXPECT_TRUE(erased.FilesDeleted);
  EXPECT_TRUE(fs::exists(home / "data/German/French/stuck.dat/inside"));
  EXPECT_FALSE(erased.FoldersRemoved);
  EXPECT_FALSE(fs::exists(home / "data/German/French/words.dat"));
  EXPECT_TRUE(fs::exists(home / "data/English/German/saved.lst"));
  // What remains on disk doesn't keep the language in the registry: two of three are left.
  EXPECT_EQ(reg.Count(), 2u);
  EXPECT_FALSE(reg.HasPair());

  // The folder that could be emptied goes, while the one that holds the stuck table stays.
  File("data/French/English/words.dat");
  File("data/English/French/stuck.dat/inside");
  const LanguageErasure second = EraseLanguage(reg, french);
  EXPECT_TRUE(second.FilesDeleted);
  EXPECT_FALSE(second.FoldersRemoved);
  EXPECT_FALSE(fs::exists(home / "data/French/English"));
}

TEST_F(LanguageEditsTest, ErasingTakesTheGivenLanguageNotTheFirstOfItsName) {
  // A lookup by name would find the first language, at index 0, and erase the wrong one. The
  // object passed in decides, so the pair and its pointers stay untouched.
  Language& twin = Add("english");
  EraseLanguage(reg, twin);
  EXPECT_EQ(reg.IndexOf(&english), 0);
  EXPECT_EQ(reg.Count(), 3u);
  EXPECT_EQ(reg.Language1, &english);
  EXPECT_EQ(reg.Language2, &german);
}

TEST_F(LanguageEditsTest, WritesExactlyTheChangedLanguagesAndKeepsTheFailedOnesMarked) {
  english.Changed = true;
  french.Changed = true;
  // A folder where the file belongs can't be replaced by the file.
  File("langs/French.dat/inside");

  const std::vector<fs::path> failed = WriteChangedLanguages(reg);
  EXPECT_EQ(failed, std::vector<fs::path>{home / "langs/French.dat"});
  EXPECT_TRUE(fs::exists(home / "langs/English.dat"));
  // German was never marked as changed, so no file is made for it.
  EXPECT_FALSE(fs::exists(home / "langs/German.dat"));
  EXPECT_FALSE(english.Changed);
  // The mark stays after a failure, so a later call tries this language again. English lost its
  // mark because its file was written.
  EXPECT_TRUE(french.Changed);

  reg.LoadLanguages();
  ASSERT_GE(reg.FindLanguage("english"), 0);
  EXPECT_EQ(reg.FindLanguage("german"), -1);
}

}  // namespace
}  // namespace nalo
