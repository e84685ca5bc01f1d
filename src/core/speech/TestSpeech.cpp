// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/speech/TestSpeech.h"

#include "core/data/Language.h"
#include "core/speech/LanguageVoices.h"
#include "core/speech/SpokenText.h"

namespace nalo {

// Passes a test's questions and solutions on to the shared voices, automatically only where the
// matching flag is on.
TestSpeech::TestSpeech(LanguageVoices& voices, const Language& lang1, const Language& lang2, bool speakQuestion,
                       bool speakSolution)
    : voices_(voices), lang1_(lang1), lang2_(lang2), speakQuestion_(speakQuestion), speakSolution_(speakSolution) {}

void TestSpeech::QuestionShown(const Question& q) {
  if (speakQuestion_) SayQuestion(q);
}

void TestSpeech::SolutionShown(const Question& q) {
  if (!speakSolution_ || !q.Entry) return;
  const Language& lang = LanguageOf(q.AnswerSide());
  // Says all lines of the answer side, read in the form of that side's language.
  voices_.Say(lang, SpokenLines(*q.Entry, q.AnswerSide(), lang.Form()));
}

// Does not look at speakQuestion_, so a question can be said on request while automatic speech is
// off.
bool TestSpeech::SayQuestion(const Question& q) {
  return voices_.Say(LanguageOf(q.QuestionSide()), q.QuestionText);
}

void TestSpeech::Stop() {
  voices_.Stop();
}

}  // namespace nalo
