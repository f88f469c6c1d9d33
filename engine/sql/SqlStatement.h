// SqlStatement: one prepared SQLite statement, owned (finalised with the object) and kept for reuse, with
// the few bind and column calls our stores need; StatementUse leaves a statement ready for its next use
// however a scope ends. Shared by the game's key-value store and the gift-code service: every value
// reaches SQLite as a bound parameter, never as SQL text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlStatement {
 public:
  SqlStatement() = default;
  ~SqlStatement() { finalize(); }
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  // Prepares `sql` for many uses; returns SQLite's result code (the statement stays empty on failure).
  int prepare(sqlite3* db, const char* sql);
  // Prepares `sql` (a literal: it is not copied) only when the statement is first used: a store opens
  // with the few statements that check its table, not every statement it may one day run. A failure
  // then shows at that use (step() gives SQLITE_MISUSE).
  void prepareOnUse(sqlite3* db, const char* sql);
  void finalize();
  bool ok() const { return ready() != nullptr; }
  sqlite3_stmt* get() const { return ready(); }

  // The text is not copied: it must outlive the statement's use (a StatementUse scope). An empty view
  // binds an empty text, never NULL.
  void bind(int index, std::string_view text);
  void bind(int index, std::int64_t value);
  void bindNull(int index);
  // SQLITE_ROW, SQLITE_DONE or the failure; SQLITE_MISUSE on an empty statement.
  int step();

  std::int64_t integer(int column) const;
  bool isNull(int column) const;
  // Every byte of the column, embedded zeros included.
  std::string text(int column) const;

 private:
  sqlite3_stmt* ready() const;

  mutable sqlite3_stmt* statement_ = nullptr;
  // What prepareOnUse() left to prepare; cleared once prepared or finalized.
  mutable sqlite3* db_ = nullptr;
  mutable const char* sql_ = nullptr;
};

// Resets the statement and clears its bindings when the scope ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  explicit StatementUse(SqlStatement& statement) : statement_(statement.get()) {}
  ~StatementUse();
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

}  // namespace engine
