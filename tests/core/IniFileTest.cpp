// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/IniFile.h"

#include <gtest/gtest.h>

#include "TestUtil.h"

namespace nalo {
namespace {

// Checks the settings file: parsing text into sections and keys, reading values with a fallback,
// and changing values while the rest of the text stays as it was. Load and Save connect this with
// a file on disk, and a file above the size limit is neither taken in nor overwritten.
TEST(IniFile, ReadsKeysWithoutRegardToCaseAndFallsBack) {
  IniFile ini;
  ini.Parse("[F]\r\nH=578\r\n v = 376 \r\nS=max\r\n[i]\nML=de.txt\n");
  EXPECT_EQ(ini.ReadInteger("F", "H", 0), 578);
  EXPECT_EQ(ini.ReadInteger("f", "V", 0), 376);
  EXPECT_EQ(ini.ReadInteger("F", "S", 7), 7);  // not a number
  EXPECT_EQ(ini.ReadInteger("F", "X", -1), -1);
  EXPECT_EQ(ini.ReadString("I", "ml", "en.txt"), "de.txt");
  EXPECT_EQ(ini.ReadString("T", "L1", "none"), "none");
  // H is 578, and a number other than 0 counts as true.
  EXPECT_TRUE(ini.ReadBool("F", "H", false));
}

TEST(IniFile, AFileLargerThanSettingsCanBeIsNeitherReadNorReplaced) {
  test::TempFolder home;
  const std::filesystem::path path = home / "settings.ini";
  for (const std::size_t size : {kIniFileLimit, kIniFileLimit + 1}) {
    // The two lines before the filler are 4 + 10 = 14 bytes long, so the file has exactly the
    // wanted size. The filler is one long comment.
    const std::string text = "[I]\nML=de.txt\n" + std::string(size - 14, ';');
    test::WriteBytes(path, text);
    IniFile ini;
    const bool small = size <= kIniFileLimit;
    EXPECT_EQ(ini.Load(path), small) << size;
    EXPECT_EQ(ini.TooLarge(), !small) << size;
    EXPECT_EQ(ini.ReadString("I", "ML", "en.txt"), small ? "de.txt" : "en.txt") << size;
    ini.WriteString("I", "ML", "x.txt");
    // The object remembers that its file was too large. Saving would otherwise replace that file
    // with the single value written above.
    EXPECT_EQ(ini.Save(path), small) << size;
    EXPECT_EQ(test::ReadBytes(path) == text, !small) << size;
  }
}

TEST(IniFile, WritesKeepWhatTheProgramDoesNotKnow) {
  IniFile ini;
  ini.Parse("; kept comment\n[Mine]\nfoo=bar\n\n[F]\nH=1\nextra=x\n\n[P]\nM=3\n");
  ini.WriteInteger("F", "H", 600);
  ini.WriteInteger("F", "S", 1);
  ini.WriteBool("P", "B", true);
  ini.WriteString("I", "DD", "");
  EXPECT_EQ(ini.Text(), "; kept comment\n[Mine]\nfoo=bar\n\n[F]\nH=600\nextra=x\nS=1\n\n[P]\nM=3\nB=1\n[I]\nDD=\n");
}

TEST(IniFile, SaveAndLoadRoundTrip) {
  test::TempFolder dir;
  IniFile ini;
  // A missing file makes Load answer false, but the object can still be filled and saved.
  EXPECT_FALSE(ini.Load(dir / "settings.ini"));
  ini.WriteInteger("T", "L1", 250);
  ASSERT_TRUE(ini.Save(dir / "settings.ini"));
  EXPECT_EQ(test::ReadBytes(dir / "settings.ini"), "[T]\nL1=250\n");
  IniFile back;
  ASSERT_TRUE(back.Load(dir / "settings.ini"));
  EXPECT_EQ(back.ReadInteger("T", "L1", 0), 250);
}

TEST(IniFile, AnyBytesParse) {
  IniFile ini;
  constexpr char kBytes[] = "[\0]\n=x\n[\n]]\n\xFF=\xFE\nno equals";
  // The length is given explicitly because the text contains a NUL, at which a view made from the
  // pointer alone would end.
  ini.Parse(std::string_view(kBytes, sizeof kBytes - 1));
  EXPECT_EQ(ini.ReadString("\xFF", "x", "d"), "d");
  // Odd lines must not prevent later writes from being found again.
  ini.WriteString("N", "k", "v");
  EXPECT_EQ(ini.ReadString("N", "k", ""), "v");
}

}  // namespace
}  // namespace nalo
