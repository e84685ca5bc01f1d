// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The voice of each language: chosen by the language's locale among the speaker's voices, or by name in the
// language editor, with its rate and pitch. The choices live in voices.ini in the program folder, one section
// per language name, so that the language files keep their format.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/settings/IniFile.h"
#include "core/speech/Speaker.h"

namespace nalo {

class Language;

struct VoiceSettings {
  std::string VoiceName;  // empty: the locale chooses
  int Rate = 0;           // -kVoiceScale to kVoiceScale
  int Pitch = 0;
  bool operator==(const VoiceSettings&) const = default;
};

// The voice that speaks a language of this locale: the one named chosen while the engine has it; else the
// first whose tag is the locale; else the first of the locale's language ("pt" for "pt-BR"). Tags compare
// without regard to case, "_" as "-". None when nothing fits, also for an empty locale.
std::optional<Voice> ChooseVoice(std::span<const Voice> voices, std::string_view locale, std::string_view chosen);

class LanguageVoices {
 public:
  // The settings of programFolder's voices.ini, read now; a missing file gives the defaults.
  explicit LanguageVoices(const std::filesystem::path& programFolder);

  // Without a speaker (the default) nothing is said and no language has a voice.
  void SetSpeaker(Speaker* speaker) { speaker_ = speaker; }
  Speaker* Engine() const { return speaker_; }
  const std::filesystem::path& File() const { return file_; }

  VoiceSettings SettingsOf(const Language& lang) const;
  // Writes the settings of lang into voices.ini, keeping whatever else the file holds; false when it can't.
  [[nodiscard]] bool SaveSettings(const Language& lang, const VoiceSettings& settings);
  std::optional<Voice> VoiceOf(const Language& lang) const { return VoiceOf(lang, SettingsOf(lang)); }
  std::optional<Voice> VoiceOf(const Language& lang, const VoiceSettings& settings) const;

  // Starts saying text, stored as lang stores its texts, in lang's voice; false (and silence) without one.
  bool Say(const Language& lang, std::string_view text) { return Say(lang, text, SettingsOf(lang)); }
  bool Say(const Language& lang, std::string_view text, const VoiceSettings& settings);
  void Stop();
  [[nodiscard]] bool Speaking() const { return speaker_ && speaker_->Speaking(); }

 private:
  std::filesystem::path file_;
  IniFile ini_;  // voices.ini as last read or written
  Speaker* speaker_ = nullptr;
};

// A stored text of lang in UTF-8, as a speech engine takes it.
std::string SpokenUtf8(const Language& lang, std::string_view text);

}  // namespace nalo
