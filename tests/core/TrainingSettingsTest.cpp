// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training/TrainingSettings.h"

#include <gtest/gtest.h>

#include "TestUtil.h"

namespace nalo {
namespace {

// Checks that settings loaded from an INI file fall back on their defaults when the file is absent
// or damaged, and that saving changes only its own key.
TEST(TrainingSettings, UnreadableValuesGiveTheDefaultAndSavingKeepsTheRestOfTheFile) {
  test::TempFolder folder;
  const std::filesystem::path path = folder / "training.ini";
  EXPECT_TRUE(LoadTrainingSettings(path).RepeatWrong);  // no file yet
  for (const char* damaged : {"[Training]\nrepeat_wrong=yes\n", "\xFF\xFE\x00garbage", "[Training]\nrepeat_wrong\n"}) {
    test::WriteBytes(path, damaged);
    EXPECT_TRUE(LoadTrainingSettings(path).RepeatWrong) << damaged;
  }
  // The extra key and section are unknown to TrainingSettings, so they survive only if saving
  // edits the existing file instead of writing a new one.
  test::WriteBytes(path, "[Training]\nrepeat_wrong=1\nlater_setting=7\n[Other]\nkey=value\n");
  TrainingSettings settings;
  // False is the opposite of the default, so a load that fell back would show.
  settings.RepeatWrong = false;
  ASSERT_TRUE(SaveTrainingSettings(settings, path));
  EXPECT_FALSE(LoadTrainingSettings(path).RepeatWrong);
  const std::string saved = test::ReadBytes(path);
  EXPECT_NE(saved.find("later_setting=7"), std::string::npos) << saved;
  EXPECT_NE(saved.find("key=value"), std::string::npos) << saved;
}

}  // namespace
}  // namespace nalo
