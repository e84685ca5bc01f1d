// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/LanguageConversion.h"

#include <gtest/gtest.h>

#include <map>

#include "PairFixture.h"
#include "core/io/SafeFile.h"

namespace nalo {
namespace {

namespace fs = std::filesystem;
using test::MakeEntry;

// A Greek language of Windows-1253 with tables in two pairs: (Greek, English), and (German, Greek), which stores
// Greek on its second side.
class LanguageConversionTest : public test::PairFixture {
 protected:
  // The language gets its character set before anything is written, the tables follow the language
  // file, and the bytes of all three files are recorded last, as the state that a failed
  // conversion has to leave.
  LanguageConversionTest() : greek(Add("Greek")) {
    greek.Charset = 161;
    greek.Alphabet = "\xC1\xE1\xC2\xE2";  // Αα Ββ
    greek.EqualChars = {"\xE1\xDC"};      // α ά
    EXPECT_TRUE(state.Languages.WriteLanguageFile(greek));
    Entry house = MakeEntry(1, {"\xF3\xF0\xDF\xF4\xE9"}, {"house"});  // σπίτι
    house.SetLines(EntryField::Description1, {"\xF4\xEF \xF3\xF0\xDF\xF4\xE9"});
    withEnglish = WriteTableIn(greek, english, "words.dat", {house, MakeEntry(2, {"\xEF\xE4\xFC\xF2"}, {"street"})});
    // Greek is the second language here, so its texts are in Expressions2. A conversion that
    // looked at side 1 alone would miss them.
    withGerman = WriteTableIn(german, greek, "Wörter.dat", {MakeEntry(3, {"Haus"}, {"\xF3\xF0\xDF\xF4\xE9"})});
    for (const fs::path& file : Files()) before[file] = test::ReadBytes(file);
  }

  // Serves both the recording in the constructor and the later comparison, so the same three files
  // are covered each time.
  std::vector<fs::path> Files() const { return {state.Languages.LanguageFilePath(greek), withEnglish, withGerman}; }

  // The entries of a table of the pair (a, b), a's lists on side 1.
  Entries Read(Language& a, Language& b, const fs::path& path) {
    // A separate registry carries the pair for this one read, so the pair in state.Languages stays
    // as the test set it.
    LanguageRegistry pair{home.Path()};
    pair.Language1 = &a;
    pair.Language2 = &b;
    Entries entries;
    EXPECT_TRUE(ReadTable(pair, path, entries).ok) << path;
    return entries;
  }

  Language& greek;
  fs::path withEnglish, withGerman;
  // The bytes of each file before any conversion, by path.
  std::map<fs::path, std::string> before;
};

TEST_F(LanguageConversionTest, EveryTextOfTheLanguageInEveryPairBecomesUtf8) {
  // Tables are found whichever side Greek stands on, and the comparison fixes their order too.
  EXPECT_EQ(TablesToConvert(state.Languages, greek), (std::vector<fs::path>{withEnglish, withGerman}));
  const UnicodeConversion done = ConvertLanguageToUnicode(state.Languages, greek, state.Writers);
  ASSERT_EQ(done.Status, UnicodeConversion::Result::Converted) << done.FailedFile;
  // Counts tables alone: the language file is rewritten as well but isn't included.
  EXPECT_EQ(done.TablesRewritten, 2u);
  EXPECT_TRUE(greek.IsUnicode());
  EXPECT_EQ(greek.Alphabet, "\u0391\u03B1\u0392\u03B2");

  const Entries english1 = Read(greek, english, withEnglish);
  ASSERT_EQ(english1.size(), 2u);
  // Each Greek letter was one byte in Windows-1253 and is two in UTF-8, so this word grows from
  // five bytes to ten.
  EXPECT_EQ(english1[0].Expressions1()[0], "\u03C3\u03C0\u03AF\u03C4\u03B9");
  EXPECT_EQ(english1[0].Description1()[0], "\u03C4\u03BF \u03C3\u03C0\u03AF\u03C4\u03B9");
  // The other language of the pair isn't converted, so its text must stay the same.
  EXPECT_EQ(english1[0].Expressions2()[0], "house");
  EXPECT_EQ(english1[1].Expressions1()[0], "\u03BF\u03B4\u03CC\u03C2");
  const Entries german1 = Read(german, greek, withGerman);
  ASSERT_EQ(german1.size(), 1u);
  EXPECT_EQ(german1[0].Expressions1()[0], "Haus");
  EXPECT_EQ(german1[0].Expressions2()[0], "\u03C3\u03C0\u03AF\u03C4\u03B9");
  // The table keeps the order of languages that it stores, and the registry reads the converted language.
  EXPECT_EQ(Read(greek, german, withGerman)[0].Expressions1()[0], "\u03C3\u03C0\u03AF\u03C4\u03B9");
  // Loading replaces the languages in the registry, so the converted one is looked up again by its
  // lower-case name and not through the greek reference.
  state.Languages.LoadLanguages();
  const int index = state.Languages.FindLanguage("greek");
  ASSERT_GE(index, 0);
  EXPECT_TRUE(state.Languages.At(static_cast<std::size_t>(index)).IsUnicode());
  EXPECT_EQ(state.Languages.At(static_cast<std::size_t>(index)).EqualChars, TextList{"\u03B1\u03AC"});
  // Nothing is left behind but the files themselves.
  for (const fs::path& folder : {Folder(greek, english), Folder(german, greek), home / "langs"})
    for (const auto& item : fs::directory_iterator(folder)) EXPECT_FALSE(IsWriterTempName(item.path().filename()));
}

TEST_F(LanguageConversionTest, AFileThatCantBeWrittenLeavesEveryFileAsItWas) {
  // The read bits stay set, so the table can still be read and the failure comes at writing. That
  // is why NotWritten is expected and not TableNotRead.
  fs::permissions(withGerman, fs::perms::owner_read | fs::perms::group_read);
  const UnicodeConversion failed = ConvertLanguageToUnicode(state.Languages, greek, state.Writers);
  EXPECT_EQ(failed.Status, UnicodeConversion::Result::NotWritten);
  EXPECT_EQ(failed.FailedFile, withGerman);
  // The language in memory has to agree with the files. Were it Unicode now, the Windows-1253
  // bytes still on disk would be taken for UTF-8.
  EXPECT_FALSE(greek.IsUnicode());
  // This includes the English table, which comes before the failing one in the list of tables.
  for (const fs::path& file : Files()) EXPECT_EQ(test::ReadBytes(file), before[file]) << file;
  for (const fs::path& folder : {Folder(greek, english), Folder(german, greek), home / "langs"})
    for (const auto& item : fs::directory_iterator(folder)) EXPECT_FALSE(IsWriterTempName(item.path().filename()));

  // A table that can't be read stops the conversion before anything is written.
  fs::permissions(withGerman, fs::perms::owner_all);
  // Without its last three bytes the table ends too early to be read whole.
  test::WriteBytes(withEnglish, before[withEnglish].substr(0, before[withEnglish].size() - 3));
  const UnicodeConversion unread = ConvertLanguageToUnicode(state.Languages, greek, state.Writers);
  EXPECT_EQ(unread.Status, UnicodeConversion::Result::TableNotRead);
  EXPECT_EQ(unread.FailedFile, withEnglish);
  // The German table is writable again by now, so its unchanged bytes show that nothing was
  // converted ahead of the failed read.
  EXPECT_EQ(test::ReadBytes(withGerman), before[withGerman]);
}

}  // namespace
}  // namespace nalo
