// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "core/interface/InterfaceTexts.h"

namespace nalo {
namespace {

using test::TempFolder;
using test::WriteBytes;
using Lines = std::vector<std::string>;

// Checks the texts of the user interface, which are the lines of a file in lang/, looked up by
// their number from 0. The first half covers splitting, loading and character sets, the second the
// help pages and the menus of languages. The last part compares the shipped files and their README
// with the numbers the program looks up. Tests that load files build a program folder of their
// own, in which a text's content often tells its number.
std::string NumberedLines(int count, const char* lineBreak) {
  std::string text;
  // The break goes in front of each line but the first, so the result ends without one.
  for (int i = 0; i < count; ++i) text += (i ? lineBreak : "") + std::string("text ") + std::to_string(i);
  return text;
}

TEST(InterfaceTexts, SplitsLinesAtEveryKindOfBreak) {
  // A final break ends the last text and doesn't start another, so "a\r\n" is one text. A CR
  // followed by LF is one break, hence "a\r\r\nb" has a single empty text in the middle. A NUL
  // ends everything: what stands before it in its line is kept, but nothing is added if the line
  // is still empty.
  const struct {
    std::string Bytes;
    Lines Texts;
  } cases[] = {
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"", {}},
      {" blank at both ends \n", {" blank at both ends "}},
      {std::string("ab\0cd\nnext\n", 11), {"ab"}},
      {std::string("\0abc", 4), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitInterfaceTexts(c.Bytes), c.Texts) << test::ToHex(c.Bytes);
}

TEST(InterfaceTexts, MissingTextsAnswerTheirMarker) {
  // The marker shows the number in hexadecimal with at least four digits: 300 is 012C. Larger
  // numbers take more digits, and -1 appears as its unsigned 32-bit value.
  EXPECT_EQ(MissingTextMarker(300), "[error:ML012C]");
  EXPECT_EQ(MissingTextMarker(-1), "[error:MLFFFFFFFF]");
  EXPECT_EQ(MissingTextMarker(0x12345), "[error:ML12345]");

  TempFolder home;
  // 258 lines are the texts 0 to 257, so 257 is the last one found and 258, hexadecimal 102, the
  // first one missing.
  WriteBytes(home / "lang/en.txt", NumberedLines(258, "\r\n"));
  InterfaceTexts ml(home.Path());
  // Before anything is loaded, each lookup ends at the marker.
  EXPECT_EQ(ml.Text(TextId::Help), "[error:ML0005]");
  EXPECT_FALSE(ml.HasText(TextId::Help));
  ASSERT_TRUE(ml.LoadInterfaceTexts("en.txt"));
  EXPECT_EQ(ml.Text(TextId::TestSummaryWrongSaved), "text 257");
  EXPECT_TRUE(ml.HasText(TextId::TestSummaryWrongSaved));
  EXPECT_EQ(ml.Text(TextId::RefusedLanguageNameTaken), "[error:ML0102]");
  EXPECT_FALSE(ml.HasText(TextId::RefusedLanguageNameTaken));
  EXPECT_EQ(ml.Text(TextId::ErrorPrintPdfFileMissing), "[error:ML014A]");
}

TEST(InterfaceTexts, LoadsAFileWithOrWithoutFinalLineBreak) {
  TempFolder home;
  std::string lines = NumberedLines(258, "\n");
  // Six characters go and the break stays, so text 9 becomes empty and the numbers after it don't
  // shift.
  lines.replace(lines.find("text 9\n"), 6, "");
  WriteBytes(home / "lang/a.txt", lines);
  WriteBytes(home / "lang/b.txt", lines + "\n");
  for (const char* name : {"a.txt", "b.txt"}) {
    InterfaceTexts ml(home.Path());
    ASSERT_TRUE(ml.LoadInterfaceTexts(name));
    EXPECT_EQ(ml.TextTable.size(), 258u) << name;
    // An empty text that exists is answered as empty, not with the marker.
    EXPECT_EQ(ml.Text(TextId::MenuStartTest), "") << name;  // text 9
    EXPECT_EQ(ml.Text(TextId::MenuOpenTable), "text 10") << name;
    EXPECT_EQ(ml.InterfaceFile, name);
  }
}

TEST(InterfaceTexts, NulEndsTheTexts) {
  TempFolder home;
  WriteBytes(home / "lang/x.txt", std::string("t0\nt1\nt2\nt3\nt4 before\0after\nt5\n", 30));
  InterfaceTexts ml(home.Path());
  ASSERT_TRUE(ml.LoadInterfaceTexts("x.txt"));
  // Text 4 ends at the NUL, and t5 is lost although it stands on a line of its own.
  EXPECT_EQ(ml.TextTable, (Lines{"t0", "t1", "t2", "t3", "t4 before"}));
}

TEST(InterfaceTexts, AHugeFileIsReadOnlyAsFarAsTheLimit) {
  TempFolder home;
  // Every line has 15 characters and a break, 16 bytes in all. The expected count is right as long
  // as the limit is a multiple of 16; otherwise the last text would be a part of a line.
  std::string lines;
  while (lines.size() < kInterfaceFileLimit) lines += "0123456789abcde\n";
  WriteBytes(home / "lang/huge.txt", lines + "beyond\n");
  InterfaceTexts ml(home.Path());
  ASSERT_TRUE(ml.LoadInterfaceTexts("huge.txt"));
  EXPECT_EQ(ml.TextTable.size(), kInterfaceFileLimit / 16);
  EXPECT_EQ(ml.TextTable.back(), "0123456789abcde");
}

TEST(InterfaceTexts, FailedLoadsKeepOrEmptyTheTable) {
  TempFolder home;
  WriteBytes(home / "lang/en.txt", "English\nOne\n");
  WriteBytes(home / "lang/empty.txt", "");
  // This file does exist, one level above lang/, so "../secret.txt" must fail because of its name
  // and not because nothing is there.
  WriteBytes(home / "secret.txt", "Secret\n");
  InterfaceTexts ml(home.Path());
  ASSERT_TRUE(ml.LoadInterfaceTexts("en.txt"));

  // Missing files and names that would leave lang/ change nothing.
  for (const char* name : {"missing.txt", "../secret.txt", "sub/x.txt", "..", ""}) {
    EXPECT_FALSE(ml.LoadInterfaceTexts(name)) << name;
    EXPECT_EQ(ml.InterfaceFile, "en.txt") << name;
    EXPECT_EQ(ml.Text(TextId::MenuLanguages), "One") << name;
  }
  // An empty file is read: the table empties and the file becomes current, but the answer is false.
  EXPECT_FALSE(ml.LoadInterfaceTexts("empty.txt"));
  // Callers must not take a false answer as a sign that the old texts are still in place.
  EXPECT_EQ(ml.InterfaceFile, "empty.txt");
  EXPECT_TRUE(ml.TextTable.empty());
}

TEST(InterfaceTexts, ReadLanguageTitle) {
  TempFolder home;
  // Here a NUL is left out and the title goes on, unlike in the table of texts, which ends there.
  WriteBytes(home / "a.txt", std::string("Deut\0sch\r\nline 2", 16));
  // The literal is split because the "a" after \xE7 would be read as another hexadecimal digit.
  WriteBytes(home / "b.txt",
             "Fran\xE7"
             "ais");
  // A folder can carry the name of a text file; it must give an empty title, like a missing file.
  std::filesystem::create_directories(home / "folder.txt");
  EXPECT_EQ(ReadLanguageTitle(home / "a.txt"), "Deutsch");
  EXPECT_EQ(ReadLanguageTitle(home / "b.txt"),
            "Fran\xE7"
            "ais");
  EXPECT_EQ(ReadLanguageTitle(home / "missing.txt"), "");
  EXPECT_EQ(ReadLanguageTitle(home / "folder.txt"), "");
}

// A file that starts with the byte-order mark, or is UTF-8 throughout, is UTF-8: its texts are held as names are,
// Windows-1252 where they fit. Any other file is Windows-1252, byte for byte.
TEST(InterfaceTexts, AFileMayBeUtf8) {
  TempFolder home;
  const std::string russian = "\u0420\u0443\u0441\u0441\u043A\u0438\u0439\n\u0424\u0430\u0439\u043B\nM\u00FCller";
  WriteBytes(home / "lang/ru.txt", "\xEF\xBB\xBF" + russian);
  // The same text without the mark must be recognized by its bytes alone.
  WriteBytes(home / "lang/plain.txt", russian);
  // The single byte FC followed by a letter isn't valid UTF-8, so this file is taken as
  // Windows-1252.
  WriteBytes(home / "lang/de.txt", "Deutsch\nDatei\nM\xFCller");
  const struct {
    const char* File;
    const char* Title;
    const char* Text1;
    // The umlaut fits into Windows-1252, so "Müller" is held the same way whichever file it came
    // from. The Cyrillic texts don't fit and stay UTF-8.
    const char* Text2;
  } cases[] = {
      {"ru.txt", "\u0420\u0443\u0441\u0441\u043A\u0438\u0439", "\u0424\u0430\u0439\u043B", "M\xFCller"},
      {"plain.txt", "\u0420\u0443\u0441\u0441\u043A\u0438\u0439", "\u0424\u0430\u0439\u043B", "M\xFCller"},
      {"de.txt", "Deutsch", "Datei", "M\xFCller"},
  };
  for (const auto& c : cases) {
    InterfaceTexts ml(home.Path());
    ASSERT_TRUE(ml.LoadInterfaceTexts(c.File));
    EXPECT_EQ(ml.Text(TextId::MenuLanguages), c.Text1) << c.File;
    EXPECT_EQ(ml.Text(TextId::MenuTable), c.Text2) << c.File;
    EXPECT_EQ(ReadLanguageTitle(home / "lang" / c.File), c.Title) << c.File;
  }
}

TEST(InterfaceTexts, DocumentationAndHelpPages) {
  TempFolder home;
  WriteBytes(home / "doc_en/index.htm", "<html>");
  WriteBytes(home / "doc_en/dfind.htm", "<html>");
  WriteBytes(home / "secret.htm", "<html>");
  // The folder alone isn't enough: without an index.htm it doesn't count as documentation.
  std::filesystem::create_directories(home / "doc_fr");
  InterfaceTexts ml(home.Path());
  EXPECT_TRUE(ml.HasDocumentation("en"));
  EXPECT_TRUE(ml.HasDocumentation("EN"));
  EXPECT_FALSE(ml.HasDocumentation("fr"));
  EXPECT_FALSE(ml.HasDocumentation("../doc_en"));
  // The folder name is made from the file name in lower case, less its last extension, so
  // "my.lang.txt" keeps the first dot.
  EXPECT_EQ(DocFolderFor("EN.TXT"), "doc_en");
  EXPECT_EQ(DocFolderFor("my.lang.txt"), "doc_my.lang");

  // NoDocumentation stands for a folder that is unset or isn't a plain name. If the folder name is
  // acceptable but the page isn't there, or its name would lead out of the folder, the answer is
  // Missing.
  const struct {
    const char* DocFolder;
    const char* Page;
    HelpPageStatus Status;
  } cases[] = {
      {"", "dfind", HelpPageStatus::NoDocumentation},           {"doc_en", "dfind", HelpPageStatus::Found},
      {"doc_en", "dmissing", HelpPageStatus::Missing},          {"doc_fr", "dfind", HelpPageStatus::Missing},
      {"doc_en", "../../secret", HelpPageStatus::Missing},      {"..", "secret", HelpPageStatus::NoDocumentation},
      {"doc_en/..", "secret", HelpPageStatus::NoDocumentation},
  };
  for (const auto& c : cases) {
    ml.DocFolder = c.DocFolder;
    const HelpPageLookup lookup = ml.FindHelpPage(c.Page);
    EXPECT_EQ(lookup.Status, c.Status) << c.DocFolder << " " << c.Page;
    // A missing page still comes with the path that was looked for.
    if (c.Status != HelpPageStatus::NoDocumentation) {
      EXPECT_EQ(lookup.Path, home.Path() / c.DocFolder / (std::string(c.Page) + ".htm"));
    }
  }
}

// A program folder without interface files of its own (read-only, or never prepared) uses the installation's;
// one that has its own keeps them.
TEST(InterfaceTexts, AProgramFolderWithoutItsOwnInterfaceFilesUsesTheInstallations) {
  TempFolder home, installed;
  WriteBytes(installed / "lang/en.txt", "English\ninstalled\n");
  WriteBytes(installed / "doc_en/index.htm", "<html>");
  // The second argument is the installation folder, which is asked where the program folder has
  // nothing.
  InterfaceTexts ml(home.Path(), installed.Path());
  ASSERT_TRUE(ml.LoadInterfaceTexts("en.txt"));
  EXPECT_EQ(ml.Text(TextId::MenuLanguages), "installed");
  EXPECT_EQ(ml.LangFolder(), installed / "lang");
  EXPECT_TRUE(ml.HasDocumentation("en"));
  ml.DocFolder = "doc_en";
  EXPECT_EQ(ml.FindHelpPage("index").Path, installed / "doc_en/index.htm");
  EXPECT_EQ(ml.PlanLanguageMenus().Interface.Levels[0].size(), 1u);

  WriteBytes(home / "lang/en.txt", "English\nown\n");
  // The choice between the two folders is made again at each load, so the new file is found
  // without a new object.
  ASSERT_TRUE(ml.LoadInterfaceTexts("en.txt"));
  EXPECT_EQ(ml.Text(TextId::MenuLanguages), "own");
  // Texts and documentation are chosen separately: the program folder now has its own texts but
  // still no documentation.
  EXPECT_EQ(ml.FindHelpPage("index").Path, installed / "doc_en/index.htm");
  // Without an installation folder nothing is looked up elsewhere.
  TempFolder bare;
  EXPECT_FALSE(InterfaceTexts(bare.Path()).LoadInterfaceTexts("en.txt"));
}

TEST(InterfaceTexts, SwitchingTheLanguageTakesItsDocumentation) {
  TempFolder home;
  WriteBytes(home / "lang/en.txt", "English\n");
  WriteBytes(home / "lang/de.txt", "Deutsch\n");
  WriteBytes(home / "doc_de/index.htm", "<html>");
  InterfaceTexts ml(home.Path());
  // A folder that doesn't exist, so the next check can tell an untouched value from a new one.
  // English has no documentation here, and the setting therefore stays.
  ml.DocFolder = "doc_xx";
  ASSERT_TRUE(ml.SwitchInterfaceLanguage("en.txt"));
  EXPECT_EQ(ml.DocFolder, "doc_xx");
  ASSERT_TRUE(ml.SwitchInterfaceLanguage("de.txt"));
  EXPECT_EQ(ml.DocFolder, "doc_de");
  // A failed switch leaves file and texts as they were.
  EXPECT_FALSE(ml.SwitchInterfaceLanguage("missing.txt"));
  EXPECT_EQ(ml.InterfaceFile, "de.txt");
  EXPECT_EQ(ml.TextTable.front(), "Deutsch");
}

TEST(InterfaceTexts, LanguageMenusHoldSixteenItemsPerLevel) {
  TempFolder home;
  // One file more than a level holds, so the last one has to go to a second level.
  for (int i = 0; i < 17; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "l%02d.txt", i);
    WriteBytes(home / "lang" / name, "Language " + std::to_string(i) + "\nNext\n");
  }
  WriteBytes(home / "doc_l03/index.htm", "<html>");
  InterfaceTexts ml(home.Path());
  ASSERT_TRUE(ml.LoadInterfaceTexts("l00.txt"));
  // Text 31 is the caption of the entry that leads to the next level. The loaded file has only two
  // texts, so the table is filled up to that number.
  ml.TextTable.resize(32, "More languages");
  const LanguageMenuPlan plan = ml.PlanLanguageMenus();
  EXPECT_EQ(plan.MoreCaption, "More languages");
  ASSERT_EQ(plan.Interface.Levels.size(), 2u);
  EXPECT_EQ(plan.Interface.Levels[0].size(), 16u);
  // The order is that of the file names. Sorted by title, "Language 16" would come before
  // "Language 2" and not be the last.
  EXPECT_EQ(plan.Interface.Levels[1], (std::vector<LanguageMenuItem>{{"Language 16", "l16.txt", false}}));
  EXPECT_EQ(plan.Interface.Levels[0][0], (LanguageMenuItem{"Language 0", "l00.txt", true}));
  ASSERT_EQ(plan.Documentation.Levels.size(), 1u);
  // Only languages with documentation are listed here. The title comes from the interface file
  // that belongs to the folder.
  EXPECT_EQ(plan.Documentation.Levels[0], (std::vector<LanguageMenuItem>{{"Language 3", "doc_l03", false}}));
}

TEST(InterfaceTexts, LanguageMenusSortWithoutCaseAndCheckWithoutCase) {
  TempFolder home;
  WriteBytes(home / "lang/b.txt", "Bravo\n");
  WriteBytes(home / "lang/EN.TXT", "English\n");
  WriteBytes(home / "lang/a.txt", "Alpha\n");
  WriteBytes(home / "lang/notes.md", "not a language\n");
  WriteBytes(home / "doc_en/index.htm", "<html>");
  WriteBytes(home / "doc_a/index.htm", "<html>");
  InterfaceTexts ml(home.Path());
  // Set without loading anything, so the table stays empty and the caption below is the marker of
  // text 31, hexadecimal 1F. The case differs from that of the file on disk, yet its entry must be
  // checked.
  ml.InterfaceFile = "en.txt";
  ml.DocFolder = "DOC_EN";
  const LanguageMenuPlan plan = ml.PlanLanguageMenus();
  EXPECT_EQ(plan.MoreCaption, "[error:ML001F]");
  EXPECT_EQ(plan.Interface.Levels[0],
            (std::vector<LanguageMenuItem>{
                {"Alpha", "a.txt", false}, {"Bravo", "b.txt", false}, {"English", "EN.TXT", true}}));
  EXPECT_EQ(plan.Documentation.Levels[0],
            (std::vector<LanguageMenuItem>{{"Alpha", "doc_a", false}, {"English", "doc_en", true}}));
}

// The role table of share/lang/README.md against the names of the texts: a row "| N | role |" for every named
// number, and a name for every number whose role isn't "not used". Text 0, the language's own name, is read from
// the file's first line and never looked up by number.
TEST(InterfaceTexts, EveryNamedTextHasARoleAndEveryRoleAName) {
  const std::string readme = test::ReadBytes(std::filesystem::path(NALO_TEST_DATA) / "../../share/lang/README.md");
  std::vector<int> withRole;
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);) {
    int n = -1;
    // The format below reads at most 31 characters, which leaves room for the closing NUL.
    char role[32] = {};
    // Lines that aren't rows of the table, such as its heading, don't give both fields and are
    // skipped, as is text 0.
    if (std::sscanf(line.c_str(), "| %d | %31[^|]", &n, role) != 2 || n == 0) continue;
    std::string start(role);
    // The parameter is an unsigned char because tolower isn't defined for negative values, which
    // bytes above 7F can be as plain char.
    std::transform(start.begin(), start.end(), start.begin(), [](unsigned char c) { return std::tolower(c); });
    if (start.rfind("not used", 0) != 0) withRole.push_back(n);
  }
  // set_difference needs both ranges in ascending order. The README's rows are sorted here; the
  // list of used numbers has to come sorted already.
  std::sort(withRole.begin(), withRole.end());
  const std::span<const int> named = UsedInterfaceTexts();
  std::vector<int> roleWithoutName, nameWithoutRole;
  std::set_difference(withRole.begin(), withRole.end(), named.begin(), named.end(),
                      std::back_inserter(roleWithoutName));
  std::set_difference(named.begin(), named.end(), withRole.begin(), withRole.end(),
                      std::back_inserter(nameWithoutRole));
  EXPECT_THAT(roleWithoutName, testing::IsEmpty()) << "texts with a role in the README but no TextId";
  EXPECT_THAT(nameWithoutRole, testing::IsEmpty()) << "TextIds without a role in the README";
  EXPECT_GT(withRole.size(), 300u);  // the table was found and read
}

// The shipped interface-language files against the program's own list of the numbers it looks up.
class ShippedLanguageFile : public testing::TestWithParam<const char*> {};

TEST_P(ShippedLanguageFile, HasATextForEveryNumberThatTheProgramUses) {
  const std::string bytes = test::ReadBytes(std::filesystem::path(NALO_TEST_DATA) / "../../share/lang" / GetParam());
  const Lines texts = SplitInterfaceTexts(bytes);
  // The list ascends, so its last number is the highest.
  const int highest = UsedInterfaceTexts().back();
  // Fatal, because the loop below indexes the texts up to that number. A file with too many lines
  // fails as well.
  ASSERT_EQ(static_cast<int>(texts.size()), highest + 1);
  EXPECT_FALSE(texts[0].empty());
  for (int n = 1; n <= highest; ++n) {
    const std::string& text = texts[static_cast<std::size_t>(n)];
    // A number the program doesn't use must still have its line, or all later texts would move,
    // but the line has to be empty.
    if (!IsInterfaceTextUsed(n)) {
      EXPECT_EQ(text, "") << "unused text " << n;
    } else if (!MayInterfaceTextBeEmpty(n)) {
      EXPECT_NE(text, "") << "text " << n;
    }
    EXPECT_EQ(text.find('&'), std::string::npos) << "accelerator mark in text " << n;
    EXPECT_FALSE(!text.empty() && text.front() == ' ') << "blank at the start of text " << n;
    // Text 37 is the exception that must end with a blank, as checked after the loop.
    EXPECT_FALSE(!text.empty() && text.back() == ' ' && n != 37) << "blank at the end of text " << n;
  }
  EXPECT_EQ(texts[37].back(), ' ');
  // Text 131 lists each accelerator character once, letters and digits only.
  const std::string& keys = texts[131];
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // find gives the first place of a character, so a repeated one is found at a smaller index
    // than its own.
    EXPECT_EQ(keys.find(keys[i]), i) << "twice in text 131: " << keys[i];
    // The file is Windows-1252, whose accented letters start at C0; isalnum doesn't know them in
    // the default locale.
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(keys[i])) || static_cast<unsigned char>(keys[i]) >= 0xC0);
  }
  EXPECT_NE(keys.find("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
  EXPECT_NE(keys.find("0123456789"), std::string::npos);
}

// Braces keep a word out of the sort order only: answers must still hold it. The texts about omit expressions
// say so, and never that answers may leave such words out.
TEST_P(ShippedLanguageFile, OmitExpressionsAreDescribedAsKeptOutOfTheSortOrder) {
  const std::string bytes = test::ReadBytes(std::filesystem::path(NALO_TEST_DATA) / "../../share/lang" / GetParam());
  const Lines texts = SplitInterfaceTexts(bytes);
  // Texts 56 and 63 are indexed below, so the file must reach at least that far.
  ASSERT_GT(texts.size(), 63u);
  // The check looks for a word stem, which the German file spells differently from the English
  // one.
  const std::string sorting = std::string(GetParam()) == "de.txt" ? "Sortier" : "sort";
  for (const int n : {56, 63}) EXPECT_NE(texts[static_cast<std::size_t>(n)].find(sorting), std::string::npos) << n;
}

// Each of the tests above that take a parameter runs once per file.
INSTANTIATE_TEST_SUITE_P(Files, ShippedLanguageFile, testing::Values("en.txt", "de.txt"));

TEST(InterfaceTexts, GermanFileIsWindows1252) {
  const std::string bytes = test::ReadBytes(std::filesystem::path(NALO_TEST_DATA) / "../../share/lang/de.txt");
  const Lines texts = SplitInterfaceTexts(bytes);
  ASSERT_GT(texts.size(), 131u);
  // The literal is split so that the "e" isn't taken as a further digit of \xDF.
  EXPECT_EQ(texts[11],
            "Schlie\xDF"
            "en");
  for (const char umlaut : std::string("\xC4\xD6\xDC\xE4\xF6\xFC\xDF"))
    EXPECT_NE(texts[131].find(umlaut), std::string::npos);
}

}  // namespace
}  // namespace nalo

namespace nalo {
namespace {

TEST(InterfaceTexts, FindInterfaceFileTakesTheListedNameOrFallsBackToEnglish) {
  test::TempFolder lang;
  test::WriteBytes(lang / "de.txt", "Deutsch");
  // A folder named like an interface file must not be taken for one, so "fr.txt" falls back to
  // English.
  std::filesystem::create_directories(lang / "fr.txt");
  const struct {
    const char* wanted;
    const char* found;
  } cases[] = {{"DE.TXT", "de.txt"}, {"de.txt", "de.txt"},    {"fr.txt", "en.txt"},
               {"nl.txt", "en.txt"}, {"../de.txt", "en.txt"}, {"*.txt", "en.txt"}};
  // The answer has the spelling found on disk, "de.txt" for "DE.TXT". The fallback "en.txt" is
  // given even though this folder doesn't contain it, so loading it may still fail. A "*" is no
  // pattern, and a name with a path isn't looked up.
  for (const auto& c : cases) EXPECT_EQ(FindInterfaceFile(lang.Path(), c.wanted), c.found) << c.wanted;
}

}  // namespace
}  // namespace nalo
