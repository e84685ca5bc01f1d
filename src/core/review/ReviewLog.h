// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The review log: every judged answer of every test, in the SQLite database reviews.sqlite of the program
// folder, with the memory state that replaying each entry's direction gives. The log never stops a test: a
// database that can't be opened or written says so once (TakeProblem) and the calls that need it answer
// nothing from then on.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Clock.h"
#include "core/data/EntryKey.h"
#include "core/data/Language.h"
#include "core/review/MemoryModel.h"
#include "core/review/ReviewGrade.h"
#include "core/review/ReviewSettings.h"

namespace nalo {

class SqliteDatabase;
class SqliteError;

// A language pair as the log knows it: its two languages by lower-case name in a fixed order, whichever is
// language 1, so that the pair opened either way round finds the same reviews.
struct ReviewPair {
  std::string First, Second;
  bool Reversed = false;  // language 1 of the pair as opened is Second
  static ReviewPair Of(const Language& language1, const Language& language2);
  // Sides 1 and 2 of the pair as opened to those stored, and back.
  int StoredSide(int side) const { return Reversed ? 3 - side : side; }
  int SideOf(int storedSide) const { return StoredSide(storedSide); }
};

// One judged answer. Side is the side that was asked for (the answer side) of the pair as opened; Day the
// learner day of Time in the learner's time zone then.
struct ReviewAnswer {
  EntryKey Entry;
  int Side = 1;
  UtcTime Time{};
  int Day = 0;
  AnswerMode Mode = AnswerMode::Typed;
  VerdictKind Verdict = VerdictKind::Right;
  nalo::Grade Grade = Grade::Good;
  std::int64_t AnswerMs = 0;
};

// What the log knows of one direction of an entry (the side asked for) since its last reset.
struct DirectionState {
  EntryKey Entry;
  int Side = 1;
  std::optional<MemoryState> Memory;  // none before the first review
  int FirstDay = 0;                   // the days of the first and the last review
  int LastDay = 0;
  int Reviews = 0;
};

// A review as the log holds it: the answer, and what recording it made of the direction's memory.
struct LoggedReview {
  std::int64_t Id = 0;
  std::int64_t Direction = 0;  // the direction's row; for grouping
  ReviewAnswer Answer;
  std::optional<int> ElapsedDays;  // learner days since the review before; none for the first
  MemoryState After;
};

// One direction's reviews since its start or a reset, in the order they were made: what the optimizer fits.
struct ReviewHistory {
  struct Step {
    int Day;
    nalo::Grade Grade;
  };
  std::vector<Step> Steps;
};

struct LogProblem {
  enum class Kind {
    CantOpen,  // the file can't be opened or created
    Locked,    // another program holds the database's write lock past the wait
    Damaged,   // not a database, or a damaged one
    ReadOnly,  // the file or its folder can't be written
    Full,      // the disk is full
    Newer,     // a newer program's schema
    NotALog,   // some other database
    Failed,    // any other failure of a read or a write
  };
  Kind What = Kind::Failed;
  std::filesystem::path Path;
  std::string Detail;  // SQLite's message
  int Version = 0;     // Newer: the file's schema version
};
// One line for a terminal or a message: what is wrong with the log and that it is left as it is.
std::string DescribeProblem(const LogProblem& problem);

class ReviewLog {
 public:
  static constexpr int kSchemaVersion = 1;
  static constexpr const char* kFileName = "reviews.sqlite";

  // Write creates a missing database; Read leaves a missing one missing and answers as an empty log.
  enum class Access { Write, Read };
  // Opens (and when needed creates or migrates) the database at path. Never throws.
  ReviewLog(std::filesystem::path path, Access access);
  ~ReviewLog();
  ReviewLog(const ReviewLog&) = delete;
  ReviewLog& operator=(const ReviewLog&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // False once a problem arose: from then on nothing is read or written.
  [[nodiscard]] bool Usable() const { return !problem_; }
  const std::optional<LogProblem>& Problem() const { return problem_; }
  // The problem the first time it is asked for, none afterwards: it is reported once.
  std::optional<LogProblem> TakeProblem();

  // The stored settings; the defaults for what isn't stored (or can't be read).
  ReviewSettings Settings();
  // Stores every setting; new parameters rebuild the memory states in the same transaction.
  [[nodiscard]] bool StoreSettings(const ReviewSettings& settings);

  // Records one answer and answers the direction's memory state after it, computed with the stored parameters
  // from the state before. None when the log can't be written.
  std::optional<MemoryState> Record(const ReviewPair& pair, const ReviewAnswer& answer);
  // Records several answers in one transaction, in their order.
  [[nodiscard]] bool RecordAll(const ReviewPair& pair, const std::vector<ReviewAnswer>& answers);
  // The directions of the pair that have a review or a reset, sides of the pair as opened.
  std::vector<DirectionState> Directions(const ReviewPair& pair);
  // Every review, or those of one pair, in the order they were recorded, sides of the pair as opened. False
  // when the log can't be read.
  [[nodiscard]] bool ForEachReview(const ReviewPair* pair, const std::function<void(const LoggedReview&)>& visit);
  // The reviews of every direction, split where the direction was reset.
  std::vector<ReviewHistory> Histories();
  // Resets both directions of entry in every pair: they start again as new, and their reviews stay in the log.
  // Answers how many directions were reset; none when the log can't be written.
  std::optional<int> Forget(const EntryKey& entry, UtcTime time);
  // Replays every direction's reviews since its last reset with the stored parameters.
  [[nodiscard]] bool Rebuild();

 private:
  struct Statements;

  void Open(Access access);
  void Migrate(int from);
  void Fail(const SqliteError& error);
  void Fail(LogProblem::Kind what, std::string detail = {});
  // The pair's row; with create a new one when the pair has none yet (0 otherwise).
  std::int64_t PairId(const ReviewPair& pair, bool create);
  ReviewSettings ReadSettings();
  // Runs write in one transaction with the model of the stored parameters; false (and the log unusable) when
  // the log can't be written.
  [[nodiscard]] bool Write(const std::function<void(const MemoryModel& model)>& write);
  MemoryState RecordIn(std::int64_t pairId, const ReviewPair& pair, const ReviewAnswer& answer,
                       const MemoryModel& model);
  void RebuildIn(const MemoryModel& model);
  // The entries and sides (as stored) of the directions of a pair (all pairs for 0), by row: rows are numbered
  // from 1 as they are added, so a vector finds them fastest. Side 0 marks a row of another pair.
  struct DirectionRow {
    EntryKey Entry;
    int Side = 0;
  };
  std::vector<DirectionRow> DirectionRows(std::int64_t pairId);
  // The highest review before the last reset of each direction.
  std::unordered_map<std::int64_t, std::int64_t> ResetBoundaries();

  std::filesystem::path path_;
  std::unique_ptr<SqliteDatabase> db_;  // none for a missing log opened for reading
  std::unique_ptr<Statements> statements_;
  std::unordered_map<std::string, std::int64_t> pairIds_;
  std::optional<LogProblem> problem_;
  bool reported_ = false;
};

}  // namespace nalo
