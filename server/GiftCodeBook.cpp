/*
 * Redemptions from many threads become Pending entries that the queue gathers into batches. One of
 * the calling threads runs commitBatch, which opens a transaction, lets redeemOne work out each
 * entry's answer and writes it back into the entry. The other operations run a single statement
 * each on the same connection, under the same dbMutex_. A failed open, migration or prepare leaves
 * db_ null, so db_ is tested under the lock before any statement is touched.
 */
#include "server/GiftCodeBook.h"

#include <sqlite3.h>

#include "engine/sql/SqlStatement.h"
#include "server/SqliteSchema.h"

using engine::SqlStatement;
using engine::StatementUse;

struct GiftCodeBook::Statements {
  SqlStatement add, disable, list, count, findAnswer, keepAnswer, prune;
  SqlStatement begin, commit, rollback, savepoint, release, rollbackTo;

  int prepare(sqlite3* db) {
    const std::pair<SqlStatement*, const char*> all[] = {
        {&add,
         "INSERT OR REPLACE INTO codes (code, coins, expires, max_redemptions, redemptions, disabled)"
         " VALUES (?1, ?2, ?3, ?4, 0, 0)"},
        {&disable, "UPDATE codes SET disabled = 1 WHERE code = ?1"},
        {&list,
         "SELECT code, coins, expires, max_redemptions, redemptions, disabled FROM codes ORDER BY code"},
        // One statement both checks and counts, so two requests can never share the last redemption.
        {&count,
         "UPDATE codes SET redemptions = redemptions + 1 WHERE code = ?1 AND disabled = 0"
         " AND (expires IS NULL OR expires > ?2) AND (max_redemptions = 0 OR redemptions < max_redemptions)"
         " RETURNING coins"},
        {&findAnswer, "SELECT code, coins FROM answers WHERE request = ?1"},
        {&keepAnswer, "INSERT INTO answers (request, code, coins, answered) VALUES (?1, ?2, ?3, ?4)"},
        {&prune, "DELETE FROM answers WHERE answered < ?1"},
        // IMMEDIATE takes the write lock up front, so a batch never fails half-way for want of it.
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&savepoint, "SAVEPOINT one_redemption"},
        {&release, "RELEASE one_redemption"},
        {&rollbackTo, "ROLLBACK TO one_redemption"},
    };
    // Stops at the first statement that does not compile and hands back its SQLite code; the
    // tables must exist by then, since SQLite resolves their names while preparing.
    for (const auto& [statement, sql] : all) {
      if (int rc = statement->prepare(db, sql); rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
  }
};

namespace {

// For statements that return no rows: a row counts as failure here just as an error does.
bool run(SqlStatement& statement) {
  StatementUse use(statement);
  return statement.step() == SQLITE_DONE;
}

}  // namespace

GiftCodeBook::GiftCodeBook(const std::string& path) : statements_(std::make_unique<Statements>()) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    // SQLite normally gives a handle even when opening fails, and it holds the message, so the
    // text is copied before the handle is closed.
    error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  // The admin commands may write while the service runs.
  sqlite3_busy_timeout(db_, 5000);
  // WAL with a full sync: one sync per commit, and a commit cut short by a crash is simply not there.
  if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") || !migrateSqlite(db_, error_)) {
    close();
    return;
  }
  if (int rc = statements_->prepare(db_); rc != SQLITE_OK) {
    error_ = sqlite3_errmsg(db_);
    close();
  }
}

GiftCodeBook::~GiftCodeBook() {
  close();
}

void GiftCodeBook::close() {
  // The statements go before the connection, because sqlite3_close refuses to close one that still
  // has prepared statements.
  statements_.reset();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool GiftCodeBook::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error_ = message ? message : "sqlite error";
  sqlite3_free(message);
  return false;
}

bool GiftCodeBook::add(const GiftCode& code) {
  std::lock_guard lock(dbMutex_);
  if (!db_) return false;
  SqlStatement& s = statements_->add;
  StatementUse use(s);
  s.bind(1, code.code);
  s.bind(2, static_cast<int64_t>(code.coins));
  if (code.expires) {
    s.bind(3, *code.expires);
  } else {
    s.bindNull(3);
  }
  s.bind(4, static_cast<int64_t>(code.limit));
  if (s.step() == SQLITE_DONE) return true;
  error_ = sqlite3_errmsg(db_);
  return false;
}

bool GiftCodeBook::disable(const std::string& code) {
  std::lock_guard lock(dbMutex_);
  if (!db_) return false;
  SqlStatement& s = statements_->disable;
  StatementUse use(s);
  s.bind(1, code);
  // An unknown code changes no row and gives false; a code that was already disabled still matches
  // the UPDATE and gives true.
  return s.step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

std::vector<GiftCode> GiftCodeBook::list() {
  std::lock_guard lock(dbMutex_);
  std::vector<GiftCode> codes;
  if (!db_) return codes;
  SqlStatement& s = statements_->list;
  StatementUse use(s);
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

RedeemAnswer GiftCodeBook::redeem(const std::string& code, const std::string& request, int64_t now) {
  // The entry can live on this stack frame because submit returns only after the batch holding it
  // has been dealt with.
  Pending pending{code, request, now, {}};
  queue_.submit(pending, [this](const std::vector<Pending*>& batch) { commitBatch(batch); });
  return pending.answer;
}

void GiftCodeBook::commitBatch(const std::vector<Pending*>& batch) {
  std::lock_guard lock(dbMutex_);
  // A null db_ or a write lock not obtained within the busy timeout ends the batch before anything
  // is counted.
  if (!db_ || !run(statements_->begin)) return;  // every answer stays Failed
  Statements& s = *statements_;
  for (Pending* pending : batch) {
    if (!run(s.savepoint)) {
      pending->answer = {};
      continue;
    }
    pending->answer = redeemOne(*pending);
    // ROLLBACK TO undoes the work but leaves the savepoint open, so the release follows in both
    // cases; otherwise the next savepoint would nest inside this one.
    if (pending->answer.outcome == RedeemAnswer::Outcome::Failed) run(s.rollbackTo);
    run(s.release);
  }
  // Answers older than their keeping time go, once an hour, with the batch that happens to come then.
  const int64_t now = batch.front()->now;
  // A batch always holds at least its leader's entry, so front() exists. prunedAt_ starts at 0,
  // which makes the first batch after a start prune.
  if (now - prunedAt_ >= 3600) {
    StatementUse use(s.prune);
    s.prune.bind(1, now - kAnswerKeptSeconds);
    if (s.prune.step() == SQLITE_DONE) prunedAt_ = now;
  }
  if (run(s.commit)) {
    ++commits_;
    return;
  }
  // Some failures make SQLite roll the transaction back by itself. Autocommit is on again in that
  // case, and a ROLLBACK would only be an error.
  if (!sqlite3_get_autocommit(db_)) run(s.rollback);
  // The entries may already say Paid, but nothing of the batch was stored, so each goes back to
  // Failed.
  for (Pending* pending : batch) pending->answer = {};
}

RedeemAnswer GiftCodeBook::redeemOne(const Pending& pending) {
  Statements& s = *statements_;
  using Outcome = RedeemAnswer::Outcome;
  // The stored answer is looked up before anything is counted. Two entries with the same id in one
  // batch work too: the second sees the row the first wrote in the same transaction.
  if (!pending.request.empty()) {
    StatementUse use(s.findAnswer);
    s.findAnswer.bind(1, pending.request);
    const int rc = s.findAnswer.step();
    if (rc == SQLITE_ROW) {
      if (s.findAnswer.text(0) != pending.code) return {Outcome::Conflict, 0};
      if (s.findAnswer.isNull(1)) return {Outcome::Refused, 0};
      return {Outcome::Paid, static_cast<int>(s.findAnswer.integer(1))};
    }
    if (rc != SQLITE_DONE) return {};
  }
  RedeemAnswer answer;
  {
    StatementUse use(s.count);
    s.count.bind(1, pending.code);
    s.count.bind(2, pending.now);
    const int rc = s.count.step();
    // With a limit of 1 and two entries for the code in one batch, the first raises the count from
    // 0 to 1 and gets the row with the coins; for the second 1 < 1 is false, no row comes back and
    // it is Refused.
    if (rc == SQLITE_ROW) {
      answer = {Outcome::Paid, static_cast<int>(s.count.integer(0))};
      if (s.count.step() != SQLITE_DONE) return {};
    } else if (rc == SQLITE_DONE) {
      answer = {Outcome::Refused, 0};
    } else {
      return {};
    }
  }
  if (!pending.request.empty()) {
    StatementUse use(s.keepAnswer);
    s.keepAnswer.bind(1, pending.request);
    s.keepAnswer.bind(2, pending.code);
    // Refusals are stored as well, with NULL for the coins, so a repeated id stays refused even if
    // the code would be payable by then.
    if (answer.outcome == Outcome::Paid) {
      s.keepAnswer.bind(3, static_cast<int64_t>(answer.coins));
    } else {
      s.keepAnswer.bindNull(3);
    }
    s.keepAnswer.bind(4, pending.now);
    // The redemption is already counted here; returning Failed makes commitBatch roll back this
    // savepoint, so no count remains without its answer.
    if (s.keepAnswer.step() != SQLITE_DONE) return {};
  }
  return answer;
}
