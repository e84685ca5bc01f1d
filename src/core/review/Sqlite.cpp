// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/Sqlite.h"

#include <sqlite3.h>

namespace nalo {
namespace {

// Wraps SQLite handles in objects that free them and turns failing result codes into exceptions
// that carry the primary code and a message. A statement is prepared on a connection, bound,
// stepped, read column by column while a row is ready, and reset before it is used again.
// Statements and transactions only borrow their connection. Messages are copied into strings
// before the call that could invalidate them, be it a reset, a close or a free.
[[noreturn]] void Fail(sqlite3* db, int code) {
  throw SqliteError(code & 0xFF, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

// Not for sqlite3_step, whose normal answers SQLITE_ROW and SQLITE_DONE differ from SQLITE_OK and
// would throw here.
void Check(sqlite3* db, int code) {
  if (code != SQLITE_OK) Fail(db, code);
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  // The length is passed along, so sql needs no terminating NUL. With no tail pointer, only the
  // first statement in sql is compiled and the rest goes unnoticed.
  Check(db_, sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr));
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : db_(other.db_), statement_(other.statement_) {
  // Leaves the source with a null handle, which sqlite3_finalize ignores, so the statement is
  // finalized once.
  other.statement_ = nullptr;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  Check(db_, sqlite3_bind_int64(statement_, index, value));
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
  Check(db_, sqlite3_bind_double(statement_, index, value));
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view may end before the statement
  // runs.
  Check(db_, sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  Check(db_, sqlite3_bind_null(statement_, index));
  return *this;
}

bool SqliteStatement::Step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  // The error stays with the statement until it is reset; a reset now lets it run again later.
  const std::string message = sqlite3_errmsg(db_);
  sqlite3_reset(statement_);
  throw SqliteError(code & 0xFF, message);
}

void SqliteStatement::Run() {
  // Rows that do turn up are stepped over and lost.
  while (Step()) {
  }
  Reset();
}

void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  // sqlite3_reset alone keeps the old values. Once cleared, a parameter that isn't bound again
  // reads as NULL.
  sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::Integer(int column) const {
  // A NULL column reads as 0 here and in Real; IsNull tells the two apart.
  return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::Real(int column) const {
  return sqlite3_column_double(statement_, column);
}

std::string_view SqliteStatement::Text(int column) const {
  // The text is fetched before its length, since this call may convert the value to UTF-8 and the
  // byte count must be that of the converted text. The view points into SQLite's memory and ends
  // with the next step, reset or finalize.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
              : std::string_view();
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path, Access access) {
  const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  // SQLITE_OPEN_NOMUTEX drops the connection's own lock, so two threads must not use it at the
  // same time.
  const int code = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    // A failed open can still leave a handle to release, and the destructor doesn't run for a
    // constructor that throws.
    sqlite3_close_v2(db_);
    throw SqliteError(code & 0xFF, message);
  }
  // With extended codes on, the masks with 0xFF bring a code back to its primary one: 517,
  // SQLITE_BUSY_SNAPSHOT, becomes 5, SQLITE_BUSY.
  sqlite3_extended_result_codes(db_, 1);
}

SqliteDatabase::~SqliteDatabase() {
  // Unlike sqlite3_close, this accepts statements not yet finalized and puts off the real close
  // until they are.
  sqlite3_close_v2(db_);
}

void SqliteDatabase::Execute(const std::string& sql) {
  char* message = nullptr;
  const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
  if (code == SQLITE_OK) return;
  const std::string text = message ? message : sqlite3_errstr(code);
  sqlite3_free(message);
  throw SqliteError(code & 0xFF, text);
}

std::int64_t SqliteDatabase::QueryInteger(std::string_view sql) {
  SqliteStatement statement = Prepare(sql);
  // No row reads as 0, the same as a stored 0.
  return statement.Step() ? statement.Integer(0) : 0;
}

std::int64_t SqliteDatabase::LastInsertId() const {
  return sqlite3_last_insert_rowid(db_);
}

void SqliteDatabase::SetBusyTimeout(std::chrono::milliseconds timeout) {
  Check(db_, sqlite3_busy_timeout(db_, static_cast<int>(timeout.count())));
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) {
  db_.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
  if (done_) return;
  try {
    db_.Execute("ROLLBACK");
  } catch (const SqliteError&) {
    // A failed statement may have rolled the transaction back already; nothing else is left to undo.
  }
}

void SqliteTransaction::Commit() {
  db_.Execute("COMMIT");
  // Set only after COMMIT went through; if it throws, the destructor still rolls back.
  done_ = true;
}

}  // namespace nalo
