/*
 * Brings an SQLite file's tables up to the newest layout, using the number stored in the file
 * itself to know where to begin. migrateSqlite takes the write lock, reads that number, runs the
 * steps from there on, stores the new number and commits. Everything happens in one transaction,
 * so tables and number change together or not at all.
 */
#include "server/SqliteSchema.h"

#include <sqlite3.h>

namespace {

// Each step once, in order; a shipped step is never edited, only followed by new ones. The first is
// the gift codes' tables as files made before the numbering have them, hence IF NOT EXISTS.
constexpr const char* kSteps[] = {
    "CREATE TABLE IF NOT EXISTS codes (code TEXT PRIMARY KEY, coins INTEGER NOT NULL, expires INTEGER,"
    " max_redemptions INTEGER NOT NULL DEFAULT 1, redemptions INTEGER NOT NULL DEFAULT 0,"
    " disabled INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS answers (request TEXT PRIMARY KEY, code TEXT NOT NULL, coins INTEGER,"
    " answered INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS answers_by_time ON answers (answered);",

    "CREATE TABLE accounts (id TEXT PRIMARY KEY, created INTEGER NOT NULL, revoked INTEGER NOT NULL DEFAULT "
    "0,"
    " synced INTEGER NOT NULL DEFAULT 0, frontier INTEGER NOT NULL DEFAULT 1,"
    " review INTEGER NOT NULL DEFAULT 0, follow INTEGER NOT NULL DEFAULT 0,"
    " last_seq INTEGER NOT NULL DEFAULT 0, total INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;"
    "CREATE TABLE devices (account TEXT NOT NULL REFERENCES accounts (id), secret_hash TEXT NOT NULL,"
    " created INTEGER NOT NULL, PRIMARY KEY (account, secret_hash)) WITHOUT ROWID;"
    "CREATE TABLE changes (account TEXT NOT NULL, id TEXT NOT NULL, seq INTEGER NOT NULL,"
    " amount INTEGER NOT NULL, kind TEXT NOT NULL, PRIMARY KEY (account, id)) WITHOUT ROWID;"
    "CREATE UNIQUE INDEX changes_by_seq ON changes (account, seq);"
    "CREATE TABLE daily_won (account TEXT NOT NULL, day TEXT NOT NULL, PRIMARY KEY (account, day))"
    " WITHOUT ROWID;"
    "CREATE TABLE transfer_codes (name TEXT PRIMARY KEY, account TEXT NOT NULL, code_hash TEXT NOT NULL,"
    " expires INTEGER NOT NULL, wrong_tries INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;"
    "CREATE INDEX transfer_codes_by_account ON transfer_codes (account);"
    "CREATE TABLE attempts (kind TEXT NOT NULL, address TEXT NOT NULL, hour INTEGER NOT NULL,"
    " count INTEGER NOT NULL, PRIMARY KEY (kind, address, hour)) WITHOUT ROWID;",
};

// Writes `error` only on failure. The message is SQLite's own allocation, so it is copied before
// being freed.
bool exec(sqlite3* db, const std::string& sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : "sqlite error";
  sqlite3_free(message);
  return false;
}

}  // namespace

bool migrateSqlite(sqlite3* db, std::string& error) {
  // IMMEDIATE: two connections opening the same new file at once do not both run the steps.
  if (!exec(db, "BEGIN IMMEDIATE", error)) return false;
  sqlite3_stmt* statement = nullptr;
  int version = -1;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    version = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  const int newest = static_cast<int>(std::size(kSteps));
  bool done = version >= 0;
  // The number counts the steps already run, so it is also the index of the next one. With two
  // steps, a file at 0 runs both and a file at 1 runs just the second.
  for (int step = version; done && step < newest; ++step) done = exec(db, kSteps[step], error);
  if (done && version < newest) done = exec(db, "PRAGMA user_version = " + std::to_string(newest), error);
  if (done && exec(db, "COMMIT", error)) return true;
  // Here no step ran to set `error`, so the message is fetched before ROLLBACK can replace it.
  if (version < 0) error = sqlite3_errmsg(db);
  std::string ignored;
  // The rollback's own message goes to `ignored`, so that the caller still gets the first failure.
  exec(db, "ROLLBACK", ignored);
  return false;
}
