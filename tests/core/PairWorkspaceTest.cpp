// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/LanguageRegistry.h"
#include "core/data/PairWorkspace.h"
#include "core/data/TableFile.h"

#include <gtest/gtest.h>

#include "PairFixture.h"
#include "core/data/EntryListFile.h"

namespace nalo {
namespace {
namespace fs = std::filesystem;
namespace sk = source_kind;
using test::ReadBytes;
using test::ToHex;
using test::WriteBytes;

// Checks how the workspace of a language pair, with its column widths, search options, named file
// lists and two profiles, goes to a configuration file and back. Most tests set fields on ws,
// write a file, overwrite the fields and load, so that the values checked must come from the file.
// One file serves both orders of a pair: ws.Swapped records that it was stored the other way
// round, and values that depend on a language are exchanged on the way in and out. LoadWorkspace
// and SaveWorkspace act on the pair currently set in state.Languages.
class PairWorkspaceTest : public test::PairFixture {
 protected:
  // A reference, so a load made through state by other code, as by ReadTable in the last test,
  // shows here at once.
  PairWorkspace& ws = state.Workspace;

  std::string ConfigBytes() {
    StringSink sink;
    EXPECT_TRUE(ws.WriteConfig(sink));
    return sink.Bytes;
  }
  // The bytes of a configuration file of an old version: the version and the named file lists.
  static std::string OldConfig(std::int32_t version, const TextList& fileLists) {
    // The stream stops right after the file lists. Given version 13, its size also marks where the
    // lists end in a full file.
    StringSink sink;
    WriteVarInt(sink, version);
    WriteTextList(sink, fileLists, kFileListKey);
    return sink.Bytes;
  }
};

TEST_F(PairWorkspaceTest, WritesTheFieldsOfTheFormatInOrder) {
  ws.TestProfile.EntrySource.SetAllFiles();
  ws.ShowProfile.EntrySource.SetSelectedFiles("");
  ws.FindDescriptions = true;
  ws.FindInLanguage = 2;
  // Compared byte by byte, because a field moved in both the writer and the reader would still
  // survive a save and a load.
  EXPECT_EQ(ToHex(ConfigBytes()),
            "0D 00 81 48 81 48 "
            "01 03 33 02 04 05 "
            "01 00 00 11 02 89 30 83 74 "
            "01 03 01 00 01 02");
}

TEST_F(PairWorkspaceTest, TheFileKeepsItsOrderWhenThePairIsOpenedTheOtherWay) {
  ASSERT_TRUE(ws.LoadWorkspace());
  EXPECT_FALSE(ws.Swapped);
  ws.TestProfile.EntrySource.SetAllFiles();
  ws.ShowProfile.EntrySource.SetAllFiles();
  ws.ColumnWidth1 = 111;  // English
  ws.ColumnWidth2 = 222;  // German
  // These values tell the two languages apart, so a swap must change them: FindInLanguage 1
  // becomes 2, AskFor and FirstLanguage 0 become 1, and OneExpression1 moves to OneExpression2.
  ws.FindInLanguage = 1;
  ws.TestProfile.AskFor = 0;
  ws.ShowProfile.OneExpression1 = true;
  ws.ShowProfile.FirstLanguage = 0;
  ASSERT_TRUE(ws.SaveWorkspace());
  const fs::path path = home / "data/German/English/German_English.cfg";
  ASSERT_TRUE(fs::exists(path));
  const std::string stored = ReadBytes(path);

  SetPair(german, english);
  // The reversed pair resolves to the file that already exists, which keeps both orders on one
  // file.
  EXPECT_EQ(CfgPath(state.Languages, german, english), path);
  ws.ColumnWidth1 = ws.ColumnWidth2 = 0;
  ASSERT_TRUE(ws.LoadWorkspace());
  EXPECT_TRUE(ws.Swapped);
  EXPECT_TRUE(ws.TestProfile.Swapped && ws.ShowProfile.Swapped);
  EXPECT_EQ(ws.ColumnWidth1, 222);
  EXPECT_EQ(ws.ColumnWidth2, 111);
  EXPECT_EQ(ws.FindInLanguage, 2);
  EXPECT_EQ(ws.TestProfile.AskFor, 1);
  EXPECT_FALSE(ws.ShowProfile.OneExpression1);
  EXPECT_TRUE(ws.ShowProfile.OneExpression2);
  EXPECT_EQ(ws.ShowProfile.FirstLanguage, 1);

  ASSERT_TRUE(ws.SaveWorkspace());
  // A save in the swapped state exchanges the values back: 222, now in ColumnWidth1, is stored as
  // the second width again, so the bytes equal those of the first save.
  EXPECT_EQ(ReadBytes(path), stored);
  // Five entries fit four folders, each language with the other inside it, and the one
  // configuration file. A file for the second order would make six.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(home / "data"), {}), 5);  // no second file
}

TEST_F(PairWorkspaceTest, OldVersionsReadAsFarAsTheyGo) {
  const fs::path path = home / "data/German/English/German_English.cfg";
  for (const std::int32_t version : {1, 5}) {
    // Values the old file does not hold. They must come through the load untouched, so they are
    // set again for each version.
    ws.ColumnWidth1 = 300;
    ws.FindComplete = true;
    ws.TestProfile.EntrySource.SetSelectedFiles("x.dat");
    ws.ShowProfile.EntrySource.SetSelectedFiles("x.dat");
    WriteBytes(path, OldConfig(version, {"Verbs=a.dat", "Nouns=b.dat"}));
    ASSERT_TRUE(ws.LoadWorkspace()) << version;
    EXPECT_EQ(ws.FileLists, (TextList{"Verbs=a.dat", "Nouns=b.dat"}));
    EXPECT_EQ(ws.ColumnWidth1, 300);
    EXPECT_TRUE(ws.FindComplete);
    // Loading version 1 sets both profiles to all files, while version 5 leaves the selection made
    // above.
    const std::uint8_t kind = version == 1 ? sk::kAllFiles : sk::kSelectedFiles;
    EXPECT_EQ(ws.TestProfile.EntrySource.Kind, kind) << version;
    EXPECT_EQ(ws.ShowProfile.EntrySource.Kind, kind) << version;
  }
  // A file that ends after its version keeps the named file lists.
  WriteBytes(path, OldConfig(1, {}).substr(0, 1));
  // The version takes one byte, so nothing follows it. For version 1 the load still answers true;
  // the same cut in a version 13 file answers false in the next test.
  ASSERT_TRUE(ws.LoadWorkspace());
  EXPECT_EQ(ws.FileLists.size(), 2u);
}

TEST_F(PairWorkspaceTest, ADamagedFileKeepsWhatWasReadBeforeTheDamage) {
  ws.FileLists = {"Verbs=a.dat"};
  ws.ColumnWidth1 = 150;
  ws.FindCaseSensitive = false;
  const std::string full = ConfigBytes();
  const std::size_t listsEnd = OldConfig(13, ws.FileLists).size();
  // The search source (2 bytes) and the four option bytes end the file.
  const std::size_t sourceStart = full.size() - 6;
  const fs::path path = CfgPath(state.Languages, english, german);
  // Tries each cut from the empty file to the whole one. The fields are reset before each load, so
  // a value from a longer or shorter cut can't pass for one just read.
  for (std::size_t length = 0; length <= full.size(); ++length) {
    WriteBytes(path, full.substr(0, length));
    ws.FileLists.clear();
    ws.ColumnWidth1 = -1;
    ws.FindCaseSensitive = true;
    // A cut inside the search source answers what was read before it: everything else was whole.
    const bool answer = length == full.size() || (length >= sourceStart && length < sourceStart + 2);
    // With S bytes in the full file, the load answers true at S, S - 6 and S - 5 and false at the
    // other lengths. The empty file is among the false ones, unlike a file that doesn't exist.
    EXPECT_EQ(ws.LoadWorkspace(), answer) << length;
    EXPECT_EQ(ws.FileLists.size(), length >= listsEnd ? 1u : 0u) << length;
    // The width 150 takes two bytes, so it arrives once both follow the lists; with one of them
    // the old -1 stays.
    EXPECT_EQ(ws.ColumnWidth1, length >= listsEnd + 2 ? 150 : -1) << length;
    // This is the first of the four option bytes, so it is read as soon as three or fewer bytes
    // are cut off.
    EXPECT_EQ(ws.FindCaseSensitive, length < full.size() - 3) << length;
  }
}

TEST_F(PairWorkspaceTest, ASearchLanguageOutsideTheChoicesIsKeptUnswappedAndMeansBothSwapped) {
  ws.FindInLanguage = 7;
  const std::string bytes = ConfigBytes();
  const fs::path path = Folder(german, english) / "German_English.cfg";
  WriteBytes(path, bytes);
  ws.FindInLanguage = 0;
  ASSERT_TRUE(ws.LoadWorkspace());
  EXPECT_EQ(ws.FindInLanguage, 7);
  ASSERT_TRUE(ws.SaveWorkspace());
  EXPECT_EQ(ReadBytes(path).back(), '\x07');  // written back as it was
  SetPair(german, english);
  ASSERT_TRUE(ws.LoadWorkspace());
  // The swap exchanges 1 and 2. The 7 has no counterpart, so it is read as 0 here, although the
  // unswapped load kept it.
  EXPECT_EQ(ws.FindInLanguage, 0);
}

TEST_F(PairWorkspaceTest, APairWithoutFileKeepsTheValuesAndIsUnswapped) {
  ws.ColumnWidth1 = 77;
  ws.SetSwapped(true);
  SetPair(english, french);
  // A missing file is no failure: the load answers true, keeps the width and clears the swap flag
  // here and in both profiles.
  ASSERT_TRUE(ws.LoadWorkspace());
  EXPECT_FALSE(ws.Swapped);
  EXPECT_FALSE(ws.TestProfile.Swapped || ws.ShowProfile.Swapped);
  EXPECT_EQ(ws.ColumnWidth1, 77);

  state.Languages.ClearPair();
  EXPECT_TRUE(ws.LoadWorkspace());
  EXPECT_TRUE(ws.SaveWorkspace());
  // Without a pair both calls succeed and do nothing on disk; not even the data folder is made.
  EXPECT_FALSE(fs::exists(home / "data"));
}

// The orientation of a save follows the file written: when the loaded file vanished, the new file takes
// the unswapped name and order, so each language keeps its width.
TEST_F(PairWorkspaceTest, ASaveAfterTheFileVanishedStillReadsBackTheSame) {
  SetPair(german, english);
  ws.ColumnWidth1 = 222;  // German
  ASSERT_TRUE(ws.SaveWorkspace());
  SetPair(english, german);
  ASSERT_TRUE(ws.LoadWorkspace());
  ASSERT_TRUE(ws.Swapped);
  EXPECT_EQ(ws.ColumnWidth2, 222);
  // Swapped is still true from the load, but the file it described is gone. A save that went by
  // the stale flag would store 222 for the wrong language.
  fs::remove(CfgPath(state.Languages, english, german));

  ASSERT_TRUE(ws.SaveWorkspace());
  EXPECT_TRUE(fs::exists(home / "data/German/English/German_English.cfg"));
  ws.ColumnWidth2 = 0;
  ASSERT_TRUE(ws.LoadWorkspace());
  EXPECT_EQ(ws.ColumnWidth2, 222);
}

TEST_F(PairWorkspaceTest, NamedFileListsAreFoundWithoutRegardToCase) {
  ws.FileLists = {"Verbs=a.dat;b.dat", "broken", "Nouns="};
  // The old entry shows that FileListNames replaces the list it is given. A line without an equals
  // sign is no named list and is left out.
  TextList names = {"old"};
  ws.FileListNames(names);
  EXPECT_EQ(names, (TextList{"Verbs", "Nouns"}));
  EXPECT_EQ(ws.FileListValue("VERBS"), "a.dat;b.dat");
  // A named list without files gives an empty text, which differs from the nullopt for a name that
  // isn't there.
  EXPECT_EQ(ws.FileListValue("nouns"), "");
  EXPECT_EQ(ws.FileListValue("broken"), std::nullopt);
}

TEST_F(PairWorkspaceTest, LastWrongAnswersAndLeafletNeedAtLeastOneReference) {
  const LanguageRegistry& reg = state.Languages;
  EXPECT_EQ(LastWrongPath(reg, english, german), Folder(german, english) / "lwtest.lst");
  EXPECT_FALSE(HasLastWrong(reg, english, german));
  EXPECT_TRUE(EnsurePairFolders(reg, english, german));
  ASSERT_TRUE(WriteRefList({}, Folder(german, english) / "lwtest.lst"));
  EXPECT_FALSE(HasLastWrong(reg, english, german));
  // This goes to the folder of the opposite order from LastWrongPath above, where the empty list
  // still lies. One reference in either folder is enough.
  ASSERT_TRUE(WriteRefList({EntryRef{1, 2, 3, "", -1}}, Folder(english, german) / "lwtest.lst"));
  EXPECT_TRUE(HasLastWrong(reg, english, german));
  EXPECT_FALSE(HasLeaflet(reg, english, german));
  WriteBytes(Folder(english, german) / "llshow.lst", test::Hex("05 01 00 00 00"));  // states more than it holds
  EXPECT_FALSE(HasLeaflet(reg, english, german));
}

TEST_F(PairWorkspaceTest, ATableThatChoosesThePairLoadsItsWorkspace) {
  ws.ColumnWidth1 = 321;
  ASSERT_TRUE(ws.SaveWorkspace());
  const fs::path table = WriteTableHere("a.dat", test::Numbered(1, 1, "a"));
  ws.ColumnWidth1 = 0;
  // The save above has to come before this, since a save without a pair writes nothing.
  state.Languages.ClearPair();
  Entries entries;
  ASSERT_TRUE(ReadTable(state.Languages, table, entries).ok);
  EXPECT_EQ(state.Languages.Language1, &english);
  EXPECT_EQ(ws.ColumnWidth1, 321);
}

}  // namespace
}  // namespace nalo
