// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records the judged answers of a test in the review log: a window or nalo-tool hands each answer over as it is
// judged, with the time the learner took.

#include <array>
#include <chrono>
#include <optional>

#include "core/Clock.h"
#include "core/data/LanguageRegistry.h"
#include "core/review/ReviewLog.h"
#include "core/training/TestSession.h"

namespace nalo {

class ReviewRecorder {
 public:
  // Answers of tests of the current pair of reg, dated by clock.
  ReviewRecorder(ReviewLog& log, const LanguageRegistry& reg, const Clock& clock);

  // Records the answer to q just judged as result (of the kind it tells), given answerTime after the question
  // was shown. firstTry is false for a question asked again. None when the log can't be written (the log tells why,
  // once).
  std::optional<MemoryState> Record(const Question& q, const AnswerResult& result, std::chrono::milliseconds answerTime,
                                    bool firstTry = true);

 private:
  ReviewLog& log_;
  ReviewPair pair_;
  // The text forms of languages 1 and 2: an answer's length counts characters.
  std::array<TextForm, 2> forms_;
  const Clock& clock_;
};

}  // namespace nalo
