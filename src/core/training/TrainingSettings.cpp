// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training/TrainingSettings.h"

#include <algorithm>
#include <array>

#include "core/settings/IniFile.h"

namespace nalo {
namespace {

// Reads and writes the training switches through one table that pairs an INI key with a pointer to
// its member, so loading, saving and lookup by key all walk the same rows. Loading starts from the
// defaults and replaces only what the file answers validly. Saving reads the file first and then
// sets the rows in it.
constexpr std::string_view kSection = "Training";

constexpr std::array kFields = {
    TrainingSettings::Field{"repeat_wrong", &TrainingSettings::RepeatWrong},
    TrainingSettings::Field{"speak_show", &TrainingSettings::SpeakShow},
    TrainingSettings::Field{"speak_question", &TrainingSettings::SpeakQuestion},
    TrainingSettings::Field{"speak_solution", &TrainingSettings::SpeakSolution},
};

}  // namespace

std::span<const TrainingSettings::Field> TrainingSettings::Fields() {
  return kFields;
}

const TrainingSettings::Field* TrainingSettings::FindField(std::string_view key) {
  const auto found = std::find_if(kFields.begin(), kFields.end(), [key](const Field& f) { return f.Key == key; });
  return found == kFields.end() ? nullptr : &*found;
}

TrainingSettings LoadTrainingSettings(const std::filesystem::path& path) {
  TrainingSettings settings;
  IniFile ini;
  if (!ini.Load(path)) return settings;
  for (const TrainingSettings::Field& field : kFields) {
    const auto value = ini.Value(kSection, field.Key);
    // A missing key equals neither text, so value is dereferenced only when it holds one. "0"
    // turns repeat_wrong off, while "true" leaves its default.
    if (value == "0" || value == "1") settings.*field.Member = *value == "1";
  }
  return settings;
}

bool SaveTrainingSettings(const TrainingSettings& settings, const std::filesystem::path& path) {
  IniFile ini;
  static_cast<void>(ini.Load(path));  // a new file starts empty
  // Load's answer is ignored above, so this check alone keeps an oversized file from being
  // overwritten.
  if (ini.TooLarge()) return false;
  for (const TrainingSettings::Field& field : kFields) ini.WriteBool(kSection, field.Key, settings.*field.Member);
  return ini.Save(path);
}

}  // namespace nalo
