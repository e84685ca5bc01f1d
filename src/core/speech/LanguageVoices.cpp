// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/speech/LanguageVoices.h"

#include <algorithm>

#include "core/data/Language.h"
#include "core/text/TextRules.h"

namespace nalo {
namespace {

// Keeps each language's voice choice in voices.ini and turns it into one of the speaker's voices
// to say texts with. The constructor loads the file into ini_, SettingsOf answers from that copy
// without touching the disk, and SaveSettings renews both. Say goes through VoiceOf, which asks
// the speaker for its voices on each call and lets ChooseVoice pick, and then hands the text over
// as UTF-8.
constexpr std::string_view kVoiceKey = "Voice";
constexpr std::string_view kRateKey = "Rate";
constexpr std::string_view kPitchKey = "Pitch";

// A tag in lower case with "-" between its subtags, so that "pt_BR" and "pt-br" are one locale.
std::string TagKey(std::string_view tag) {
  std::string key(tag);
  for (char& c : key) {
    if (c == '_') c = '-';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::string_view LanguageSubtag(std::string_view key) {
  return key.substr(0, key.find('-'));
}

// Applied on reading and on writing: a Rate of 25 in the file reads as 10, and a setting of -40 is
// stored as -10.
int OnScale(int value) {
  return std::clamp(value, -kVoiceScale, kVoiceScale);
}

}  // namespace

std::optional<Voice> ChooseVoice(std::span<const Voice> voices, std::string_view locale, std::string_view chosen) {
  const auto first = [voices](auto fits) -> std::optional<Voice> {
    const auto found = std::find_if(voices.begin(), voices.end(), fits);
    return found == voices.end() ? std::nullopt : std::optional<Voice>(*found);
  };
  if (!chosen.empty()) {
    // The name has to match exactly, case included; when no voice has it, the locale decides.
    if (auto named = first([chosen](const Voice& v) { return v.Name == chosen; })) return named;
  }
  const std::string wanted = TagKey(locale);
  // An empty key would equal that of a voice without a locale, so the search stops here.
  if (wanted.empty()) return std::nullopt;
  if (auto exact = first([&wanted](const Voice& v) { return TagKey(v.Locale) == wanted; })) return exact;
  // The key made from v.Locale lives until the comparison is done, so LanguageSubtag's view of it
  // still holds.
  return first([&wanted](const Voice& v) { return LanguageSubtag(TagKey(v.Locale)) == LanguageSubtag(wanted); });
}

LanguageVoices::LanguageVoices(const std::filesystem::path& programFolder) : file_(programFolder / "voices.ini") {
  static_cast<void>(ini_.Load(file_));  // a missing file holds no choices
}

VoiceSettings LanguageVoices::SettingsOf(const Language& lang) const {
  VoiceSettings settings;
  settings.VoiceName = ini_.ReadString(lang.Name, kVoiceKey, "");
  settings.Rate = OnScale(ini_.ReadInteger(lang.Name, kRateKey, 0));
  settings.Pitch = OnScale(ini_.ReadInteger(lang.Name, kPitchKey, 0));
  return settings;
}

bool LanguageVoices::SaveSettings(const Language& lang, const VoiceSettings& settings) {
  // What another writer put there since it was read stays.
  IniFile ini;
  static_cast<void>(ini.Load(file_));
  if (ini.TooLarge()) return false;
  ini.WriteString(lang.Name, kVoiceKey, settings.VoiceName);
  ini.WriteInteger(lang.Name, kRateKey, OnScale(settings.Rate));
  ini.WriteInteger(lang.Name, kPitchKey, OnScale(settings.Pitch));
  if (!ini.Save(file_)) return false;
  // Only after the file is written, so that a failed save leaves SettingsOf with the earlier
  // settings.
  ini_ = std::move(ini);
  return true;
}

std::optional<Voice> LanguageVoices::VoiceOf(const Language& lang, const VoiceSettings& settings) const {
  if (!speaker_) return std::nullopt;
  const std::vector<Voice> voices = speaker_->Voices();
  return ChooseVoice(voices, lang.Locale, settings.VoiceName);
}

bool LanguageVoices::Say(const Language& lang, std::string_view text, const VoiceSettings& settings) {
  const std::optional<Voice> voice = VoiceOf(lang, settings);
  // VoiceOf gives no voice without a speaker, so speaker_ is not null past this line.
  if (!voice || text.empty()) return false;
  speaker_->Say(SpokenUtf8(lang, text), *voice, settings.Rate, settings.Pitch);
  return true;
}

void LanguageVoices::Stop() {
  if (speaker_) speaker_->Stop();
}

std::string SpokenUtf8(const Language& lang, std::string_view text) {
  return lang.Rules().ToUtf8(text);
}

}  // namespace nalo
