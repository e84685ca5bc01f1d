// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings of scheduling: kept in the review log itself, beside the memory states that the parameters
// produced, so that the program and nalo-tool always schedule with the parameters the states were made with.

#include <optional>
#include <string>
#include <string_view>

#include "core/review/MemoryModel.h"

namespace nalo {

struct ReviewSettings {
  // The chance of recall at which an entry's direction falls due.
  double DesiredRetention = 0.9;
  // The longest interval in days.
  int MaximumInterval = 36500;
  // How many entries a day a review test adds that were never asked before.
  int NewPerDay = 20;
  ModelParameters Parameters = kDefaultModelParameters;
  bool operator==(const ReviewSettings&) const = default;
};

// The ranges that SetReviewSetting accepts, which the settings dialog offers too.
inline constexpr double kLowestRetention = 0.70;
inline constexpr double kHighestRetention = 0.99;
inline constexpr int kLongestInterval = 36500;
inline constexpr int kMostNewPerDay = 9999;

// The keys under which the settings are stored and set: desired_retention (0.70 to 0.99), maximum_interval (1
// to 36500), new_per_day (0 to 9999) and parameters (21 numbers separated by commas within the model's bounds,
// or "default").
inline constexpr std::string_view kReviewSettingKeys[] = {"desired_retention", "maximum_interval", "new_per_day",
                                                          "parameters"};

// The stored text of the setting key.
std::string ReviewSettingText(const ReviewSettings& settings, std::string_view key);
// Sets key from its text; false with the reason in problem for an unknown key or a value outside its range.
[[nodiscard]] bool SetReviewSetting(ReviewSettings& settings, std::string_view key, std::string_view value,
                                    std::string& problem);

// "0.212,1.2931,...": each parameter in the shortest text that reads back as the same number.
std::string ParametersText(const ModelParameters& w);
std::optional<ModelParameters> ParseParameters(std::string_view text);

}  // namespace nalo
