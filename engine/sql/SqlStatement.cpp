/*
 * Compiles SQL either at once or at first use, then binds, steps and reads through the one handle.
 * Binding and stepping go through ready(), which does the delayed compile; the column readers use
 * the handle directly, so they need a step() that returned a row.
 */
#include "engine/sql/SqlStatement.h"

#include <sqlite3.h>

namespace engine {

int SqlStatement::prepare(sqlite3* db, const char* sql) {
  finalize();
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
}

void SqlStatement::prepareOnUse(sqlite3* db, const char* sql) {
  finalize();
  db_ = db;
  sql_ = sql;
}

// The pending SQL is forgotten after one attempt, even a failed one, so a bad statement stays null
// instead of being compiled again on each call.
sqlite3_stmt* SqlStatement::ready() const {
  if (!statement_ && sql_) {
    sqlite3_prepare_v3(db_, sql_, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
    db_ = nullptr;
    sql_ = nullptr;
  }
  return statement_;
}

void SqlStatement::finalize() {
  sqlite3_finalize(statement_);
  statement_ = nullptr;
  db_ = nullptr;
  sql_ = nullptr;
}

void SqlStatement::bind(int index, std::string_view text) {
  // SQLite binds NULL for a null pointer, which a default-constructed view carries.
  const char* data = text.data() ? text.data() : "";
  sqlite3_bind_text64(ready(), index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqlStatement::bind(int index, std::int64_t value) {
  sqlite3_bind_int64(ready(), index, value);
}

void SqlStatement::bindNull(int index) {
  sqlite3_bind_null(ready(), index);
}

int SqlStatement::step() {
  sqlite3_stmt* statement = ready();
  return statement ? sqlite3_step(statement) : SQLITE_MISUSE;
}

std::int64_t SqlStatement::integer(int column) const {
  return sqlite3_column_int64(statement_, column);
}

bool SqlStatement::isNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::string SqlStatement::text(int column) const {
  // A NULL column and a zero-length one both give a null pointer here, and both read as an empty
  // string.
  const void* data = sqlite3_column_blob(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
}

StatementUse::~StatementUse() {
  // A reset alone keeps the bindings, and these may point at caller text that is about to go away.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

}  // namespace engine
