#include "engine/store/StoreStatements.h"

#include <sqlite3.h>

#include <cstddef>

namespace engine {

std::array<SqlStatement*, 13> StoreStatements::all() {
  return {&get,   &has,    &setInt,   &setText,   &remove,  &removeAll, &keys,
          &begin, &commit, &rollback, &savepoint, &release, &rollbackTo};
}

int StoreStatements::prepare(sqlite3* db) {
  // In the order of all().
  const std::array<const char*, 13> sql = {
      "SELECT kind, int_value, text_value FROM kv WHERE key = ?1",
      "SELECT 1 FROM kv WHERE key = ?1",
      "INSERT INTO kv (key, kind, int_value, text_value) VALUES (?1, 0, ?2, NULL) ON CONFLICT (key) DO UPDATE "
      "SET kind = excluded.kind, int_value = excluded.int_value, text_value = excluded.text_value",
      "INSERT INTO kv (key, kind, int_value, text_value) VALUES (?1, 1, NULL, ?2) ON CONFLICT (key) DO UPDATE "
      "SET kind = excluded.kind, int_value = excluded.int_value, text_value = excluded.text_value",
      "DELETE FROM kv WHERE key = ?1",
      "DELETE FROM kv",
      "SELECT key FROM kv ORDER BY key",
      // IMMEDIATE takes the write lock up front, so a transaction never fails half-way for want of it.
      "BEGIN IMMEDIATE",
      "COMMIT",
      "ROLLBACK",
      "SAVEPOINT kv_nested",
      "RELEASE kv_nested",
      "ROLLBACK TO kv_nested",
  };
  // Reading and the two writes name every column and lean on the key's uniqueness: preparing them checks
  // the table's shape at open. The rest wait for their first use.
  constexpr std::size_t kCheckedAtOpen = 4;
  auto slots = all();
  for (std::size_t i = kCheckedAtOpen; i < slots.size(); ++i) slots[i]->prepareOnUse(db, sql[i]);
  for (std::size_t i = 0; i < kCheckedAtOpen; ++i) {
    int rc = slots[i]->prepare(db, sql[i]);
    if (rc != SQLITE_OK) {
      finalize();
      return rc;
    }
  }
  return SQLITE_OK;
}

void StoreStatements::finalize() {
  for (SqlStatement* slot : all()) slot->finalize();
}

}  // namespace engine
