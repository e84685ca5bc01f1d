// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pair's training settings that the test and show profiles have no field for. They live in a small INI
// file of their own beside the pair's configuration (TrainingSettingsPath), so that the configuration file keeps its
// format; a missing file or key gives the default.

#include <filesystem>
#include <span>
#include <string_view>

namespace nalo {

struct TrainingSettings {
  // After the last question, each entry answered wrong is asked again until it is answered right.
  bool RepeatWrong = true;
  // A show says each expression as it shows it.
  bool SpeakShow = false;
  // A test says each question when it appears, and the solution when it is shown.
  bool SpeakQuestion = false;
  bool SpeakSolution = false;

  // A setting as nalo-tool names it ("training." and the key) and as the file stores it.
  struct Field {
    std::string_view Key;
    bool TrainingSettings::*Member;
  };
  // Every setting; a new one is a member above and a row here.
  static std::span<const Field> Fields();
  static const Field* FindField(std::string_view key);
};

// The settings stored at path; the defaults for a missing file or key and for a value other than 0 or 1.
TrainingSettings LoadTrainingSettings(const std::filesystem::path& path);
// Writes the settings at path, keeping whatever else the file holds; false when it can't be written.
[[nodiscard]] bool SaveTrainingSettings(const TrainingSettings& settings, const std::filesystem::path& path);

}  // namespace nalo
