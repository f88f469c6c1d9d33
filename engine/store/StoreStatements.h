// The store's SQL, prepared once per open file and reused for every call. Every key and value reaches
// SQLite as a bound parameter; no SQL text is ever built from them.
#pragma once

#include <array>

#include "engine/sql/SqlStatement.h"

struct sqlite3;

namespace engine {

class StoreStatements {
 public:
  StoreStatements() = default;
  ~StoreStatements() { finalize(); }
  StoreStatements(const StoreStatements&) = delete;
  StoreStatements& operator=(const StoreStatements&) = delete;

  // Returns SQLITE_OK, or the first failure (with every statement finalized). SQLITE_ERROR means the
  // table is missing or not in our shape (columns, the key's uniqueness).
  int prepare(sqlite3* db);
  void finalize();

  SqlStatement get;
  SqlStatement has;
  SqlStatement setInt;
  SqlStatement setText;
  SqlStatement remove;
  SqlStatement removeAll;
  SqlStatement keys;
  SqlStatement begin;
  SqlStatement commit;
  SqlStatement rollback;
  SqlStatement savepoint;
  SqlStatement release;
  SqlStatement rollbackTo;

 private:
  std::array<SqlStatement*, 13> all();
};

}  // namespace engine
