#include "core/ProgramFolder.h"

#include <gtest/gtest.h>

#include "TestUtil.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFolder, AUserFolderGetsTheInstalledLanguagesAndHelpOnce) {
  TempFolder install;
  TempFolder user;
  fs::create_directories(install / "lang");
  fs::create_directories(install / "doc_en/img");
  fs::create_directories(install / "data/x");
  WriteBytes(install / "lang/en.txt", "English");
  WriteBytes(install / "lang/de.txt", "Deutsch");
  WriteBytes(install / "doc_en/img/a.png", "png");
  WriteBytes(install / "settings.ini", "[F]");
  const fs::path folder = user / "share/nalo";

  ASSERT_TRUE(PrepareProgramFolder(folder, install.Path()));
  EXPECT_EQ(ReadBytes(folder / "lang/en.txt"), "English");
  EXPECT_EQ(ReadBytes(folder / "doc_en/img/a.png"), "png");
  EXPECT_FALSE(fs::exists(folder / "data"));
  EXPECT_FALSE(fs::exists(folder / "settings.ini"));

  // The user's own changes survive a later start.
  WriteBytes(folder / "lang/en.txt", "Mine");
  ASSERT_TRUE(PrepareProgramFolder(folder, install.Path()));
  EXPECT_EQ(ReadBytes(folder / "lang/en.txt"), "Mine");

  // The installation's own folder is left as it is, and a folder that can't be created is reported.
  EXPECT_TRUE(PrepareProgramFolder(install.Path(), install.Path()));
  EXPECT_FALSE(PrepareProgramFolder(install / "settings.ini/x", install.Path()));
}

}  // namespace
}  // namespace nalo::test
