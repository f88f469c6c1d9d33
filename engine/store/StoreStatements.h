// The store's SQL, prepared once per open file and reused for every call. Every key and value reaches
// SQLite as a bound parameter; no SQL text is ever built from them.
#pragma once

#include <array>

struct sqlite3;
struct sqlite3_stmt;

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

  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* setInt = nullptr;
  sqlite3_stmt* setText = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* keys = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* savepoint = nullptr;
  sqlite3_stmt* release = nullptr;
  sqlite3_stmt* rollbackTo = nullptr;

 private:
  std::array<sqlite3_stmt**, 13> all();
};

}  // namespace engine
