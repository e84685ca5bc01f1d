// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pair (English, German) of PairFixture with a review log in its program folder, and answers made up by day
// and grade.

#include <memory>

#include "PairFixture.h"
#include "core/review/ReviewLog.h"

namespace nalo::test {

class ReviewFixture : public PairFixture {
 protected:
  ReviewFixture() { OpenLog(); }
  void OpenLog(ReviewLog::Access access = ReviewLog::Access::Write) {
    log.reset();
    log = std::make_unique<ReviewLog>(LogPath(), access);
  }
  std::filesystem::path LogPath() const { return home / ReviewLog::kFileName; }
  ReviewPair Pair() const { return ReviewPair::Of(english, german); }

  // An answer to the entry with that first identifier part (see MakeEntry), on learner day `day` at noon.
  static ReviewAnswer Answer(std::int32_t id, int side, int day, Grade grade) {
    ReviewAnswer answer;
    answer.Entry = {id, 7, -id};
    answer.Side = side;
    answer.Time = UtcTime(std::chrono::days(day) + std::chrono::hours(12));
    answer.Day = day;
    answer.Verdict = grade == Grade::Again ? VerdictKind::Wrong : VerdictKind::Right;
    answer.Grade = grade;
    answer.AnswerMs = 2500;
    return answer;
  }
  std::optional<MemoryState> Record(std::int32_t id, int side, int day, Grade grade) {
    return log->Record(Pair(), Answer(id, side, day, grade));
  }

  std::unique_ptr<ReviewLog> log;
};

}  // namespace nalo::test
