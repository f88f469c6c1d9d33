// The persistent key-value store that keeps the player's progress: 32-bit integers and texts by text key,
// on an SQLite file. Every change is on disk when the call returns; transaction() groups changes so that
// they land all together or not at all, even if the game is killed half-way. A damaged file is moved aside
// (never deleted) and a fresh store used, so the game always starts. The game reaches its store through the
// world's Prefs service (Prefs.h).
//
// A store is used from one thread (the game's main thread).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/DataDirectory.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlStatement;
class StoreStatements;

class KeyValueStore {
 public:
  // Opens (creating if needed, with its folder) the store file. Never fails: a file that cannot be opened,
  // is not a database or fails its integrity check is renamed to "<file>.corrupt-<UTC timestamp>" and a
  // fresh store is created in its place; if even that fails, an in-memory store is used. Each of these is
  // logged as an error naming the file. A file that is only busy (held by another process) or cannot be
  // written is left alone; when it can still be read, the in-memory store starts with what it holds.
  static std::unique_ptr<KeyValueStore> open(const std::string& filePath);
  static std::unique_ptr<KeyValueStore> openInMemory();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A key missing reads as the default. A key holding the other kind of value, or a value this store
  // never writes (a number beyond 32 bits, a kind or a column type of someone else's making), reads as
  // the default too, and is logged once per key: a caller reads a key as the kind it writes there.
  int getInt(std::string_view key, int defaultValue = 0) const;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const;
  // A key holds one value: setting it replaces what it held, of either kind. A failed write is logged
  // with its cause and leaves the old value.
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();
  // Every key, sorted bytewise.
  std::vector<std::string> keys() const;

  // Runs body inside one transaction: every change body makes is applied all together or not at all.
  // body returns true to commit, false to roll back. A nested call joins the outer transaction as a
  // savepoint: its false undoes only its own changes, and nothing is on disk before the outermost call
  // commits. A write that fails inside body rolls back the whole outermost transaction (and later writes
  // in it are skipped). Returns whether body's changes were kept; false also when the transaction could
  // not start, in which case body is not run. An exception from body rolls back and propagates.
  bool transaction(const std::function<bool()>& body);
  // Inside transaction()'s body: what is written now is not on disk before the outermost call commits.
  bool inTransaction() const { return transactionDepth_ > 0; }

  // The file behind the store; empty for an in-memory store (including the fallback when no file worked).
  const std::string& path() const { return path_; }
  bool inMemory() const { return path_.empty(); }
  // Where open() moved a damaged file to, empty when it did not.
  const std::string& movedAsidePath() const { return movedAsidePath_; }

  // Puts an in-memory store on a file (opened as open() opens one) with everything it holds, in one
  // commit: a store made before its file, so that making the file waits for a better moment. A file that
  // cannot be used leaves this store as it is, in memory (logged by open()). False then, and for a store
  // already on a file.
  bool moveOntoFile(const std::string& filePath);
  // How long a write waits for another process holding the file before it fails (default 1 second).
  void setBusyTimeout(std::chrono::milliseconds timeout);

 private:
  KeyValueStore(sqlite3* db, std::unique_ptr<StoreStatements> statements, std::string path);
  // An in-memory store holding what the file holds, when the file can be read but not used; null when
  // it cannot be read as a whole store of ours.
  static std::unique_ptr<KeyValueStore> openInMemoryCopyOf(const std::string& filePath);

  // Runs a prepared write, logging a failure; inside a transaction a failure dooms it.
  void write(SqlStatement& statement, std::string_view what, std::string_view key);
  // Looks key up; returns the statement positioned on its row, or null when absent.
  sqlite3_stmt* lookUp(std::string_view key) const;
  // One line: what failed, on which key, SQLite's words, then the consequence and the remedy.
  void logFailure(int code, std::string_view what, std::string_view key,
                  std::string_view consequence = {}) const;
  // Logs, once per key, a value found in the file that this store never writes.
  void reportForeignValue(std::string_view key, std::string_view found, std::string_view usedInstead) const;
  // "store '<file>'" or "in-memory store", for messages.
  std::string where() const;
  bool runControl(SqlStatement& statement, std::string_view what);

  sqlite3* db_ = nullptr;
  std::unique_ptr<StoreStatements> statements_;
  std::string path_;
  std::string movedAsidePath_;
  mutable std::set<std::string, std::less<>> foreignValuesReported_;
  int transactionDepth_ = 0;
  bool transactionDoomed_ = false;
};

}  // namespace engine
