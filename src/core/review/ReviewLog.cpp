// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/ReviewLog.h"

#include <sqlite3.h>

#include <cmath>

#include "core/io/SafeFile.h"
#include "core/review/Sqlite.h"
#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

// "NALO": the database's application_id, so that another program's database is never taken for a log.
constexpr std::int64_t kApplicationId = 0x4E414C4F;
// A second writer (the program and nalo-tool at once) holds the lock for one short transaction; longer than
// this, and the answer is not worth waiting for in the middle of a test.
constexpr std::chrono::milliseconds kBusyTimeout{250};

// Schema version n + 1 from version n, each in the transaction that also sets the version.
const char* const kMigrations[] = {
    R"(CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);
       CREATE TABLE pairs(id INTEGER PRIMARY KEY, language1 TEXT NOT NULL, language2 TEXT NOT NULL,
                          UNIQUE(language1, language2));
       CREATE TABLE directions(id INTEGER PRIMARY KEY, pair INTEGER NOT NULL, entry TEXT NOT NULL,
                               side INTEGER NOT NULL, stability REAL, difficulty REAL, first_day INTEGER,
                               last_day INTEGER, reviews INTEGER NOT NULL DEFAULT 0, UNIQUE(pair, entry, side));
       CREATE TABLE reviews(id INTEGER PRIMARY KEY, direction INTEGER NOT NULL, time INTEGER NOT NULL,
                            day INTEGER NOT NULL, mode TEXT NOT NULL, verdict TEXT NOT NULL, grade INTEGER NOT NULL,
                            answer_ms INTEGER NOT NULL, elapsed_days INTEGER, stability REAL NOT NULL,
                            difficulty REAL NOT NULL);
       CREATE TABLE resets(id INTEGER PRIMARY KEY, direction INTEGER NOT NULL, time INTEGER NOT NULL,
                           last_review INTEGER NOT NULL);)",
};
// Migrate indexes the array by version up to kSchemaVersion, so a new migration and the raised
// version must come together. An entry already in use must stay as it is: a log at that version no
// longer runs it.
static_assert(std::size(kMigrations) == ReviewLog::kSchemaVersion);

// The cases are SQLite's primary result codes; a code without a case becomes Failed, where only
// the detail text tells what happened.
LogProblem::Kind KindOf(int code) {
  switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return LogProblem::Kind::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return LogProblem::Kind::Damaged;
    case SQLITE_READONLY:
    case SQLITE_PERM: return LogProblem::Kind::ReadOnly;
    case SQLITE_FULL: return LogProblem::Kind::Full;
    case SQLITE_CANTOPEN: return LogProblem::Kind::CantOpen;
    default: return LogProblem::Kind::Failed;
  }
}

// Language names as the log stores them: lower case, in UTF-8.
std::string NameKey(const Language& language) {
  return NameToUtf8(language.LowerName());
}

// Grades are stored as integers, so this range check needs Again to stay the lowest and Easy the
// highest value. It comes before each cast of a stored number to Grade.
bool IsGrade(std::int64_t grade) {
  return grade >= static_cast<int>(Grade::Again) && grade <= static_cast<int>(Grade::Easy);
}

bool IsSide(std::int64_t side) {
  return side == 1 || side == 2;
}

// A state read back; none for values that no write of this program makes.
std::optional<MemoryState> StateOf(double stability, double difficulty) {
  // Written as a negated "inside the range" rather than as "outside the range", so that a NaN, for
  // which every comparison is false, is refused too.
  if (!(stability >= kMinStability && stability <= kMaxStability && difficulty >= kMinDifficulty &&
        difficulty <= kMaxDifficulty))
    return std::nullopt;
  return MemoryState{stability, difficulty};
}

}  // namespace

ReviewPair ReviewPair::Of(const Language& language1, const Language& language2) {
  std::string a = NameKey(language1);
  std::string b = NameKey(language2);
  // Orders the names by their bytes, so both ways of opening a pair give the same First and
  // Second. With "german" as language 1 and "english" as language 2, First is "english" and
  // Reversed is true; side 1 as opened is then stored as 3 - 1 = 2, and the same subtraction leads
  // back.
  if (b < a) return {std::move(b), std::move(a), true};
  return {std::move(a), std::move(b), false};
}

// Only some kinds show SQLite's message; for the others the sentence already gives the cause.
// Failed leaves the switch for the general sentence at the end.
std::string DescribeProblem(const LogProblem& problem) {
  const std::string log = "the review log " + problem.Path.string();
  const std::string detail = problem.Detail.empty() ? "" : " (" + problem.Detail + ")";
  switch (problem.What) {
    case LogProblem::Kind::CantOpen: return log + " can't be opened" + detail;
    case LogProblem::Kind::Locked: return log + " is locked by another program";
    case LogProblem::Kind::Damaged: return log + " is damaged" + detail + "; it is left as it is";
    case LogProblem::Kind::ReadOnly: return log + " can't be written: the file or its folder is read-only";
    case LogProblem::Kind::Full: return log + " can't be written: the disk is full";
    case LogProblem::Kind::Newer:
      return log + " has the schema version " + std::to_string(problem.Version) + " of a newer Nalo (this one knows " +
             std::to_string(ReviewLog::kSchemaVersion) + "); it is left as it is";
    case LogProblem::Kind::NotALog: return problem.Path.string() + " is not a review log of Nalo; it is left as it is";
    case LogProblem::Kind::Failed: break;
  }
  return log + " can't be used" + detail;
}

// The statements of recording, prepared once: a test records an answer at a time.
struct ReviewLog::Statements {
  // Preparing needs the tables to exist, so Open creates this only after the migration. RecordIn
  // reads the columns of FindDirection by position and binds by number, so a change to the SQL
  // here has to be matched there.
  explicit Statements(SqliteDatabase& db)
      : FindDirection(db.Prepare("SELECT id, stability, difficulty, last_day, reviews FROM directions "
                                 "WHERE pair = ?1 AND entry = ?2 AND side = ?3")),
        AddDirection(db.Prepare("INSERT INTO directions(pair, entry, side) VALUES(?1, ?2, ?3)")),
        AddReview(db.Prepare("INSERT INTO reviews(direction, time, day, mode, verdict, grade, answer_ms, "
                             "elapsed_days, stability, difficulty) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")),
        UpdateDirection(db.Prepare("UPDATE directions SET stability = ?2, difficulty = ?3, "
                                   "first_day = coalesce(first_day, ?4), last_day = ?4, reviews = reviews + 1 "
                                   "WHERE id = ?1")),
        Parameters(db.Prepare("SELECT value FROM settings WHERE key = 'parameters'")) {}

  SqliteStatement FindDirection, AddDirection, AddReview, UpdateDirection, Parameters;
};

// An SqliteError from opening becomes the stored problem, so the object exists either way and the
// caller has to ask Usable.
ReviewLog::ReviewLog(fs::path path, Access access) : path_(std::move(path)) {
  try {
    Open(access);
  } catch (const SqliteError& error) {
    Fail(error);
  }
}

// Defined here because Statements and SqliteDatabase are only declared in the header, and a
// unique_ptr needs the complete type to delete what it owns.
ReviewLog::~ReviewLog() = default;

// Leaves one of three states: a problem and no database; no problem and no database, for a missing
// log opened for reading; or an open database with its statements. The other methods tell them
// apart by Usable, db_ and statements_.
void ReviewLog::Open(Access access) {
  std::error_code ec;
  const fs::file_status status = fs::status(path_, ec);
  const bool exists = fs::exists(status);
  // Not a problem: without db_ the reading methods answer as for an empty log, and the file isn't
  // created just because someone looked.
  if (!exists && access == Access::Read) return;
  // A pipe or a device would hold the first read up for ever.
  if (exists && !fs::is_regular_file(status)) return Fail(LogProblem::Kind::CantOpen, "not a regular file");
  // The system lets the superuser write anything; a log whose file or folder says read-only stays unwritten.
  const bool readOnly = IsReadOnly(path_) || (!exists && IsReadOnly(path_.parent_path()));
  // Only writing fails here. A read-only log can still be opened for reading, while an existing
  // writable one is opened read-write even for Access::Read, because it may need a migration.
  if (readOnly && access == Access::Write) return Fail(LogProblem::Kind::ReadOnly);
  db_ = std::make_unique<SqliteDatabase>(
      path_, readOnly ? SqliteDatabase::Access::ReadOnly : SqliteDatabase::Access::ReadWrite);
  // Set before the first query, so that the checks below already wait for a lock instead of
  // failing at once.
  db_->SetBusyTimeout(kBusyTimeout);
  // Read before anything is written, so that a file that isn't ours, or is newer, stays as it was.
  const std::int64_t application = db_->QueryInteger("PRAGMA application_id");
  const std::int64_t version = db_->QueryInteger("PRAGMA user_version");
  const std::int64_t tables = db_->QueryInteger("SELECT count(*) FROM sqlite_master");
  // A new or empty file has application_id 0 and no tables, and is accepted to become a log. An id
  // of 0 with tables, or another id, means some other program's database.
  if (application != kApplicationId && (application != 0 || tables > 0)) return Fail(LogProblem::Kind::NotALog);
  if (version > kSchemaVersion) {
    Fail(LogProblem::Kind::Newer);
    // Fail has just filled problem_, so it can be dereferenced; the version is added for the
    // message of DescribeProblem.
    problem_->Version = static_cast<int>(version);
    return;
  }
  // Comes after the checks above because switching to WAL changes the database file, which a
  // foreign or newer database must not suffer.
  if (!readOnly) {
    // WAL lets a reader go on while a writer writes; NORMAL syncs at checkpoints only, which keeps a write of
    // one answer well under a millisecond and loses at most the last answers on a power cut, never the file.
    db_->Execute("PRAGMA journal_mode=WAL");
    db_->Execute("PRAGMA synchronous=NORMAL");
  }
  if (version < kSchemaVersion) {
    // An old schema can't be brought up to date in a file that mustn't be written, and the
    // statements below expect the current tables.
    if (readOnly) return Fail(LogProblem::Kind::ReadOnly);
    Migrate(static_cast<int>(version));
  }
  // Set last: a non-null statements_ tells Write that the schema is current and the database open.
  statements_ = std::make_unique<Statements>(*db_);
}

void ReviewLog::Migrate(int from) {
  // The steps and the new version are committed together, so a migration broken off midway leaves
  // the old version and starts again at the next opening.
  SqliteTransaction transaction(*db_);
  // Another program may have migrated the log while this one waited for the lock.
  if (db_->QueryInteger("PRAGMA user_version") != from) return;
  // Entry n leads from version n to n + 1: a new file at version 0 begins with entry 0, and a log
  // at the current version runs none.
  for (int version = from; version < kSchemaVersion; ++version) db_->Execute(kMigrations[version]);
  db_->Execute("PRAGMA application_id=" + std::to_string(kApplicationId));
  db_->Execute("PRAGMA user_version=" + std::to_string(kSchemaVersion));
  transaction.Commit();
}

void ReviewLog::Fail(const SqliteError& error) {
  Fail(KindOf(error.Code()), error.what());
}

void ReviewLog::Fail(LogProblem::Kind what, std::string detail) {
  // The first problem is kept, since later failures tend to follow from it. Once it is set, Usable
  // stays false for the life of the object.
  if (!problem_) problem_ = LogProblem{what, path_, std::move(detail), 0};
  // The statements go before the connection they were prepared on.
  statements_.reset();
  db_.reset();
}

std::optional<LogProblem> ReviewLog::TakeProblem() {
  if (!problem_ || reported_) return std::nullopt;
  // Only the report is used up: problem_ stays set, so Usable and Problem answer as before.
  reported_ = true;
  return problem_;
}

// ---- Settings ----

ReviewSettings ReviewLog::ReadSettings() {
  // Starts from the defaults and overlays what is stored, so a key missing from the table needs no
  // special case.
  ReviewSettings settings;
  SqliteStatement select = db_->Prepare("SELECT key, value FROM settings");
  std::string ignored;
  // A stored value that doesn't read back keeps its default.
  while (select.Step()) static_cast<void>(SetReviewSetting(settings, select.Text(0), select.Text(1), ignored));
  return settings;
}

ReviewSettings ReviewLog::Settings() {
  // A missing log gives the defaults without becoming a problem; a failed read gives them too, but
  // makes the log unusable.
  if (!db_ || !Usable()) return {};
  try {
    return ReadSettings();
  } catch (const SqliteError& error) {
    Fail(error);
    return {};
  }
}

bool ReviewLog::StoreSettings(const ReviewSettings& settings) {
  // Settings and rebuilt states share one transaction, so the stored states never belong to other
  // parameters than the stored ones.
  return Write([&](const MemoryModel& stored) {
    SqliteStatement store = db_->Prepare("INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)");
    for (const std::string_view key : kReviewSettingKeys) {
      store.Bind(1, key).Bind(2, ReviewSettingText(settings, key));
      store.Run();
    }
    // "stored" was read before the loop above replaced the row, so it still holds the old
    // parameters, or the defaults if there were none. The replay is given the new ones explicitly
    // and is skipped when only other settings changed.
    if (stored.Parameters() != settings.Parameters) RebuildIn(MemoryModel(settings.Parameters));
  });
}

// ---- Recording ----

std::int64_t ReviewLog::PairId(const ReviewPair& pair, bool create) {
  // The tab keeps the two names apart: without it "ab" with "c" and "a" with "bc" would share one
  // key.
  const std::string key = pair.First + '\t' + pair.Second;
  if (const auto known = pairIds_.find(key); known != pairIds_.end()) return known->second;
  SqliteStatement find = db_->Prepare("SELECT id FROM pairs WHERE language1 = ?1 AND language2 = ?2");
  find.Bind(1, pair.First).Bind(2, pair.Second);
  std::int64_t id = 0;
  if (find.Step()) {
    id = find.Integer(0);
  } else if (create) {
    SqliteStatement add = db_->Prepare("INSERT INTO pairs(language1, language2) VALUES(?1, ?2)");
    add.Bind(1, pair.First).Bind(2, pair.Second);
    add.Run();
    id = db_->LastInsertId();
  }
  // 0 stands for "no such pair" and isn't cached, so a pair added later is still found. A cached
  // id stays valid because no method deletes pairs; only a rollback can undo one, and Write then
  // empties the cache.
  if (id != 0) pairIds_[key] = id;
  return id;
}

// Finds or adds the direction, computes the new state from the old one, then appends the review
// and updates the direction. Must run inside Write: the review and the state derived from it have
// to be committed together, and an SqliteError is left for Write to catch.
MemoryState ReviewLog::RecordIn(std::int64_t pairId, const ReviewPair& pair, const ReviewAnswer& answer,
                                const MemoryModel& model) {
  Statements& s = *statements_;
  const std::string entry = answer.Entry.Text();
  const int side = pair.StoredSide(answer.Side);
  s.FindDirection.Bind(1, pairId).Bind(2, entry).Bind(3, side);
  std::int64_t direction = 0;
  std::optional<MemoryState> before;
  std::optional<int> elapsed;
  if (s.FindDirection.Step()) {
    direction = s.FindDirection.Integer(0);
    // A direction that was reset keeps its row with reviews = 0. It counts as new here, but its
    // id, and so its link to the old reviews, stays the same.
    if (s.FindDirection.Integer(4) > 0) {
      before = StateOf(s.FindDirection.Real(1), s.FindDirection.Real(2));
      elapsed = answer.Day - static_cast<int>(s.FindDirection.Integer(3));
    }
  }
  // Comes after the last column is read and before the next use: SQLite refuses to bind to a
  // statement that was stepped and not reset.
  s.FindDirection.Reset();
  if (direction == 0) {
    s.AddDirection.Bind(1, pairId).Bind(2, entry).Bind(3, side);
    s.AddDirection.Run();
    // Has to be read before the review is inserted, since that insert changes the last row id.
    direction = db_->LastInsertId();
  }
  // A review dated before the one before (the clock was put back) counts as one of the same day.
  const int elapsedDays = elapsed ? std::max(*elapsed, 0) : 0;
  const MemoryState after = model.Review(before, elapsedDays, answer.Grade);
  s.AddReview.Bind(1, direction)
      .Bind(2, static_cast<std::int64_t>(answer.Time.time_since_epoch().count()))
      .Bind(3, answer.Day)
      .Bind(4, AnswerModeWord(answer.Mode))
      .Bind(5, VerdictKindWord(answer.Verdict))
      .Bind(6, static_cast<int>(answer.Grade))
      .Bind(7, answer.AnswerMs);
  // NULL marks the first review since the start or a reset, which differs from 0, a second review
  // on the same day.
  if (before)
    s.AddReview.Bind(8, elapsedDays);
  else
    s.AddReview.BindNull(8);
  s.AddReview.Bind(9, after.Stability).Bind(10, after.Difficulty);
  s.AddReview.Run();
  // The SQL counts the review and sets first_day only if it is still NULL. Reviews on days 100 and
  // 103 leave first_day 100, last_day 103 and reviews 2. RebuildIn has to follow the same rules,
  // or a replay would give other values than recording did.
  s.UpdateDirection.Bind(1, direction).Bind(2, after.Stability).Bind(3, after.Difficulty).Bind(4, answer.Day);
  s.UpdateDirection.Run();
  return after;
}

std::optional<MemoryState> ReviewLog::Record(const ReviewPair& pair, const ReviewAnswer& answer) {
  std::optional<MemoryState> after;
  const bool recorded =
      Write([&](const MemoryModel& model) { after = RecordIn(PairId(pair, true), pair, answer, model); });
  // The state is set before the commit, so it is handed out only when the commit went through.
  return recorded ? after : std::nullopt;
}

bool ReviewLog::RecordAll(const ReviewPair& pair, const std::vector<ReviewAnswer>& answers) {
  return Write([&](const MemoryModel& model) {
    const std::int64_t pairId = PairId(pair, true);
    // Each answer finds the row as the answer before left it, so two answers for one direction
    // build on each other. If one fails, none is kept.
    for (const ReviewAnswer& answer : answers) RecordIn(pairId, pair, answer, model);
  });
}

// The one way to change the log's contents after opening. The callback runs inside the transaction
// and reports failure by throwing SqliteError; whatever it wrote is then undone and the log is
// closed for good.
bool ReviewLog::Write(const std::function<void(const MemoryModel& model)>& write) {
  if (!Usable()) return false;
  // No problem and no statements means a missing log that was opened for reading. Writing needs a
  // log opened with Access::Write; the attempt makes this one unusable.
  if (!statements_) {
    Fail(LogProblem::Kind::ReadOnly);
    return false;
  }
  try {
    SqliteTransaction transaction(*db_);
    // Read inside the transaction: another program may have fitted new parameters since the log was opened.
    std::optional<ModelParameters> stored;
    if (statements_->Parameters.Step()) stored = ParseParameters(statements_->Parameters.Text(0));
    // The text is parsed before the reset, and the reset readies the statement for the next Write.
    statements_->Parameters.Reset();
    // Parameters that are missing or don't parse are replaced by the defaults as a whole.
    write(MemoryModel(stored.value_or(kDefaultModelParameters)));
    transaction.Commit();
    return true;
  } catch (const SqliteError& error) {
    // Rolled back: a pair added in it is gone again.
    pairIds_.clear();
    // The transaction object belongs to the try block and is already gone here, so the rollback
    // ran while the database was still open. Fail may now close it.
    Fail(error);
    return false;
  }
}

// ---- Reading ----

std::vector<ReviewLog::DirectionRow> ReviewLog::DirectionRows(std::int64_t pairId) {
  // More rows than this no log of a learner holds; a row numbered beyond it was not written by this program.
  constexpr std::int64_t kMostDirections = std::int64_t{1} << 26;
  std::vector<DirectionRow> rows;
  // The parameter 0 makes the first condition true for every row and so selects all pairs; PairId
  // uses 0 for "none" and not as a real id.
  SqliteStatement select = db_->Prepare("SELECT id, entry, side FROM directions WHERE ?1 = 0 OR +pair = ?1");
  select.Bind(1, pairId);
  while (select.Step()) {
    const std::int64_t id = select.Integer(0);
    const auto entry = EntryKey::FromText(select.Text(1));
    // Must stay ahead of the resize: the id becomes a vector index, and one damaged row with a
    // huge id would otherwise ask for a huge vector.
    if (id <= 0 || id >= kMostDirections || !entry || !IsSide(select.Integer(2))) continue;
    // Grows just far enough: id 5 in an empty vector makes 6 slots, and the slots 0 to 4 keep Side
    // 0 until a row fills them.
    if (rows.size() <= static_cast<std::size_t>(id)) rows.resize(static_cast<std::size_t>(id) + 1);
    rows[static_cast<std::size_t>(id)] = {*entry, static_cast<int>(select.Integer(2))};
  }
  return rows;
}

std::vector<DirectionState> ReviewLog::Directions(const ReviewPair& pair) {
  std::vector<DirectionState> directions;
  if (!db_ || !Usable()) return directions;
  try {
    const std::int64_t pairId = PairId(pair, false);
    // Asked without creating: a pair that has never been recorded has no directions, and a read
    // adds no row for it.
    if (pairId == 0) return directions;
    SqliteStatement select = db_->Prepare(
        // "+pair": a scan of the table reads the rows in order, faster than the index that finds them one by one.
        "SELECT entry, side, stability, difficulty, first_day, last_day, reviews FROM directions WHERE +pair = ?1");
    select.Bind(1, pairId);
    while (select.Step()) {
      const auto entry = EntryKey::FromText(select.Text(0));
      if (!entry || !IsSide(select.Integer(1))) continue;
      DirectionState state;
      state.Entry = *entry;
      state.Side = pair.SideOf(static_cast<int>(select.Integer(1)));
      state.Reviews = static_cast<int>(select.Integer(6));
      // The other columns are NULL until a review is recorded, so they are read only then. Memory
      // can still be none with reviews present, when the stored state is out of range; callers
      // have to test it.
      if (state.Reviews > 0) {
        state.Memory = StateOf(select.Real(2), select.Real(3));
        state.FirstDay = static_cast<int>(select.Integer(4));
        state.LastDay = static_cast<int>(select.Integer(5));
      }
      directions.push_back(state);
    }
  } catch (const SqliteError& error) {
    Fail(error);
    // Drops the rows read so far, so that a part of the directions isn't taken for all of them.
    directions.clear();
  }
  return directions;
}

// True with no visits means there is nothing to read: a missing log or a pair without a row. False
// can also come after some visits, so the caller has to discard what it gathered. Without a pair,
// sides are passed as stored.
bool ReviewLog::ForEachReview(const ReviewPair* pair, const std::function<void(const LoggedReview&)>& visit) {
  if (!Usable()) return false;
  if (!db_) return true;
  try {
    const std::int64_t pairId = pair ? PairId(*pair, false) : 0;
    if (pair && pairId == 0) return true;
    const auto directions = DirectionRows(pairId);
    // Reads the reviews of all pairs in id order, which is the order of recording; the lookup in
    // the directions vector below sorts out the other pairs without a join.
    SqliteStatement select = db_->Prepare(
        "SELECT id, direction, time, day, mode, verdict, grade, answer_ms, elapsed_days, stability, difficulty "
        "FROM reviews ORDER BY id");
    LoggedReview review;
    while (select.Step()) {
      const std::int64_t id = select.Integer(1);
      if (id <= 0 || static_cast<std::size_t>(id) >= directions.size()) continue;
      const DirectionRow& direction = directions[static_cast<std::size_t>(id)];
      // An empty slot: the direction belongs to another pair, or its row was passed over as
      // unreadable.
      if (direction.Side == 0) continue;
      const auto mode = AnswerModeFromWord(select.Text(4));
      const auto verdict = VerdictKindFromWord(select.Text(5));
      const auto after = StateOf(select.Real(9), select.Real(10));
      // A row that no write of this program makes is passed over rather than shown as something it isn't.
      if (!mode || !verdict || !IsGrade(select.Integer(6)) || !after) continue;
      review.Id = select.Integer(0);
      review.Direction = id;
      review.Answer.Entry = direction.Entry;
      review.Answer.Side = pair ? pair->SideOf(direction.Side) : direction.Side;
      review.Answer.Time = UtcTime(std::chrono::milliseconds(select.Integer(2)));
      review.Answer.Day = static_cast<int>(select.Integer(3));
      review.Answer.Mode = *mode;
      review.Answer.Verdict = *verdict;
      review.Answer.Grade = static_cast<Grade>(select.Integer(6));
      review.Answer.AnswerMs = select.Integer(7);
      review.ElapsedDays = select.IsNull(8) ? std::nullopt : std::optional<int>(static_cast<int>(select.Integer(8)));
      review.After = *after;
      // The same object is filled again for the next row, so a visitor has to copy what it wants
      // to keep.
      visit(review);
    }
    return true;
  } catch (const SqliteError& error) {
    Fail(error);
    return false;
  }
}

std::unordered_map<std::int64_t, std::int64_t> ReviewLog::ResetBoundaries() {
  std::unordered_map<std::int64_t, std::int64_t> boundaries;
  // A direction can be reset several times; the highest last_review belongs to its latest reset,
  // and a replay needs no other.
  SqliteStatement select = db_->Prepare("SELECT direction, max(last_review) FROM resets GROUP BY direction");
  while (select.Step()) boundaries[select.Integer(0)] = select.Integer(1);
  return boundaries;
}

std::vector<ReviewHistory> ReviewLog::Histories() {
  std::vector<ReviewHistory> histories;
  if (!db_ || !Usable()) return histories;
  try {
    // Each reset starts a new history: the reviews before it still tell how the learner remembers.
    std::unordered_map<std::int64_t, std::vector<std::int64_t>> resets;
    // Ordered by id, so each direction's cuts come in the order of its resets, and the lambda
    // below can walk them once alongside the reviews.
    SqliteStatement select = db_->Prepare("SELECT direction, last_review FROM resets ORDER BY id");
    while (select.Step()) resets[select.Integer(0)].push_back(select.Integer(1));
    // For one direction, the index of the history now being filled and how many of its resets lie
    // behind. An index is kept because a reference would dangle when the histories vector grows.
    struct Open {
      std::size_t History;
      std::size_t ResetsPassed = 0;
    };
    std::unordered_map<std::int64_t, Open> open;
    const bool read = ForEachReview(nullptr, [&](const LoggedReview& review) {
      // The insertion succeeds only for a direction's first review, so "fresh" starts out true
      // exactly then.
      auto [at, fresh] = open.try_emplace(review.Direction, Open{histories.size()});
      if (const auto cuts = resets.find(review.Direction); cuts != resets.end()) {
        std::size_t& passed = at->second.ResetsPassed;
        // A reset counts as passed once a review has a higher id than its last_review. With
        // reviews 3, 5 and 9 and a reset at 5, review 5 still joins 3 (5 < 5 is false), while 9
        // starts a new history. Two resets with no review between them are passed together and
        // make one new history, never an empty one.
        for (; passed < cuts->second.size() && cuts->second[passed] < review.Id; ++passed) fresh = true;
      }
      if (fresh) {
        at->second.History = histories.size();
        histories.emplace_back();
      }
      histories[at->second.History].Steps.push_back({review.Answer.Day, review.Answer.Grade});
    });
    if (!read) histories.clear();
  } catch (const SqliteError& error) {
    Fail(error);
    histories.clear();
  }
  return histories;
}

// ---- Resetting and replaying ----

std::optional<int> ReviewLog::Forget(const EntryKey& entry, UtcTime time) {
  int count = 0;
  const bool reset = Write([&](const MemoryModel&) {
    // The highest id in the whole log, not just of this entry: every review of the entry so far
    // lies at or below it, and later ones get higher ids.
    const std::int64_t lastReview = db_->QueryInteger("SELECT coalesce(max(id), 0) FROM reviews");
    // Has no condition on pair or side, which is what makes the reset reach both directions in
    // every pair.
    SqliteStatement select = db_->Prepare("SELECT id FROM directions WHERE entry = ?1");
    select.Bind(1, entry.Text());
    // The ids are collected first, so that no direction row is updated while the select is still
    // walking over the table.
    std::vector<std::int64_t> directions;
    while (select.Step()) directions.push_back(select.Integer(0));
    SqliteStatement add = db_->Prepare("INSERT INTO resets(direction, time, last_review) VALUES(?1, ?2, ?3)");
    SqliteStatement clear = db_->Prepare(
        "UPDATE directions SET stability = NULL, difficulty = NULL, first_day = NULL, last_day = NULL, "
        "reviews = 0 WHERE id = ?1");
    // The reset row and the cleared state belong together: without the reset row, the next rebuild
    // would bring the old state back from the reviews.
    for (const std::int64_t direction : directions) {
      add.Bind(1, direction).Bind(2, static_cast<std::int64_t>(time.time_since_epoch().count())).Bind(3, lastReview);
      add.Run();
      clear.Bind(1, direction);
      clear.Run();
    }
    // Counts the rows found, including any already without reviews; an entry the log doesn't know
    // gives 0, not none.
    count = static_cast<int>(directions.size());
  });
  return reset ? std::optional(count) : std::nullopt;
}

// Replays the reviews in memory, then writes the results to the directions. The review rows aren't
// touched, so their stability and difficulty stay as computed when recorded. Must run inside
// Write, so that no reader sees the cleared states in between.
void ReviewLog::RebuildIn(const MemoryModel& model) {
  struct Replayed {
    std::optional<MemoryState> Memory;
    int FirstDay = 0, LastDay = 0, Reviews = 0;
  };
  const auto boundaries = ResetBoundaries();
  std::unordered_map<std::int64_t, Replayed> replayed;
  SqliteStatement select = db_->Prepare("SELECT id, direction, day, grade FROM reviews ORDER BY id");
  while (select.Step()) {
    const std::int64_t direction = select.Integer(1);
    const auto boundary = boundaries.find(direction);
    // Inclusive, matching Forget: with a boundary of 5, review 5 is forgotten and review 6 is the
    // first to count.
    if ((boundary != boundaries.end() && select.Integer(0) <= boundary->second) || !IsGrade(select.Integer(3)))
      continue;
    Replayed& r = replayed[direction];
    const int day = static_cast<int>(select.Integer(2));
    // Uses the count and the last day from before this review, so both are updated only
    // afterwards. As in recording, a day that goes backwards counts as 0 elapsed days.
    r.Memory =
        model.Review(r.Memory, r.Reviews > 0 ? std::max(day - r.LastDay, 0) : 0, static_cast<Grade>(select.Integer(3)));
    // The count is compared before it is raised, so the first day is set once, by the first review
    // replayed.
    if (r.Reviews++ == 0) r.FirstDay = day;
    r.LastDay = day;
  }
  // Clears every direction first, so that one with no review left to replay ends as new instead of
  // keeping its old state.
  db_->Execute(
      "UPDATE directions SET stability = NULL, difficulty = NULL, first_day = NULL, last_day = NULL, reviews = 0");
  SqliteStatement update = db_->Prepare(
      "UPDATE directions SET stability = ?2, difficulty = ?3, first_day = ?4, last_day = ?5, reviews = ?6 "
      "WHERE id = ?1");
  // An entry of the map is made only when a review is replayed, which sets Memory at once, so it
  // can be dereferenced here. The map's order doesn't matter, since each entry updates its own
  // row.
  for (const auto& [direction, r] : replayed) {
    update.Bind(1, direction)
        .Bind(2, r.Memory->Stability)
        .Bind(3, r.Memory->Difficulty)
        .Bind(4, r.FirstDay)
        .Bind(5, r.LastDay)
        .Bind(6, r.Reviews);
    update.Run();
  }
}

bool ReviewLog::Rebuild() {
  // The model comes from the parameters that Write has just read in the same transaction, so the
  // states match what is stored at that moment.
  return Write([this](const MemoryModel& model) { RebuildIn(model); });
}

}  // namespace nalo
