// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/speech/ShowSpeech.h"

#include "core/speech/LanguageVoices.h"

namespace nalo {

ShowSpeech::ShowSpeech(ShowSession& show, LanguageVoices& voices, const Language& lang1, const Language& lang2,
                       bool speak)
    : show_(show), voices_(voices), lang1_(lang1), lang2_(lang2), speak_(speak) {}

void ShowSpeech::SayScreen() {
  const ShowScreen& screen = show_.Screen();
  if (!speak_ || screen.Side == 0) return;
  // The screen shows a variant of the line's display form already: that is what is said.
  voices_.Say(screen.Side == 1 ? lang1_ : lang2_, screen.Text);
}

bool ShowSpeech::TimeUp() {
  if (speak_ && show_.Screen().Side != 0 && voices_.Speaking()) {
    waiting_ = true;
    return false;
  }
  Step();
  return true;
}

bool ShowSpeech::SpeechEnded() {
  if (!waiting_ || voices_.Speaking()) return false;
  Step();
  return true;
}

void ShowSpeech::Next() {
  // Cutting the speech off makes the speaker fall silent; the show must not step for that as well.
  waiting_ = false;
  if (speak_) voices_.Stop();
  Step();
}

void ShowSpeech::Stop() {
  waiting_ = false;
  if (speak_) voices_.Stop();
}

void ShowSpeech::Step() {
  waiting_ = false;
  show_.Tick();
  if (!show_.Finished()) SayScreen();
}

}  // namespace nalo
