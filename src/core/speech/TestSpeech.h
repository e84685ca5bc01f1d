// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test that says its questions when they appear and its solutions when they are shown, each in the voice
// of its side's language, and says the question again when asked (the test window's Speak).

#include "core/training/TestSession.h"

namespace nalo {

class Language;
class LanguageVoices;

class TestSpeech {
 public:
  TestSpeech(LanguageVoices& voices, const Language& lang1, const Language& lang2, bool speakQuestion,
             bool speakSolution);

  void QuestionShown(const Question& q);
  void SolutionShown(const Question& q);
  // Says the question's text, the very spelling that is asked; false when its language has no voice.
  bool SayQuestion(const Question& q);
  void Stop();

 private:
  const Language& LanguageOf(int side) const { return side == 1 ? lang1_ : lang2_; }

  LanguageVoices& voices_;
  const Language& lang1_;
  const Language& lang2_;
  bool speakQuestion_;
  bool speakSolution_;
};

}  // namespace nalo
