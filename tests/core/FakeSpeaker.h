// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A speaker with a fixed list of voices that records what it is asked to say and stays speaking until the test
// lets it finish.

#include <string>
#include <vector>

#include "core/speech/Speaker.h"

namespace nalo::test {

struct SaidText {
  std::string Text;
  std::string VoiceName;
  int Rate = 0;
  int Pitch = 0;
  bool operator==(const SaidText&) const = default;
};

inline void PrintTo(const SaidText& said, std::ostream* os) {
  *os << "\"" << said.Text << "\" by " << said.VoiceName << " (" << said.Rate << ", " << said.Pitch << ")";
}

class FakeSpeaker : public Speaker {
 public:
  explicit FakeSpeaker(std::vector<Voice> voices = {{"Alan", "en-GB"}, {"Anna", "de-DE"}}) : voices_(voices) {}

  std::vector<Voice> Voices() const override { return voices_; }
  void Say(std::string_view utf8, const Voice& voice, int rate, int pitch) override {
    Said.push_back({std::string(utf8), voice.Name, rate, pitch});
    speaking_ = true;
  }
  void Stop() override { Finish(); }
  bool Speaking() const override { return speaking_; }

  // The text being said comes to its end.
  void Finish() {
    if (!speaking_) return;
    speaking_ = false;
    FellSilent();
  }
  // The texts said so far, and none afterwards.
  std::vector<std::string> TakeTexts() {
    std::vector<std::string> texts;
    for (const SaidText& said : Said) texts.push_back(said.Text);
    Said.clear();
    return texts;
  }

  std::vector<SaidText> Said;

 private:
  std::vector<Voice> voices_;
  bool speaking_ = false;
};

}  // namespace nalo::test
