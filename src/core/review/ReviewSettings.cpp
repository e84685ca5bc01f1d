// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/ReviewSettings.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace nalo {
namespace {

// Converts the review settings between their values and their stored text. Numbers are read
// strictly: the whole text must be a number, so "12x", an empty text or a leading space fails.
// SetReviewSetting checks the range through SetWithin, or the list through ParseParameters, before
// it writes, so a refused value leaves the settings as they were.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// target := the number text reads as, when it lies from low to high.
template <typename Number>
bool SetWithin(std::string_view text, Number low, Number high, Number& target) {
  const auto value = ParseNumber<Number>(text);
  // Asks whether the value is inside the range rather than outside it, because every comparison
  // with NaN is false: a text of "nan" is refused this way.
  if (!value || !(*value >= low && *value <= high)) return false;
  target = *value;
  return true;
}

// Without a given precision, to_chars writes the shortest text that reads back as the same double,
// which fits in 32 characters.
std::string NumberText(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace

std::string ParametersText(const ModelParameters& w) {
  std::string text;
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (i > 0) text += ',';
    text += NumberText(w[i]);
  }
  return text;
}

std::optional<ModelParameters> ParseParameters(std::string_view text) {
  ModelParameters w{};
  std::size_t count = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    // At the last item comma is npos, and substr then takes the rest of the text.
    std::string_view item = text.substr(0, comma);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    const auto value = ParseNumber<double>(item);
    // The count is checked before the write, so one number too many is refused instead of landing
    // past the array's end. An empty item, as after a trailing comma, fails as well.
    if (!value || count == w.size()) return std::nullopt;
    w[count++] = *value;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (count != w.size() || !ParametersInBounds(w)) return std::nullopt;
  return w;
}

// An unknown key gives an empty text, not an error.
std::string ReviewSettingText(const ReviewSettings& settings, std::string_view key) {
  if (key == "desired_retention") return NumberText(settings.DesiredRetention);
  if (key == "maximum_interval") return std::to_string(settings.MaximumInterval);
  if (key == "new_per_day") return std::to_string(settings.NewPerDay);
  if (key == "parameters") return ParametersText(settings.Parameters);
  return {};
}

bool SetReviewSetting(ReviewSettings& settings, std::string_view key, std::string_view value, std::string& problem) {
  const std::string name(key);
  if (key == "desired_retention") {
    if (SetWithin(value, kLowestRetention, kHighestRetention, settings.DesiredRetention)) return true;
    problem = name + " takes a number from 0.70 to 0.99";
  } else if (key == "maximum_interval") {
    // The bounds are integers here, so the text is read as an integer and "2.5" is refused.
    if (SetWithin(value, 1, kLongestInterval, settings.MaximumInterval)) return true;
    problem = name + " takes a number of days from 1 to " + std::to_string(kLongestInterval);
  } else if (key == "new_per_day") {
    if (SetWithin(value, 0, kMostNewPerDay, settings.NewPerDay)) return true;
    problem = name + " takes a number from 0 to " + std::to_string(kMostNewPerDay);
  } else if (key == "parameters") {
    const auto w = value == "default" ? std::optional(kDefaultModelParameters) : ParseParameters(value);
    if (w) {
      settings.Parameters = *w;
      return true;
    }
    problem = name + " takes 21 numbers separated by commas, each within the model's bounds, or default";
  } else {
    problem = "unknown review setting: " + name + " (desired_retention, maximum_interval, new_per_day, parameters)";
  }
  return false;
}

}  // namespace nalo
