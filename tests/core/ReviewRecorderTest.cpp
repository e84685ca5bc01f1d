// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/ReviewRecorder.h"

#include <gtest/gtest.h>

#include "ReviewFixture.h"

namespace nalo {
namespace {

using namespace std::chrono_literals;

// Checks how an answer in a test session becomes a graded row in the review log. GradeOf is first
// tried alone, on combinations of verdict, answer mode, first try and time. The fixture then
// builds a four-entry table, a profile and a fixed clock, and its tests pass each question with
// its checked result and time to a ReviewRecorder. What was stored is read back through
// ForEachReview. Each question is recorded before the session moves on to the next one.
TEST(ReviewGrade, VerdictsGiveGrades) {
  struct Case {
    VerdictKind kind;
    AnswerMode mode;
    bool firstTry;
    std::chrono::milliseconds time;
    Grade grade;
  };
  // A typed answer of 10 characters is easy within 4 s.
  for (const Case& c : std::vector<Case>{
           {VerdictKind::Wrong, AnswerMode::Typed, true, 1s, Grade::Again},
           {VerdictKind::Wrong, AnswerMode::Choice, true, 1s, Grade::Again},
           {VerdictKind::RightAfterHint, AnswerMode::Typed, true, 1s, Grade::Hard},
           {VerdictKind::ClaimedRight, AnswerMode::Typed, true, 1s, Grade::Hard},
           {VerdictKind::Right, AnswerMode::Typed, true, 4000ms, Grade::Easy},
           {VerdictKind::RightByRule, AnswerMode::Typed, true, 2s, Grade::Easy},
           {VerdictKind::Right, AnswerMode::Typed, true, 4001ms, Grade::Good},
           {VerdictKind::Right, AnswerMode::Typed, false, 1s, Grade::Good},
           {VerdictKind::Right, AnswerMode::Confirm, true, 1s, Grade::Good},
           {VerdictKind::Right, AnswerMode::Choice, true, 1s, Grade::Good},
           {VerdictKind::RightElsewhere, AnswerMode::Typed, true, 1s, Grade::Good},
       }) {
    SCOPED_TRACE(testing::Message() << VerdictKindWord(c.kind) << " " << AnswerModeWord(c.mode) << " "
                                    << c.time.count());
    // The limits named in these tests fit 3 s plus 0.1 s per character: 10 characters give 4000
    // ms, which still counts as Easy, while 4001 ms gives Good. Speed doesn't lift a second try, a
    // Choice or Confirm answer, or RightElsewhere above Good.
    EXPECT_EQ(GradeOf(c.kind, c.mode, c.firstTry, c.time, 10), c.grade);
  }
  // A verdict turned into its word has to be read back as the same verdict, so two kinds can't
  // share a word.
  for (const VerdictKind kind : {VerdictKind::Right, VerdictKind::RightByRule, VerdictKind::RightElsewhere,
                                 VerdictKind::RightAfterHint, VerdictKind::ClaimedRight, VerdictKind::Wrong})
    EXPECT_EQ(VerdictKindFromWord(VerdictKindWord(kind)), kind);
}

class ReviewRecorderTest : public test::ReviewFixture {
 protected:
  ReviewRecorderTest() : profile(state.Sources()) {
    // Entries 3 and 4 share "Bank" on side 2, so an answer from one can be right for the other.
    WriteTableHere("words.dat", {test::MakeEntry(1, {"house"}, {"Haus"}), test::MakeEntry(2, {"tree"}, {"Baum"}),
                                 test::MakeEntry(3, {"bank"}, {"Bank"}), test::MakeEntry(4, {"shore"}, {"Bank"})});
    profile.AllEntries = true;
    profile.AskFor = 0;  // asked in English: side 1
    // The table is written before its entries are counted and the source is opened. A test that
    // changes the files has to count and open again.
    profile.EntrySource.SetAllFiles();
    profile.EntrySource.CountEntries();
    profile.EntrySource.OpenSource();
    // The recorder takes day and time from this clock, so the stored values can be compared
    // exactly.
    clock.SetDay(300);
  }

  TestProfile profile;
  test::FixedClock clock;
};

TEST_F(ReviewRecorderTest, EachJudgedAnswerIsRecordedWithItsDirectionModeVerdictAndGrade) {
  TestSession session(state.Sources(), profile);
  ASSERT_TRUE(session.LoadQuestions());
  ReviewRecorder recorder(*log, state.Languages, clock);
  int judged = 0;
  while (!session.AtEnd()) {
    const Question& q = session.CurrentQuestion();
    // Bank is asked twice: shore is entry 4's answer to it, and counts for entry 3 too.
    const std::int32_t id = q.Entry->ID1;
    // Entry 1 gets its own expression, entry 2 a wrong answer, and entries 3 and 4 both get
    // "shore".
    const AnswerResult result = session.CheckAnswer(id == 2 ? "wrong" : id >= 3 ? "shore" : q.Entry->Expression1(0));
    ASSERT_TRUE(recorder.Record(q, result, q.Entry->ID1 == 4 ? 9s : 1s));
    ++judged;
    session.NextQuestion();
  }
  ASSERT_EQ(judged, 4);

  // Keyed by identifier, so the checks don't depend on the order in which the questions came.
  std::map<std::int32_t, LoggedReview> logged;
  ASSERT_TRUE(log->ForEachReview(nullptr, [&logged](const LoggedReview& r) { logged[r.Answer.Entry.ID1] = r; }));
  ASSERT_EQ(logged.size(), 4u);
  EXPECT_EQ(logged[1].Answer.Grade, Grade::Easy);
  EXPECT_EQ(logged[1].Answer.Verdict, VerdictKind::Right);
  EXPECT_EQ(logged[2].Answer.Grade, Grade::Again);
  EXPECT_EQ(logged[2].Answer.Verdict, VerdictKind::Wrong);
  // Answered in 1 s, yet Good: a word that belongs to another entry doesn't earn Easy.
  EXPECT_EQ(logged[3].Answer.Grade, Grade::Good);
  EXPECT_EQ(logged[3].Answer.Verdict, VerdictKind::RightElsewhere);
  // "shore" has 5 characters, which allow about 3.5 s for Easy; 9 s is well past that.
  EXPECT_EQ(logged[4].Answer.Grade, Grade::Good);  // right, but slow
  EXPECT_EQ(logged[4].Answer.AnswerMs, 9000);
  for (auto& [id, review] : logged) {
    SCOPED_TRACE(id);
    EXPECT_EQ(review.Answer.Side, 1);
    EXPECT_EQ(review.Answer.Mode, AnswerMode::Typed);
    EXPECT_EQ(review.Answer.Day, 300);
    EXPECT_EQ(review.Answer.Time, clock.now);
  }
}

TEST_F(ReviewRecorderTest, AUnicodeAnswerIsTimedByItsCharactersNotItsBytes) {
  english.ConvertToUnicode();
  // The profile takes all files, so the old table has to go for the new entry to be the one that
  // is asked.
  std::filesystem::remove(Folder(english, german) / "words.dat");
  WriteTableHere("kanji.dat", {test::MakeEntry(1, {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"}, {"Japanisch"})});  // 日本語
  profile.EntrySource.CountEntries();
  profile.EntrySource.OpenSource();
  TestSession session(state.Sources(), profile);
  ASSERT_TRUE(session.LoadQuestions());
  ReviewRecorder recorder(*log, state.Languages, clock);
  const Question& q = session.CurrentQuestion();
  // Three characters are easy within 3.3 s; its nine bytes would allow 3.9 s.
  const std::optional<MemoryState> state = recorder.Record(q, session.CheckAnswer(q.Entry->Expression1(0)), 3500ms);
  // From here on, this local state hides the fixture's member of the same name.
  ASSERT_TRUE(state);
  std::vector<Grade> grades;
  ASSERT_TRUE(log->ForEachReview(nullptr, [&grades](const LoggedReview& r) { grades.push_back(r.Answer.Grade); }));
  // 3.5 s lies between the two limits, so Good shows that 3 characters were counted; counting 9
  // bytes would have given Easy.
  EXPECT_EQ(grades, std::vector<Grade>{Grade::Good});
}

TEST_F(ReviewRecorderTest, ALogThatCantBeWrittenLetsTheTestGoOn) {
  // The log is let go before its file is overwritten, and OpenLog then meets the foreign bytes.
  log.reset();
  test::WriteBytes(LogPath(), "not a database at all, and long enough to look like a page of one");
  OpenLog();
  TestSession session(state.Sources(), profile);
  ASSERT_TRUE(session.LoadQuestions());
  ReviewRecorder recorder(*log, state.Languages, clock);
  int answered = 0;
  while (!session.AtEnd()) {
    const Question& q = session.CurrentQuestion();
    // A failed write gives an empty result instead of an exception, so the loop reaches the end of
    // the session.
    EXPECT_FALSE(recorder.Record(q, session.CheckAnswer(q.Entry->Expression1(0)), 1s));
    ++answered;
    session.NextQuestion();
  }
  EXPECT_EQ(answered, 4);
  // The session counts right answers on its own, whether or not the log could store them.
  EXPECT_EQ(session.RightCount(), 4);
  // Taking the problem clears it: four failed records are reported once, and the second call finds
  // nothing.
  EXPECT_TRUE(log->TakeProblem());
  EXPECT_FALSE(log->TakeProblem());
}

}  // namespace
}  // namespace nalo
