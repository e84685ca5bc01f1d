// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A thin layer over SQLite's C API: a connection, prepared statements whose values are always bound (never
// pasted into the SQL text) and transactions that roll back unless committed. Every failure throws SqliteError,
// so that the review log deals with all of them in one place.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace nalo {

class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  // The primary result code: SQLITE_BUSY, SQLITE_CORRUPT, SQLITE_FULL, ...
  int Code() const { return code_; }

 private:
  int code_;
};

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&&) = delete;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters count from 1, as in SQLite.
  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
  SqliteStatement& Bind(int index, double value);
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& BindNull(int index);
  // One step: true while a row is ready, false when the statement is done.
  [[nodiscard]] bool Step();
  // Runs a statement that yields no row.
  void Run();
  // Ready to run again, with its bindings cleared.
  void Reset();

  // Columns count from 0.
  [[nodiscard]] bool IsNull(int column) const;
  std::int64_t Integer(int column) const;
  double Real(int column) const;
  std::string_view Text(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

class SqliteDatabase {
 public:
  enum class Access { ReadWrite, ReadOnly };
  // ReadWrite creates a missing file. Opening checks nothing of the content: the first statement does.
  SqliteDatabase(const std::filesystem::path& path, Access access);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Statements without parameters, such as the schema's.
  void Execute(const std::string& sql);
  SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }
  // The single integer that a query such as "PRAGMA user_version" answers.
  std::int64_t QueryInteger(std::string_view sql);
  std::int64_t LastInsertId() const;
  // How long a statement waits for another connection's lock before it fails with SQLITE_BUSY.
  void SetBusyTimeout(std::chrono::milliseconds timeout);

 private:
  sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE takes the write lock at once, so that two writers never deadlock while upgrading a read.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void Commit();

 private:
  SqliteDatabase& db_;
  bool done_ = false;
};

}  // namespace nalo
