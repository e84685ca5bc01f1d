// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/ReviewLog.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <map>

#include "ReviewFixture.h"
#include "core/review/Sqlite.h"

namespace nalo {
namespace {

namespace fs = std::filesystem;
using Kind = LogProblem::Kind;

// Checks the review log against a real SQLite file: answers go in through Record or RecordAll, and
// the tests compare the memory states, review rows, settings and histories that come out. A
// direction is an entry together with the side asked, and its stored state must equal what a
// replay of the rows by Rebuild gives. Since directions are looked up by that key, the tests
// needn't rely on the order in which the log returns them. The later tests damage, replace, lock
// or limit the file, often closing the log first and reopening it to see what was really stored.
std::map<std::pair<EntryKey, int>, DirectionState> ByDirection(const std::vector<DirectionState>& directions) {
  std::map<std::pair<EntryKey, int>, DirectionState> by;
  for (const DirectionState& d : directions) by[{d.Entry, d.Side}] = d;
  return by;
}

// Stability and difficulty are compared exactly, not within a tolerance, because a replay does the
// same arithmetic on the same answers. Equal sizes and a lookup of each key of a in b together
// show that both hold the same directions. The ASSERT lines leave this helper only, not the test
// that called it.
void ExpectSameStates(const std::vector<DirectionState>& a, const std::vector<DirectionState>& b) {
  const auto x = ByDirection(a);
  const auto y = ByDirection(b);
  ASSERT_EQ(x.size(), y.size());
  for (const auto& [key, d] : x) {
    const DirectionState& e = y.at(key);
    ASSERT_EQ(d.Memory.has_value(), e.Memory.has_value());
    if (d.Memory) {
      EXPECT_EQ(d.Memory->Stability, e.Memory->Stability);
      EXPECT_EQ(d.Memory->Difficulty, e.Memory->Difficulty);
    }
    EXPECT_EQ(d.FirstDay, e.FirstDay);
    EXPECT_EQ(d.LastDay, e.LastDay);
    EXPECT_EQ(d.Reviews, e.Reviews);
  }
}

class ReviewLogTest : public test::ReviewFixture {};

TEST_F(ReviewLogTest, RecordingAndReplayingTheLogGiveTheSameStates) {
  struct Step {
    std::int32_t id;
    int side, day;
    Grade grade;
  };
  // Two directions of one entry and a second entry, with a repeat on the same day, a lapse and a review dated
  // before the one before (the clock was put back).
  const std::vector<Step> steps = {{1, 1, 100, Grade::Good},  {1, 2, 100, Grade::Again}, {2, 1, 100, Grade::Hard},
                                   {1, 2, 100, Grade::Good},  {1, 1, 104, Grade::Good},  {2, 1, 103, Grade::Again},
                                   {1, 1, 130, Grade::Again}, {1, 1, 131, Grade::Easy},  {2, 1, 101, Grade::Good}};
  const MemoryModel model;
  // The expected states are worked out beside the log with the bare model, so a mistake in the
  // elapsed days or in the choice of the earlier state shows up at the step where it happens.
  std::map<std::pair<std::int32_t, int>, std::pair<MemoryState, int>> expected;  // state and last day
  for (const Step& s : steps) {
    const auto known = expected.find({s.id, s.side});
    // A direction without an earlier answer starts from no state. For the last step the difference
    // is 101 - 103 = -2, and the model must give the same state for it as the log does.
    const MemoryState want = known == expected.end()
                                 ? model.Review(std::nullopt, 0, s.grade)
                                 : model.Review(known->second.first, s.day - known->second.second, s.grade);
    const auto got = Record(s.id, s.side, s.day, s.grade);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Stability, want.Stability);
    EXPECT_EQ(got->Difficulty, want.Difficulty);
    // The day is that of the answer recorded last, not the latest date: entry 2 ends with 101
    // although it was also asked on day 103.
    expected[{s.id, s.side}] = {want, s.day};
  }

  const std::vector<DirectionState> recorded = log->Directions(Pair());
  ASSERT_EQ(recorded.size(), 3u);
  for (const DirectionState& d : recorded) {
    const auto& [state, lastDay] = expected.at({d.Entry.ID1, d.Side});
    EXPECT_EQ(d.Memory->Stability, state.Stability);
    EXPECT_EQ(d.LastDay, lastDay);
  }
  EXPECT_EQ(ByDirection(recorded).at({{2, 7, -2}, 1}).Reviews, 3);
  EXPECT_EQ(ByDirection(recorded).at({{2, 7, -2}, 1}).FirstDay, 100);

  // The directions are made anew from the review rows, including the row dated before the one it
  // follows. Reading them once more without write access shows that the result is in the file.
  ASSERT_TRUE(log->Rebuild());
  ExpectSameStates(log->Directions(Pair()), recorded);
  OpenLog(ReviewLog::Access::Read);
  ExpectSameStates(log->Directions(Pair()), recorded);

  // Each row keeps the state after it; the first review of a direction has no elapsed days.
  std::vector<LoggedReview> rows;
  // A null pair means the reviews of all pairs. The rows come in the order of recording, so
  // rows[i] belongs to steps[i].
  ASSERT_TRUE(log->ForEachReview(nullptr, [&rows](const LoggedReview& r) { rows.push_back(r); }));
  ASSERT_EQ(rows.size(), steps.size());
  EXPECT_FALSE(rows[0].ElapsedDays);
  // The fifth step is entry 1, side 1 on day 104, and its previous answer was on day 100.
  EXPECT_EQ(rows[4].ElapsedDays, 4);
  EXPECT_EQ(rows[8].ElapsedDays, 0);  // day 101 after day 103
  EXPECT_EQ(rows[8].After.Stability, ByDirection(recorded).at({{2, 7, -2}, 1}).Memory->Stability);
  EXPECT_EQ(rows[2].Answer.Verdict, VerdictKind::Right);
  EXPECT_EQ(rows[2].Answer.AnswerMs, 2500);
}

TEST_F(ReviewLogTest, ThePairOpenedTheOtherWayRoundFindsTheSameDirections) {
  ASSERT_TRUE(Record(1, 1, 100, Grade::Good));
  // The side counts within the pair as the caller gives it. Side 1 of (English, German) is
  // therefore side 2 of (German, English), both in the states returned and in the answers passed
  // in.
  const ReviewPair reversed = ReviewPair::Of(german, english);
  const std::vector<DirectionState> directions = log->Directions(reversed);
  ASSERT_EQ(directions.size(), 1u);
  EXPECT_EQ(directions[0].Side, 2);
  ASSERT_TRUE(log->Record(reversed, Answer(1, 2, 101, Grade::Good)));
  // Both answers must land in one direction; if the side weren't turned round on writing, there
  // would be two with one review each.
  EXPECT_EQ(log->Directions(Pair()).at(0).Reviews, 2);
  std::vector<int> sides;
  ASSERT_TRUE(log->ForEachReview(&reversed, [&sides](const LoggedReview& r) { sides.push_back(r.Answer.Side); }));
  EXPECT_EQ(sides, (std::vector<int>{2, 2}));
  // Another pair has its own directions.
  EXPECT_TRUE(log->Directions(ReviewPair::Of(english, french)).empty());
}

TEST_F(ReviewLogTest, ForgettingStartsAnEntryAgainAndKeepsItsReviews) {
  for (const int side : {1, 2}) ASSERT_TRUE(Record(1, side, 100, Grade::Good));
  ASSERT_TRUE(Record(1, 1, 103, Grade::Good));
  ASSERT_TRUE(Record(2, 1, 100, Grade::Again));
  // The result is the number of directions reset, here the two sides of entry 1; an unknown entry
  // gives 0. The reset carries the zero time, earlier than the answers, so the replay below agrees
  // only if resets take effect in the order of recording.
  EXPECT_EQ(log->Forget({1, 7, -1}, UtcTime{}), 2);
  EXPECT_EQ(log->Forget({9, 9, 9}, UtcTime{}), 0);

  // A forgotten direction is still listed, but without a memory state and with its review count
  // back at 0.
  const auto forgotten = ByDirection(log->Directions(Pair()));
  EXPECT_FALSE(forgotten.at({{1, 7, -1}, 1}).Memory);
  EXPECT_EQ(forgotten.at({{1, 7, -1}, 2}).Reviews, 0);
  EXPECT_TRUE(forgotten.at({{2, 7, -2}, 1}).Memory);
  int rows = 0;
  ASSERT_TRUE(log->ForEachReview(nullptr, [&rows](const LoggedReview&) { ++rows; }));
  EXPECT_EQ(rows, 4);

  // The next review is a first one again, and a replay agrees.
  const auto again = Record(1, 1, 105, Grade::Good);
  // The model takes the first stability after Good straight from parameter 2, so this value shows
  // that nothing of the earlier state was carried over.
  EXPECT_EQ(again->Stability, kDefaultModelParameters[2]);
  const std::vector<DirectionState> recorded = log->Directions(Pair());
  ASSERT_TRUE(log->Rebuild());
  ExpectSameStates(log->Directions(Pair()), recorded);
  // The optimizer sees the reviews before the reset as a history of their own.
  std::vector<std::size_t> lengths;
  for (const ReviewHistory& h : log->Histories()) lengths.push_back(h.Steps.size());
  // Entry 1, side 1 gives two histories, days 100 and 103 before the reset and day 105 after it.
  // Its side 2 and entry 2 give one review each, which makes 2 + 1 + 1 + 1 = 5 rows.
  EXPECT_EQ(lengths, (std::vector<std::size_t>{2, 1, 1, 1}));
}

TEST_F(ReviewLogTest, SettingsAreStoredAndNewParametersReplayTheLog) {
  EXPECT_EQ(log->Settings(), ReviewSettings());
  ASSERT_TRUE(Record(1, 1, 100, Grade::Good));
  ASSERT_TRUE(Record(1, 1, 105, Grade::Good));
  const double before = log->Directions(Pair()).at(0).Memory->Stability;

  ReviewSettings settings;
  settings.DesiredRetention = 0.85;
  settings.NewPerDay = 5;
  settings.Parameters[2] = 4.0;  // a higher first stability after Good
  // Stored states depend on the parameters, so storing new ones must also recompute the states.
  // Otherwise old and new parameters would be mixed in the next review.
  ASSERT_TRUE(log->StoreSettings(settings));
  OpenLog();
  EXPECT_EQ(log->Settings(), settings);
  const double after = log->Directions(Pair()).at(0).Memory->Stability;
  EXPECT_NE(after, before);
  const MemoryModel model(settings.Parameters);
  // The two reviews are 105 - 100 = 5 days apart.
  EXPECT_EQ(after, model.Review(model.Review(std::nullopt, 0, Grade::Good), 5, Grade::Good).Stability);
}

TEST_F(ReviewLogTest, ALogOfTheFirstSchemaReadsBack) {
  // Two tests of five entries on 1 and 3 March 2025, the first entry reset afterwards.
  log.reset();
  // The fixture has already made a log at this path, so the copy has to overwrite it, and only
  // after that log was closed.
  fs::copy_file(fs::path(NALO_TEST_DATA) / "reviews-v1.sqlite", LogPath(), fs::copy_options::overwrite_existing);
  OpenLog(ReviewLog::Access::Read);
  const ReviewPair pair = Pair();
  std::vector<LoggedReview> rows;
  ASSERT_TRUE(log->ForEachReview(&pair, [&rows](const LoggedReview& r) { rows.push_back(r); }));
  // Two tests of five entries each; the reset removes none of their rows.
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].Answer.Entry.Text(), "6F3CB442-3E0D2DA1-8C6DC0C4");
  EXPECT_EQ(TimeText(rows[0].Answer.Time), "2025-03-01T10:00:00.028Z");
  EXPECT_EQ(rows[0].Answer.Grade, Grade::Easy);
  EXPECT_EQ(rows[1].Answer.Verdict, VerdictKind::Wrong);
  EXPECT_EQ(rows[9].ElapsedDays, 2);
  const auto directions = ByDirection(log->Directions(Pair()));
  ASSERT_EQ(directions.size(), 5u);
  EXPECT_EQ(directions.at({rows[0].Answer.Entry, 1}).Reviews, 0);
  EXPECT_EQ(directions.at({rows[1].Answer.Entry, 1}).Reviews, 2);
  EXPECT_EQ(log->Histories().size(), 5u);  // the reset ends the first entry's, and nothing followed it
}

TEST_F(ReviewLogTest, RowsWithValuesThatNoWriteMakesArePassedOver) {
  // These answers become reviews 1 to 3 and directions 1 to 3, one for each entry. The statements
  // below address them by those numbers.
  for (const std::int32_t id : {1, 2, 3}) ASSERT_TRUE(Record(id, 1, 100, Grade::Good));
  ASSERT_TRUE(Record(1, 1, 103, Grade::Good));
  log.reset();
  {
    // The values are changed through a connection of its own while the log is closed; the block
    // ends that connection before the log opens the file again.
    SqliteDatabase db(LogPath(), SqliteDatabase::Access::ReadWrite);
    db.Execute(
        "UPDATE reviews SET grade = 9 WHERE id = 1; UPDATE reviews SET verdict = 'maybe' WHERE id = 2;"
        "UPDATE directions SET entry = 'not an entry' WHERE id = 3;"
        "UPDATE directions SET stability = -1 WHERE id = 2;"
        "INSERT INTO settings VALUES('parameters', 'x'), ('desired_retention', '7');");
  }
  OpenLog();
  // Neither stored setting can be used, so both fall back to their defaults instead of making the
  // log unusable.
  EXPECT_EQ(log->Settings(), ReviewSettings());
  const auto directions = ByDirection(log->Directions(Pair()));
  // Direction 3 is left out because its entry can't be read. Direction 2 stays, but its negative
  // stability counts as no memory state.
  ASSERT_EQ(directions.size(), 2u);
  EXPECT_FALSE(directions.at({{2, 7, -2}, 1}).Memory);
  int rows = 0;
  ASSERT_TRUE(log->ForEachReview(nullptr, [&rows](const LoggedReview&) { ++rows; }));
  // Of four rows, the first has a bad grade, the second a bad verdict, and the third belongs to
  // the direction with the unreadable entry.
  EXPECT_EQ(rows, 1);  // the second review of entry 1
  // A replay passes over the grade it can't use: entry 1 has one review left.
  ASSERT_TRUE(log->Rebuild());
  EXPECT_EQ(ByDirection(log->Directions(Pair())).at({{1, 7, -1}, 1}).Reviews, 1);
  EXPECT_TRUE(Record(2, 1, 104, Grade::Good));
  EXPECT_TRUE(log->Usable());
}

TEST_F(ReviewLogTest, AFileThatIsNoLogOfThisProgramIsRefusedOnceAndLeftAsItIs) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    Kind kind;
  };
  // The cases differ in how far the file gets: no SQLite file at all, only the first 15 bytes of a
  // header, a sound database without the log's mark, and one with the mark but a higher schema
  // version.
  const std::vector<Case> cases = {
      {"garbage", [](const fs::path& p) { test::WriteBytes(p, std::string(5000, 'x')); }, Kind::Damaged},
      {"truncated", [](const fs::path& p) { test::WriteBytes(p, "SQLite format 3"); }, Kind::Damaged},
      {"another program's database",
       [](const fs::path& p) { SqliteDatabase(p, SqliteDatabase::Access::ReadWrite).Execute("CREATE TABLE t(x)"); },
       Kind::NotALog},
      {"a newer schema",
       [](const fs::path& p) {
         SqliteDatabase db(p, SqliteDatabase::Access::ReadWrite);
         // SQLite keeps application_id and user_version in the file header. The first tells this
         // case from the database of another program, the second makes it a newer log.
         db.Execute("PRAGMA application_id=1312902223; PRAGMA user_version=2; CREATE TABLE future(x)");
       },
       Kind::Newer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.reset();
    fs::remove(LogPath());
    c.make(LogPath());
    const std::string bytes = test::ReadBytes(LogPath());
    for (const ReviewLog::Access access : {ReviewLog::Access::Write, ReviewLog::Access::Read}) {
      OpenLog(access);
      EXPECT_FALSE(log->Usable());
      const auto problem = log->TakeProblem();
      ASSERT_TRUE(problem);
      EXPECT_EQ(problem->What, c.kind);
      // TakeProblem hands a problem out once. The calls that follow fail quietly and must not
      // raise it again, so a caller can report it without repeating itself.
      EXPECT_FALSE(log->TakeProblem());
      EXPECT_FALSE(Record(1, 1, 100, Grade::Good));
      EXPECT_TRUE(log->Directions(Pair()).empty());
      EXPECT_FALSE(log->TakeProblem());
    }
    if (c.kind == Kind::Newer) {
      // Problem still gives the problem after TakeProblem has handed it out.
      EXPECT_NE(DescribeProblem(*log->Problem()).find("schema version 2"), std::string::npos);
    }
    EXPECT_EQ(test::ReadBytes(LogPath()), bytes);
  }
}

TEST_F(ReviewLogTest, APipeOrAFolderInPlaceOfTheLogIsRefusedWithoutWaiting) {
  log.reset();
  fs::remove(LogPath());
  test::MakePipe(LogPath());
  for (const ReviewLog::Access access : {ReviewLog::Access::Write, ReviewLog::Access::Read}) {
    // Opening a pipe normally waits until something opens its other end, so a plain open here
    // could hang the program at its start. The helper checks that the call returns.
    EXPECT_TRUE(test::ReturnsWithoutBlocking(LogPath(), [&] { OpenLog(access); }));
    EXPECT_EQ(log->Problem()->What, Kind::CantOpen);
  }
  fs::remove(LogPath());
  fs::create_directory(LogPath());
  OpenLog();
  EXPECT_EQ(log->Problem()->What, Kind::CantOpen);
}

TEST_F(ReviewLogTest, AnotherWriterHoldingTheLockStopsTheLogButNotTheCaller) {
  ASSERT_TRUE(Record(1, 1, 100, Grade::Good));
  SqliteDatabase other(LogPath(), SqliteDatabase::Access::ReadWrite);
  // The open transaction holds the write lock, so the log's own connection can't write until the
  // commit.
  SqliteTransaction held(other);
  EXPECT_FALSE(Record(1, 1, 101, Grade::Good));
  EXPECT_EQ(log->TakeProblem()->What, Kind::Locked);
  // Once stopped, the log stays quiet for the session, even when the lock is free again.
  held.Commit();
  EXPECT_FALSE(Record(1, 1, 102, Grade::Good));
  EXPECT_FALSE(log->TakeProblem());
  OpenLog();
  // Neither refused answer was kept for later: only the one recorded before the lock is in the
  // file.
  EXPECT_EQ(log->Directions(Pair()).at(0).Reviews, 1);
}

TEST_F(ReviewLogTest, AReadOnlyLogIsReadButNeverWritten) {
  ASSERT_TRUE(Record(1, 1, 100, Grade::Good));
  log.reset();
  // The permissions change while the log is closed, since a connection that is already open would
  // keep its right to write.
  fs::permissions(LogPath(), fs::perms::owner_read | fs::perms::group_read);
  const std::string bytes = test::ReadBytes(LogPath());
  OpenLog(ReviewLog::Access::Read);
  EXPECT_TRUE(log->Usable());
  EXPECT_EQ(log->Directions(Pair()).size(), 1u);
  OpenLog(ReviewLog::Access::Write);
  EXPECT_FALSE(Record(1, 1, 101, Grade::Good));
  EXPECT_EQ(log->TakeProblem()->What, Kind::ReadOnly);
  log.reset();
  EXPECT_EQ(test::ReadBytes(LogPath()), bytes);

  // In a read-only folder without a log there is nothing to read, and nothing is created.
  const fs::path folder = home / "locked";
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  ReviewLog missing(folder / ReviewLog::kFileName, ReviewLog::Access::Read);
  // A missing file isn't a problem for reading; the log is simply empty. Opening the same path for
  // writing reports ReadOnly at once, without waiting for an answer to record.
  EXPECT_TRUE(missing.Usable());
  EXPECT_TRUE(missing.Directions(Pair()).empty());
  ReviewLog unwritable(folder / ReviewLog::kFileName, ReviewLog::Access::Write);
  EXPECT_EQ(unwritable.Problem()->What, Kind::ReadOnly);
  EXPECT_FALSE(fs::exists(folder / ReviewLog::kFileName));
}

TEST_F(ReviewLogTest, AFullDiskStopsTheLogAndKeepsWhatItHeld) {
  ASSERT_TRUE(Record(1, 1, 100, Grade::Good));
  // No file may grow beyond what it holds now: every write that needs more space fails as on a full disk.
  std::uintmax_t largest = 0;
  // The limit applies to each file by itself, so the largest one sets it; a smaller limit could
  // already stop writes within the space that file has.
  for (const auto& file : fs::directory_iterator(home.Path()))
    if (file.is_regular_file()) largest = std::max(largest, file.file_size());
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that the log can handle.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // Only the soft limit is lowered, because a process without privileges couldn't raise the hard
  // limit again afterwards.
  limited.rlim_cur = static_cast<rlim_t>(largest);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::vector<ReviewAnswer> many;
  // Two hundred new directions need more space than the file has free, so the batch can't fit into
  // its existing pages.
  for (int i = 0; i < 200; ++i) many.push_back(Answer(100 + i, 1, 100, Grade::Good));
  // The result is only stored here and checked once the limit is lifted, since the test's own
  // output may go to a file too.
  const bool written = log->RecordAll(Pair(), many);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(written);
  const auto problem = log->TakeProblem();
  ASSERT_TRUE(problem);
  // The system reports a file over its limit with another error than a full disk, so either kind
  // is accepted.
  EXPECT_TRUE(problem->What == Kind::Full || problem->What == Kind::Failed) << DescribeProblem(*problem);
  OpenLog();
  // The batch is stored whole or not at all: only the direction recorded before the limit remains.
  EXPECT_EQ(log->Directions(Pair()).size(), 1u);
}

}  // namespace
}  // namespace nalo
