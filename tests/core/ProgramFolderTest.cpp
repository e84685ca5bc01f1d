// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProgramFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "TestUtil.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFolder, CanWriteFolderTellsWhetherAFileCanBeMadeThere) {
  TempFolder home;
  EXPECT_TRUE(CanWriteFolder(home.Path()));
  EXPECT_TRUE(fs::is_empty(home.Path()));  // the probe leaves nothing behind
  EXPECT_FALSE(CanWriteFolder(home / "missing"));
  WriteBytes(home / "file", "x");
  EXPECT_FALSE(CanWriteFolder(home / "file"));
  fs::create_directories(home / "locked");
  fs::permissions(home / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  // The superuser may write into any folder of a writable file system.
  EXPECT_EQ(CanWriteFolder(home / "locked"), ::geteuid() == 0);
  fs::permissions(home / "locked", fs::perms::owner_all);
}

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

// A build keeps lang/ beside the executables; an installation keeps it in share/nalo beside bin/, and the user's
// files then go to the user's data folder even when bin/ is writable (an installation into ~/.local).
TEST(ProgramFolder, AnInstallationKeepsTheUsersFilesOutOfItsOwnFolders) {
  TempFolder build;
  fs::create_directories(build / "lang");
  EXPECT_EQ(InstallFolder(build.Path()), build.Path());

  TempFolder prefix;
  fs::create_directories(prefix / "bin");
  EXPECT_EQ(InstallFolder(prefix / "bin"), prefix / "bin");  // nothing installed: no other place to look
  fs::create_directories(prefix / "share/nalo/lang");
  EXPECT_EQ(InstallFolder(prefix / "bin"), prefix / "share/nalo");

  const ScopedEnv home("NALO_HOME", nullptr);
  const ScopedEnv data("XDG_DATA_HOME", (prefix / "data").c_str());
  EXPECT_EQ(FindProgramFolder(prefix / "bin"), prefix / "data/nalo");
  EXPECT_EQ(FindProgramFolder(build.Path()), build.Path());
}

}  // namespace
}  // namespace nalo::test
