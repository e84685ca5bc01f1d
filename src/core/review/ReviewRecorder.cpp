// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/ReviewRecorder.h"

namespace nalo {

// Turns each judged answer into a dated, graded ReviewAnswer and passes it to the log. Both
// languages of the registry must be set at construction; the log and the clock are held by
// reference and must outlive the recorder.
ReviewRecorder::ReviewRecorder(ReviewLog& log, const LanguageRegistry& reg, const Clock& clock)
    : log_(log),
      pair_(ReviewPair::Of(*reg.Language1, *reg.Language2)),
      forms_{reg.Language1->Form(), reg.Language2->Form()},
      clock_(clock) {}

std::optional<MemoryState> ReviewRecorder::Record(const Question& q, const AnswerResult& result,
                                                  std::chrono::milliseconds answerTime, bool firstTry) {
  // Read once, so that the time and the learner's day come from the same moment.
  const UtcTime now = clock_.Now();
  const VerdictKind kind = result.Kind;
  ReviewAnswer answer;
  answer.Entry = EntryKey::Of(*q.Entry);
  answer.Side = q.AnswerSide();
  answer.Time = now;
  answer.Day = LearnerDay(now, clock_.UtcOffset(now));
  answer.Mode = q.Mode;
  answer.Verdict = kind;
  // Sides count from 1, the array from 0.
  const TextForm form = forms_[static_cast<std::size_t>(q.AnswerSide() - 1)];
  answer.Grade = GradeOf(kind, q.Mode, firstTry, answerTime, CharacterCount(result.YourAnswer, form));
  answer.AnswerMs = answerTime.count();
  return log_.Record(pair_, answer);
}

}  // namespace nalo
