// Opening the key-value store's SQLite file: checking it before anything is written to it, readying it for
// durable writes, and moving a damaged file aside (with its companions) so a fresh one can take its place.
// Also the wording of SQLite failures, shared by every store message. Used by KeyValueStore only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/store/StoreStatements.h"

struct sqlite3;

namespace engine {

enum class StoreFileState {
  Ok,
  // Not a store we can use, whatever is done to the folder: move it aside and start afresh.
  Damaged,
  // Could not be used just now (busy, read-only, no folder, device error): leave it as it is.
  Unavailable,
};

// The result of opening one file. On Ok it holds the open connection and its prepared statements, which
// the caller takes over; otherwise the connection is already closed and cause says why (code: SQLite's).
struct StoreFile {
  StoreFileState state = StoreFileState::Unavailable;
  sqlite3* db = nullptr;
  std::unique_ptr<StoreStatements> statements;
  std::string cause;
  int code = 0;
};

// Opens (creating it and its folder if needed), checks and readies one store file: integrity check and the
// table's shape first, without writing, so that a file found unusable is left byte for byte as it was;
// then WAL with synchronous FULL, so that a change is on the disk when its call returns.
StoreFile openStoreFile(const std::string& path);
// Creates the table in an empty database; returns SQLite's result code.
int createStoreSchema(sqlite3* db);

// Copies a store file that cannot be opened for writing into `memory` (an empty in-memory database), and
// checks the copy's integrity. Returns SQLITE_OK, or the failure.
int copyStoreFileInto(sqlite3* memory, const std::string& path);

// Renames the file (and its -wal, -shm and -journal companions) to "<file>.corrupt-<UTC timestamp>",
// with "-<n>" added if that name is taken. Returns the new name, or empty with the reason in error.
std::string moveStoreFileAside(const std::string& path, std::string& error);

// What went wrong, in SQLite's words, with the result code for searching.
std::string describeStoreFailure(sqlite3* db, int code);
// Ends a message with a full stop and, where there is one, what the player or a maintainer can do.
std::string withStoreRemedy(std::string text, int code);
// A path or a key as it goes into a message: log::echo's quoted, escaped, bounded form.
std::string inQuotes(std::string_view text);

}  // namespace engine
