#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 1000;

// One row per key. WITHOUT ROWID keeps the rows in the key's own b-tree: one lookup per read, no second index.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"
    " int_value INTEGER,"
    " text_value TEXT"
    ") WITHOUT ROWID";

std::string_view remedy(int code) {
  switch (code & 0xff) {
    case SQLITE_FULL:
      return "Free some storage space on the device.";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "Another process holds the store file; close it (or a second copy of the game) and retry.";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return "Check that the data folder exists and is writable.";
    case SQLITE_IOERR:
      return "The storage device reported an error; check it.";
    default:
      return "";
  }
}

bool isDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string utcTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// The companion files SQLite keeps beside a database. They travel with it, so that a moved-aside pair still
// opens together, and so that a stale log is never replayed into the fresh store.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

StoreFile fail(sqlite3* db, StoreFileState state, std::string cause, int code) {
  sqlite3_close_v2(db);
  StoreFile file;
  file.state = state;
  file.cause = std::move(cause);
  file.code = code;
  return file;
}

// Runs a one-column query, collecting its rows as text.
int query(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

StoreFileState stateOf(int code) { return isDamage(code) ? StoreFileState::Damaged : StoreFileState::Unavailable; }

// A failure to prepare our statements or create our table: SQLITE_ERROR means the file holds something else
// under our table's name (other columns, no unique key, a view or an index).
StoreFileState shapeStateOf(int code) {
  return isDamage(code) || (code & 0xff) == SQLITE_ERROR ? StoreFileState::Damaged : StoreFileState::Unavailable;
}

}  // namespace

std::string inQuotes(std::string_view text) { return log::echo(text); }

std::string describeStoreFailure(sqlite3* db, int code) {
  std::string text = log::echoText(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
  text += " (SQLite result " + std::to_string(code) + ")";
  return text;
}

std::string withStoreRemedy(std::string text, int code) {
  text += ".";
  std::string_view fix = remedy(code);
  if (!fix.empty()) {
    text += " ";
    text.append(fix);
  }
  return text;
}

int createStoreSchema(sqlite3* db) { return sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr); }

namespace {

int backUp(sqlite3* from, sqlite3* into) {
  sqlite3_backup* backup = sqlite3_backup_init(into, "main", from, "main");
  if (!backup) return sqlite3_errcode(into);
  int rc = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The file as a read-only URI that reads the database alone, without its log: the only way to read a
// WAL file in a folder where its index cannot be made.
std::string immutableUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

int copyFrom(const std::string& name, int flags, sqlite3* memory) {
  sqlite3* file = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &file, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(file, kBusyTimeoutMs);
    rc = backUp(file, memory);
  }
  sqlite3_close_v2(file);
  return rc;
}

}  // namespace

int copyStoreFileInto(sqlite3* memory, const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return SQLITE_CANTOPEN;
  int rc = copyFrom(path, SQLITE_OPEN_READONLY, memory);
  if (rc != SQLITE_OK) rc = copyFrom(immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, memory);
  if (rc != SQLITE_OK) return rc;
  std::vector<std::string> problems;
  rc = query(memory, "PRAGMA integrity_check", problems);
  if (rc != SQLITE_OK) return rc;
  return problems.size() == 1 && problems[0] == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

std::string moveStoreFileAside(const std::string& path, std::string& error) {
  std::string base = path + ".corrupt-" + utcTimestamp();
  std::string target = base;
  std::error_code ec;
  // Two failures within one second must not overwrite the first one's evidence.
  for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
    target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* suffix : kCompanionSuffixes) {
    std::string companion = path + suffix;
    if (!fs::exists(companion, ec)) continue;
    fs::rename(companion, target + suffix, ec);
    if (ec) {
      error = "moved the file, but not " + inQuotes(companion) + ": " + ec.message();
      return {};
    }
  }
  return target;
}

StoreFile openStoreFile(const std::string& path) {
  std::error_code ec;
  bool existed = fs::exists(path, ec);
  fs::path folder = fs::path(path).parent_path();
  std::string folderError;
  if (!folder.empty() && !fs::exists(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) folderError = "; its folder could not be created: " + ec.message();
  }

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // Something stands at the path that SQLite cannot open as a file: it is in the way of the store.
    StoreFileState state =
        existed && (rc & 0xff) == SQLITE_CANTOPEN ? StoreFileState::Damaged : StoreFileState::Unavailable;
    return fail(db, state, describeStoreFailure(db, rc) + folderError, rc);
  }
  sqlite3_extended_result_codes(db, 1);
  // Until the file has passed its checks, closing it must not write to it: a damaged file is kept as found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  if (sqlite3_db_readonly(db, "main") == 1)
    return fail(db, StoreFileState::Unavailable, "the file can only be read, not written", SQLITE_READONLY);

  std::vector<std::string> problems;
  rc = query(db, "PRAGMA integrity_check", problems);
  if (rc != SQLITE_OK) return fail(db, stateOf(rc), describeStoreFailure(db, rc), rc);
  if (problems.size() != 1 || problems[0] != "ok") {
    // SQLite words a problem over several lines ("*** in database main ***\nPage 5: ..."), and may
    // list many; the first one, on the line, is enough to tell the damage.
    std::string cause = "integrity check failed: ";
    if (problems.empty()) {
      cause += "no answer";
    } else {
      std::string first = problems[0];
      for (char& c : first)
        if (c == '\n' || c == '\r') c = ' ';
      cause += log::echoText(first);
      if (problems.size() > 1) cause += " (and " + std::to_string(problems.size() - 1) + " more problems)";
    }
    return fail(db, StoreFileState::Damaged, cause, SQLITE_CORRUPT);
  }

  // Whatever already goes by our table's name must be our table; this is checked before the journal mode
  // below rewrites the file's header. Our statements only prepare against a table of our shape.
  auto statements = std::make_unique<StoreStatements>();
  std::vector<std::string> named;
  rc = query(db, "SELECT type FROM sqlite_schema WHERE name = 'kv'", named);
  if (rc != SQLITE_OK) return fail(db, stateOf(rc), describeStoreFailure(db, rc), rc);
  if (!named.empty() && (rc = statements->prepare(db)) != SQLITE_OK)
    return fail(db, shapeStateOf(rc), describeStoreFailure(db, rc), rc);

  // WAL with a full sync on every commit: a change is on the disk when its call returns, and a commit cut
  // short by a crash or power loss is simply not there on the next open.
  std::vector<std::string> mode;
  rc = query(db, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return fail(db, stateOf(rc), describeStoreFailure(db, rc), rc);
  if (mode.empty() || mode[0] != "wal")
    log::info("Store " + inQuotes(path) + ": the file system does not support WAL, using journal mode " +
              (mode.empty() ? std::string("unknown") : mode[0]) + " (still durable, slower)");
  rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && named.empty()) {
    rc = createStoreSchema(db);
    if (rc == SQLITE_OK) rc = statements->prepare(db);
  }
  if (rc != SQLITE_OK) return fail(db, shapeStateOf(rc), describeStoreFailure(db, rc), rc);

  // Checked and readied: closing may now checkpoint the log into the file as usual.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  StoreFile file;
  file.state = StoreFileState::Ok;
  file.db = db;
  file.statements = std::move(statements);
  return file;
}

}  // namespace engine
