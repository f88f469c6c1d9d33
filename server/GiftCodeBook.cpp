/*
 * Keeps gift codes in one SQLite table and lets SQL decide whether a code may be redeemed. The
 * constructor opens the database and creates the table; on failure it leaves db_ null, which add,
 * disable, list and redeem test before they prepare anything. Each of these four holds mutex_
 * throughout, because they share one connection, and runs a short-lived Statement whose step
 * result decides the outcome.
 */
#include "server/GiftCodeBook.h"

#include <sqlite3.h>

namespace {

// A prepared statement that finalises itself.
class Statement {
 public:
  // A failed prepare leaves stmt_ null; step then reports SQLITE_ERROR, so callers can judge the
  // whole sequence by step alone.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return stmt_ != nullptr; }
  void bind(int i, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before step.
    sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void bind(int i, int64_t value) { sqlite3_bind_int64(stmt_, i, value); }
  void bindNull(int i) { sqlite3_bind_null(stmt_, i); }
  int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  int64_t integer(int col) { return sqlite3_column_int64(stmt_, col); }
  bool isNull(int col) { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
  std::string text(int col) {
    // The text is fetched before its byte count, since the fetch may convert the value and change
    // its length. A NULL column becomes an empty string.
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

GiftCodeBook::GiftCodeBook(const std::string& path) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and must be closed; the
    // message is copied out first.
    error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, 2000);
  if (!exec("CREATE TABLE IF NOT EXISTS codes (code TEXT PRIMARY KEY, coins INTEGER NOT NULL, expires INTEGER,"
            " max_redemptions INTEGER NOT NULL DEFAULT 1, redemptions INTEGER NOT NULL DEFAULT 0,"
            " disabled INTEGER NOT NULL DEFAULT 0)")) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

GiftCodeBook::~GiftCodeBook() {
  if (db_) sqlite3_close(db_);
}

bool GiftCodeBook::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error_ = message ? message : "sqlite error";
  sqlite3_free(message);
  return false;
}

bool GiftCodeBook::add(const GiftCode& code) {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  Statement s(db_,
              "INSERT OR REPLACE INTO codes (code, coins, expires, max_redemptions, redemptions, disabled)"
              " VALUES (?1, ?2, ?3, ?4, 0, 0)");
  s.bind(1, code.code);
  s.bind(2, static_cast<int64_t>(code.coins));
  if (code.expires) {
    s.bind(3, *code.expires);
  } else {
    s.bindNull(3);
  }
  s.bind(4, static_cast<int64_t>(code.limit));
  return s.step() == SQLITE_DONE;
}

bool GiftCodeBook::disable(const std::string& code) {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  Statement s(db_, "UPDATE codes SET disabled = 1 WHERE code = ?1");
  s.bind(1, code);
  // An unknown code also steps to SQLITE_DONE, so the change count tells it apart. Disabling a
  // code twice succeeds both times, as the row still matches.
  return s.step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

std::vector<GiftCode> GiftCodeBook::list() {
  std::lock_guard lock(mutex_);
  std::vector<GiftCode> codes;
  if (!db_) return codes;
  Statement s(db_, "SELECT code, coins, expires, max_redemptions, redemptions, disabled FROM codes ORDER BY code");
  while (s.step() == SQLITE_ROW) {
    GiftCode c;
    c.code = s.text(0);
    c.coins = static_cast<int>(s.integer(1));
    if (!s.isNull(2)) c.expires = s.integer(2);
    c.limit = static_cast<int>(s.integer(3));
    c.redemptions = static_cast<int>(s.integer(4));
    c.disabled = s.integer(5) != 0;
    codes.push_back(c);
  }
  return codes;
}

std::optional<int> GiftCodeBook::redeem(const std::string& code, int64_t now) {
  std::lock_guard lock(mutex_);
  if (!db_) return std::nullopt;
  // One statement both checks and counts, so two requests can never share the last redemption.
  Statement s(db_,
              "UPDATE codes SET redemptions = redemptions + 1 WHERE code = ?1 AND disabled = 0"
              " AND (expires IS NULL OR expires > ?2) AND (max_redemptions = 0 OR redemptions < max_redemptions)"
              " RETURNING coins");
  s.bind(1, code);
  s.bind(2, now);
  // A row comes back only if the update matched. With a limit of 2 the count goes 0, 1, 2, and the
  // third call fails on 2 < 2; a code expiring at 100 is already refused when now is 100.
  if (s.step() != SQLITE_ROW) return std::nullopt;
  return static_cast<int>(s.integer(0));
}
