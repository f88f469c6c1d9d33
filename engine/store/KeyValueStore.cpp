#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreStatements.h"

namespace engine {
namespace {

// The kind column: which of the two value columns a row uses.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;

// Runs a transaction's body and hands its answer to finish; an exception from the body finishes as a
// rollback and goes on to the caller.
template <class Finish>
bool runThenFinish(const std::function<bool()>& body, Finish& finish) {
  bool keep = false;
  try {
    keep = body();
  } catch (...) {
    finish(false);
    throw;
  }
  return finish(keep);
}

}  // namespace

KeyValueStore::KeyValueStore(sqlite3* db, std::unique_ptr<StoreStatements> statements, std::string path)
    : db_(db), statements_(std::move(statements)), path_(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
  statements_->finalize();
  sqlite3_close_v2(db_);
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemoryCopyOf(const std::string& filePath) {
  sqlite3* db = nullptr;
  auto statements = std::make_unique<StoreStatements>();
  int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = copyStoreFileInto(db, filePath);
  // The copy must be a whole store of our shape; anything less and the session starts empty instead.
  if (rc == SQLITE_OK) rc = statements->prepare(db);
  if (rc != SQLITE_OK) {
    statements->finalize();
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(db, std::move(statements), {}));
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() {
  sqlite3* db = nullptr;
  auto statements = std::make_unique<StoreStatements>();
  int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = createStoreSchema(db);
  if (rc == SQLITE_OK) rc = statements->prepare(db);
  if (rc != SQLITE_OK) {
    // Only an allocation failure gets here; the store then answers every read with its default.
    log::error("In-memory store could not be made (" + describeStoreFailure(db, rc) +
               "); nothing will be kept.");
    statements->finalize();
    sqlite3_close_v2(db);
    db = nullptr;
  } else {
    sqlite3_extended_result_codes(db, 1);
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(db, std::move(statements), {}));
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& filePath) {
  auto adopt = [&](StoreFile& file) -> std::unique_ptr<KeyValueStore> {
    if (file.state != StoreFileState::Ok) return nullptr;
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(file.db, std::move(file.statements), filePath));
  };
  auto inMemory = [&](const std::string& message, int code) {
    log::error(withStoreRemedy(message + "; progress is kept in memory for this session only", code));
    return openInMemory();
  };

  StoreFile first = openStoreFile(filePath);
  if (auto store = adopt(first)) return store;
  if (first.state == StoreFileState::Unavailable) {
    const std::string cause = "Store file " + inQuotes(filePath) + " could not be opened (" + first.cause +
                              "); the file is left as it is";
    // A file that can still be read (a read-only folder, another process writing) keeps the player's
    // progress on the screen, though nothing new reaches the file.
    if (auto copy = openInMemoryCopyOf(filePath)) {
      log::error(withStoreRemedy(
          cause + "; its progress was read into memory, where this session's changes stay", first.code));
      return copy;
    }
    return inMemory(cause, first.code);
  }

  std::string moveError;
  std::string aside = moveStoreFileAside(filePath, moveError);
  if (aside.empty())
    return inMemory("Store file " + inQuotes(filePath) + " is unusable (" + first.cause +
                        ") and could not be moved aside (" + moveError + ")",
                    SQLITE_PERM);

  StoreFile fresh = openStoreFile(filePath);
  if (auto store = adopt(fresh)) {
    log::error("Store file " + inQuotes(filePath) + " was unusable (" + first.cause +
               "): moved it aside to " + inQuotes(aside) +
               " (kept, not deleted) and started a fresh store in its place.");
    store->movedAsidePath_ = aside;
    return store;
  }
  auto store =
      inMemory("Store file " + inQuotes(filePath) + " was unusable (" + first.cause + "), moved aside to " +
                   inQuotes(aside) + ", but a fresh store could not be made there (" + fresh.cause + ")",
               fresh.code);
  store->movedAsidePath_ = aside;
  return store;
}

void KeyValueStore::setBusyTimeout(std::chrono::milliseconds timeout) {
  if (db_) sqlite3_busy_timeout(db_, static_cast<int>(timeout.count()));
}

void KeyValueStore::logFailure(int code, std::string_view what, std::string_view key,
                               std::string_view consequence) const {
  std::string message = "Could not " + std::string(what);
  if (!key.empty()) message += " " + inQuotes(key);
  message += " in " + where() + ": " + describeStoreFailure(db_, code);
  if (!consequence.empty()) message += "; " + std::string(consequence);
  log::error(withStoreRemedy(message, code));
}

std::string KeyValueStore::where() const {
  return inMemory() ? std::string("in-memory store") : "store " + inQuotes(path_);
}

void KeyValueStore::reportForeignValue(std::string_view key, std::string_view found,
                                       std::string_view usedInstead) const {
  // Once per key: a game reading it every frame must not fill the log.
  if (!foreignValuesReported_.insert(std::string(key)).second) return;
  log::error("Key " + inQuotes(key) + " in " + where() + " holds " + std::string(found) +
             ", which this game never writes; the default " + std::string(usedInstead) +
             " is used until the key is saved again.");
}

sqlite3_stmt* KeyValueStore::lookUp(std::string_view key) const {
  SqlStatement& statement = statements_->get;
  statement.bind(1, key);
  int rc = statement.step();
  if (rc == SQLITE_ROW) return statement.get();
  if (rc != SQLITE_DONE) logFailure(rc, "read key", key);
  return nullptr;
}

namespace {

// A kind column holding neither of the two kinds: the row did not come from this store.
const char* foreignKind(int kind) {
  return kind == kKindInt || kind == kKindText ? nullptr : "a value of an unknown kind";
}

const char* typeName(int columnType) {
  switch (columnType) {
    case SQLITE_INTEGER:
      return "a whole number";
    case SQLITE_FLOAT:
      return "a fraction";
    case SQLITE_TEXT:
      return "a text";
    case SQLITE_BLOB:
      return "raw bytes";
    default:
      return "no value";
  }
}

}  // namespace

int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
  if (!db_) return defaultValue;
  StatementUse use(statements_->get);
  sqlite3_stmt* row = lookUp(key);
  if (!row) return defaultValue;
  // A text under the key is the other kind, which reads as the default; anything else here did not come
  // from this store (an edited or foreign file) and is reported.
  const int kind = sqlite3_column_int(row, 0);
  if (const char* foreign = foreignKind(kind)) {
    reportForeignValue(key, foreign, std::to_string(defaultValue));
    return defaultValue;
  }
  if (kind != kKindInt) {
    // The game reads each key as the one kind it writes there: a text here is a damaged or edited value.
    reportForeignValue(key, "a text where a whole number belongs", std::to_string(defaultValue));
    return defaultValue;
  }
  if (const int type = sqlite3_column_type(row, 1); type != SQLITE_INTEGER) {
    reportForeignValue(key, std::string(typeName(type)) + " where a whole number belongs",
                       std::to_string(defaultValue));
    return defaultValue;
  }
  std::int64_t value = sqlite3_column_int64(row, 1);
  // Only this store writes the file, and only 32-bit values; anything wider was not written by us.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    reportForeignValue(key, "the number " + std::to_string(value) + ", wider than 32 bits",
                       std::to_string(defaultValue));
    return defaultValue;
  }
  return static_cast<int>(value);
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
  if (!db_) return std::string(defaultValue);
  StatementUse use(statements_->get);
  sqlite3_stmt* row = lookUp(key);
  if (!row) return std::string(defaultValue);
  const int kind = sqlite3_column_int(row, 0);
  if (const char* foreign = foreignKind(kind)) {
    reportForeignValue(key, foreign, inQuotes(defaultValue));
    return std::string(defaultValue);
  }
  if (kind != kKindText) {
    reportForeignValue(key, "a whole number where a text belongs", inQuotes(defaultValue));
    return std::string(defaultValue);
  }
  if (sqlite3_column_type(row, 2) == SQLITE_NULL) {
    reportForeignValue(key, "no value where a text belongs", inQuotes(defaultValue));
    return std::string(defaultValue);
  }
  // Read as a blob to keep every byte, embedded zeros included.
  const void* data = sqlite3_column_blob(row, 2);
  int size = sqlite3_column_bytes(row, 2);
  return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

bool KeyValueStore::hasKey(std::string_view key) const {
  if (!db_) return false;
  SqlStatement& statement = statements_->has;
  StatementUse use(statement);
  statement.bind(1, key);
  int rc = statement.step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) logFailure(rc, "read key", key);
  return rc == SQLITE_ROW;
}

bool KeyValueStore::moveOntoFile(const std::string& filePath) {
  // Between transactions only: one open on this connection would be cut in two.
  if (!inMemory() || !db_ || transactionDepth_ > 0) return false;
  std::unique_ptr<KeyValueStore> file = open(filePath);
  if (file->inMemory()) return false;
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, int_value, text_value FROM kv", -1, &rows, nullptr) !=
      SQLITE_OK) {
    logFailure(sqlite3_errcode(db_), "read the store to move it onto " + filePath, {});
    return false;
  }
  const bool copied = file->transaction([&] {
    while (sqlite3_step(rows) == SQLITE_ROW) {
      const auto* key = static_cast<const char*>(sqlite3_column_blob(rows, 0));
      const std::string_view name(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
      if (sqlite3_column_int(rows, 1) == kKindInt) {
        file->setInt(name, sqlite3_column_int(rows, 2));
      } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 3));
        file->setString(name, std::string_view(text ? text : "", size_t(sqlite3_column_bytes(rows, 3))));
      }
    }
    return true;
  });
  sqlite3_finalize(rows);
  if (!copied) return false;
  std::swap(db_, file->db_);
  std::swap(statements_, file->statements_);
  path_ = file->path_;
  movedAsidePath_ = file->movedAsidePath_;
  file->path_.clear();
  return true;
}

std::vector<std::string> KeyValueStore::keys() const {
  std::vector<std::string> result;
  if (!db_) return result;
  SqlStatement& statement = statements_->keys;
  StatementUse use(statement);
  int rc;
  while ((rc = statement.step()) == SQLITE_ROW) result.push_back(statement.text(0));
  if (rc != SQLITE_DONE) logFailure(rc, "list the keys", {});
  return result;
}

void KeyValueStore::write(SqlStatement& statement, std::string_view what, std::string_view key) {
  // Once a write in a transaction has failed the transaction will be rolled back; running later writes
  // could land them on their own if SQLite already ended it, breaking all-or-nothing.
  if (transactionDepth_ > 0 && transactionDoomed_) return;
  int rc = statement.step();
  if (rc == SQLITE_DONE) return;
  if (transactionDepth_ == 0) {
    logFailure(rc, what, key);
    return;
  }
  transactionDoomed_ = true;
  logFailure(rc, what, key, "the transaction in progress is rolled back, and its later changes skipped");
}

void KeyValueStore::setInt(std::string_view key, int value) {
  if (!db_) return;
  SqlStatement& statement = statements_->setInt;
  StatementUse use(statement);
  statement.bind(1, key);
  statement.bind(2, static_cast<std::int64_t>(value));
  write(statement, "save key", key);
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
  if (!db_) return;
  SqlStatement& statement = statements_->setText;
  StatementUse use(statement);
  statement.bind(1, key);
  statement.bind(2, value);
  write(statement, "save key", key);
}

void KeyValueStore::deleteKey(std::string_view key) {
  if (!db_) return;
  SqlStatement& statement = statements_->remove;
  StatementUse use(statement);
  statement.bind(1, key);
  write(statement, "delete key", key);
}

void KeyValueStore::deleteAll() {
  if (!db_) return;
  StatementUse use(statements_->removeAll);
  write(statements_->removeAll, "delete every key", {});
}

bool KeyValueStore::runControl(SqlStatement& statement, std::string_view what) {
  StatementUse use(statement);
  int rc = statement.step();
  if (rc == SQLITE_DONE) return true;
  logFailure(rc, what, {});
  return false;
}

bool KeyValueStore::transaction(const std::function<bool()>& body) {
  if (!db_) return false;
  StoreStatements& s = *statements_;

  if (transactionDepth_ > 0) {
    // The outer transaction is already lost; this body's changes could not be kept either.
    if (transactionDoomed_) return false;
    if (!runControl(s.savepoint, "start a nested transaction")) {
      transactionDoomed_ = true;
      return false;
    }
    ++transactionDepth_;
    auto finish = [&](bool keep) {
      --transactionDepth_;
      if (transactionDoomed_) return false;
      bool undone = !keep && runControl(s.rollbackTo, "roll back a nested transaction");
      if (!runControl(s.release, "end a nested transaction") || (!keep && !undone)) {
        transactionDoomed_ = true;
        return false;
      }
      return keep;
    };
    return runThenFinish(body, finish);
  }

  if (!runControl(s.begin, "start a transaction")) return false;
  transactionDepth_ = 1;
  transactionDoomed_ = false;
  auto finish = [&](bool keep) {
    transactionDepth_ = 0;
    bool doomed = transactionDoomed_;
    transactionDoomed_ = false;
    if (keep && !doomed) {
      if (runControl(s.commit, "commit a transaction")) return true;
    }
    // SQLite ends the transaction itself after some failures; a second ROLLBACK would only log noise.
    if (!sqlite3_get_autocommit(db_)) runControl(s.rollback, "roll back a transaction");
    return false;
  };
  return runThenFinish(body, finish);
}

}  // namespace engine
