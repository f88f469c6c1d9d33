// The SQLite schema in numbered steps: a file is brought from whatever version it has (PRAGMA
// user_version) to the newest, every missing step in one transaction, when the service opens it.
#pragma once

#include <string>

struct sqlite3;

// False (with SQLite's message) when a step failed; the file then keeps its old version.
bool migrateSqlite(sqlite3* db, std::string& error);
