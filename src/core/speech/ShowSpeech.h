// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A show that says each line as it shows it. A spoken line stays on the screen for its time and then until
// its speech has ended, so that the pause after it never cuts a word off; a show without speech steps on as
// its timer says. The window calls TimeUp when the screen's interval has run out and SpeechEnded when the
// speaker falls silent; each answers whether the show stepped on, so that the window shows the new screen.

#include "core/training/ShowSession.h"

namespace nalo {

class Language;
class LanguageVoices;

class ShowSpeech {
 public:
  // speak false: nothing is said and the show keeps its timer's pace.
  ShowSpeech(ShowSession& show, LanguageVoices& voices, const Language& lang1, const Language& lang2, bool speak);

  // Says what is on the screen when it is a line (the show's first screen, after loading).
  void SayScreen();
  // The screen's time is over: the show steps on unless the line on the screen is still being said.
  [[nodiscard]] bool TimeUp();
  // The speaker fell silent: a show that waited for it steps on now.
  [[nodiscard]] bool SpeechEnded();
  // Next, pressed by the user: cuts the speech off and steps on at once.
  void Next();
  // The show ends: nothing more is said.
  void Stop();

 private:
  void Step();

  ShowSession& show_;
  LanguageVoices& voices_;
  const Language& lang1_;
  const Language& lang2_;
  bool speak_;
  bool waiting_ = false;
};

}  // namespace nalo
