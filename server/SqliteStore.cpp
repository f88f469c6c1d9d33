/*
 * Keeps accounts, their ledger, transfer codes and attempt counts through one SQLite connection
 * and a set of statements prepared once. Each method that uses them takes mutex_, and single
 * writes go through transaction(), whose body returns true to commit and false to undo. Syncs take
 * another path: sync() queues its request, commitSyncs() runs a whole batch in one transaction,
 * and syncOne() does the work of each. The connection is opened, migrated and only then given its
 * statements; if any of that fails, db_ is null and the methods report failure.
 */
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include "engine/sql/SqlStatement.h"
#include "server/Credentials.h"
#include "server/SqliteSchema.h"

using engine::SqlStatement;
using engine::StatementUse;

// A statement carries its bindings and its current row, so two threads must not use one at once;
// mutex_ sees to that. A field added here also needs its line in prepare's table.
struct SqliteStore::Statements {
  SqlStatement begin, commit, rollback, savepoint, release, rollbackTo;
  SqlStatement newAccount, newDevice, accountState, accountRow, deviceHashes, countChanges, countDays, revoke;
  SqlStatement addChange, addDay, mergeAccount, changesAfter, days;
  SqlStatement dropTransfersOf, findTransfer, dropTransfer, addTransfer, wrongTry, dropExpired;
  SqlStatement attempt, dropAttempts;

  int prepare(sqlite3* db) {
    const std::pair<SqlStatement*, const char*> all[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&savepoint, "SAVEPOINT one_sync"},
        {&release, "RELEASE one_sync"},
        {&rollbackTo, "ROLLBACK TO one_sync"},
        {&newAccount, "INSERT INTO accounts (id, created) VALUES (?1, ?2)"},
        {&newDevice, "INSERT INTO devices (account, secret_hash, created) VALUES (?1, ?2, ?3)"},
        {&accountRow,
         "SELECT revoked, created, synced, frontier, review, follow, last_seq, total FROM accounts WHERE id "
         "= ?1"},
        {&deviceHashes, "SELECT secret_hash FROM devices WHERE account = ?1"},
        {&accountState, "SELECT revoked FROM accounts WHERE id = ?1"},
        {&countChanges, "SELECT COUNT(*) FROM changes WHERE account = ?1"},
        {&countDays, "SELECT COUNT(*) FROM daily_won WHERE account = ?1"},
        {&revoke, "UPDATE accounts SET revoked = 1 WHERE id = ?1"},
        {&addChange,
         "INSERT INTO changes (account, id, seq, amount, kind) VALUES (?1, ?2, ?3, ?4, ?5)"
         " ON CONFLICT (account, id) DO NOTHING"},
        {&addDay,
         "INSERT INTO daily_won (account, day) VALUES (?1, ?2) ON CONFLICT (account, day) DO NOTHING"},
        {&mergeAccount,
         "UPDATE accounts SET frontier = MAX(frontier, ?2), review = MAX(review, ?3), follow = MAX(follow, "
         "?4),"
         " last_seq = ?5, total = total + ?6, synced = ?7 WHERE id = ?1"},
        {&changesAfter,
         "SELECT id, amount, kind, seq FROM changes WHERE account = ?1 AND seq > ?2 ORDER BY seq LIMIT ?3"},
        {&days, "SELECT day FROM daily_won WHERE account = ?1 ORDER BY day"},
        {&dropTransfersOf, "DELETE FROM transfer_codes WHERE account = ?1"},
        {&findTransfer,
         "SELECT account, code_hash, expires, wrong_tries FROM transfer_codes WHERE name = ?1"},
        {&dropTransfer, "DELETE FROM transfer_codes WHERE name = ?1"},
        {&addTransfer,
         "INSERT INTO transfer_codes (name, account, code_hash, expires, wrong_tries) VALUES (?1, ?2, ?3, "
         "?4, 0)"},
        {&wrongTry, "UPDATE transfer_codes SET wrong_tries = wrong_tries + 1 WHERE name = ?1"},
        {&dropExpired, "DELETE FROM transfer_codes WHERE expires <= ?1"},
        {&attempt,
         "INSERT INTO attempts (kind, address, hour, count) VALUES (?1, ?2, ?3, 1)"
         " ON CONFLICT (kind, address, hour) DO UPDATE SET count = count + 1 RETURNING count"},
        {&dropAttempts, "DELETE FROM attempts WHERE hour < ?1"},
    };
    for (const auto& [statement, sql] : all) {
      // Stops at the first statement that fails; the caller reads the message from the connection.
      if (int rc = statement->prepare(db, sql); rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
  }
};

namespace {

// For statements that return no rows: a row counts as failure here, just as an error does.
bool done(SqlStatement& statement) {
  StatementUse use(statement);
  return statement.step() == SQLITE_DONE;
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path) : codes_(path), s_(std::make_unique<Statements>()) {
  // db_ stays null, and error() then passes on the message of codes_.
  if (!codes_.ok()) return;
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails. It carries the message and still
    // has to be closed; it is null only when there was no memory for it.
    error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
    close();
    return;
  }
  // Waits up to 5 seconds for another connection's write lock instead of failing at once with
  // SQLITE_BUSY.
  sqlite3_busy_timeout(db_, 5000);
  char* message = nullptr;
  // The order matters: preparing a statement fails while its tables do not exist, so the migration
  // comes first. SQLite enforces foreign keys only on connections that ask for it; with them on, a
  // device cannot be stored without its account.
  if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON", nullptr,
                   nullptr, &message) != SQLITE_OK ||
      !migrateSqlite(db_, error_) || s_->prepare(db_) != SQLITE_OK) {
    if (message) error_ = message;
    if (error_.empty()) error_ = sqlite3_errmsg(db_);
    sqlite3_free(message);
    close();
  }
}

SqliteStore::~SqliteStore() {
  close();
}

void SqliteStore::close() {
  // sqlite3_close refuses a connection that still has unfinalized statements, so they go first. s_
  // is null afterwards, which is why the methods test db_ before they touch a statement. A second
  // call, from the destructor after a failed opening, does nothing.
  s_.reset();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// The caller holds mutex_. BEGIN IMMEDIATE takes the write lock before `body` reads anything, so
// no other connection can change what it read before it writes.
template <typename Body>
bool SqliteStore::transaction(Body&& body) {
  if (!db_ || !done(s_->begin)) return false;
  if (body() && done(s_->commit)) return true;
  // Some errors make SQLite roll back by itself. Autocommit is then on again, and a ROLLBACK would
  // only fail.
  if (!sqlite3_get_autocommit(db_)) done(s_->rollback);
  return false;
}

bool SqliteStore::createAccount(const std::string& account, const std::string& deviceHash, int64_t now) {
  std::lock_guard lock(mutex_);
  return transaction([&] {
    {
      StatementUse use(s_->newAccount);
      s_->newAccount.bind(1, account);
      s_->newAccount.bind(2, now);
      // An id already taken breaks the primary key and ends here. The account goes in before the
      // device, whose foreign key refers to it.
      if (s_->newAccount.step() != SQLITE_DONE) return false;
    }
    StatementUse use(s_->newDevice);
    s_->newDevice.bind(1, account);
    s_->newDevice.bind(2, deviceHash);
    s_->newDevice.bind(3, now);
    return s_->newDevice.step() == SQLITE_DONE;
  });
}

AccountRecord SqliteStore::account(const std::string& account) {
  std::lock_guard lock(mutex_);
  AccountRecord record;
  if (!db_) return record;
  {
    StatementUse use(s_->accountRow);
    s_->accountRow.bind(1, account);
    const int rc = s_->accountRow.step();
    if (rc == SQLITE_DONE) {
      // No such account is an answer, not a failure: `ok` is true and `found` stays false.
      record.ok = true;
      return record;
    }
    if (rc != SQLITE_ROW) return record;
    SqlStatement& r = s_->accountRow;
    record.found = true;
    record.revoked = r.integer(0) != 0;
    record.created = r.integer(1);
    record.synced = r.integer(2);
    record.frontier = static_cast<int>(r.integer(3));
    record.review = static_cast<int>(r.integer(4));
    record.follow = static_cast<int>(r.integer(5));
    record.total = r.integer(7);
  }
  for (auto [statement, field] :
       {std::pair{&s_->countChanges, &record.changes}, {&s_->countDays, &record.dailyWon}}) {
    StatementUse use(*statement);
    statement->bind(1, account);
    // Gives back an empty record rather than a half-filled one, so `ok` is false and `found` does
    // not mislead.
    if (statement->step() != SQLITE_ROW) return {};
    *field = statement->integer(0);
  }
  if (!readDevices(account, record)) return {};
  record.ok = true;
  return record;
}

AccountRecord SqliteStore::credentialsOf(const std::string& account) {
  std::lock_guard lock(mutex_);
  AccountRecord record;
  if (!db_) return record;
  {
    StatementUse use(s_->accountState);
    s_->accountState.bind(1, account);
    const int rc = s_->accountState.step();
    // Both a row and no row are valid answers; anything else is a database failure and leaves `ok`
    // false.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return record;
    record.found = rc == SQLITE_ROW;
    record.revoked = record.found && s_->accountState.integer(0) != 0;
  }
  if (record.found && !readDevices(account, record)) return {};
  record.ok = true;
  return record;
}

// The caller holds mutex_. The loop ends on an error as well as after the last row, and only
// SQLITE_DONE tells them apart; on false the list may be partial, so callers discard the record.
bool SqliteStore::readDevices(const std::string& account, AccountRecord& record) {
  StatementUse use(s_->deviceHashes);
  s_->deviceHashes.bind(1, account);
  int rc = SQLITE_ROW;
  while ((rc = s_->deviceHashes.step()) == SQLITE_ROW)
    record.deviceHashes.push_back(s_->deviceHashes.text(0));
  return rc == SQLITE_DONE;
}

bool SqliteStore::revoke(const std::string& account) {
  std::lock_guard lock(mutex_);
  return transaction([&] {
    {
      StatementUse use(s_->revoke);
      s_->revoke.bind(1, account);
      // An UPDATE that matches no account still ends with SQLITE_DONE, so the row count is what
      // reveals an unknown id. An account already revoked still matches, and the call succeeds
      // again.
      if (s_->revoke.step() != SQLITE_DONE || sqlite3_changes(db_) != 1) return false;
    }
    StatementUse use(s_->dropTransfersOf);
    s_->dropTransfersOf.bind(1, account);
    return s_->dropTransfersOf.step() == SQLITE_DONE;
  });
}

SyncReply SqliteStore::sync(const std::string& account, const SyncPush& push, int64_t now) {
  // Holds references to the arguments and lives on this stack frame, so submit must not return
  // before the batch holding it has been handled.
  PendingSync pending{account, push, now, {}};
  syncs_.submit(pending, [this](const std::vector<PendingSync*>& batch) { commitSyncs(batch); });
  SyncReply& reply = pending.reply;
  if (!reply.ok) return {};
  // syncOne fetches one change beyond the limit to learn whether more remain. From cursor 0 with
  // 7000 changes, it reads 5001; 5000 are kept, the cursor becomes the last kept seq, 5000, and
  // the next sync goes on from there. Untrimmed, the cursor is the account's last seq.
  if (reply.changes.size() > static_cast<std::size_t>(kMaxChangesPerReply)) {
    reply.changes.resize(kMaxChangesPerReply);
    reply.cursor = reply.changes.back().seq;
    reply.more = true;
  }
  return reply;
}

void SqliteStore::commitSyncs(const std::vector<PendingSync*>& batch) {
  std::lock_guard lock(mutex_);
  // One transaction, one sync of the file, for the whole batch; each sync in its own savepoint, so a
  // failing one undoes only itself.
  if (!db_ || !done(s_->begin)) return;
  for (PendingSync* each : batch) {
    // Skipped without a savepoint, since its work could not be undone alone; its reply keeps `ok`
    // false.
    if (!done(s_->savepoint)) continue;
    each->reply.ok = syncOne(each->account, each->push, each->now, each->reply);
    // ROLLBACK TO undoes the work but leaves the savepoint open, so the release below is needed in
    // both cases.
    if (!each->reply.ok) done(s_->rollbackTo);
    done(s_->release);
  }
  if (done(s_->commit)) return;
  if (!sqlite3_get_autocommit(db_)) done(s_->rollback);
  // Syncs that succeeded in their savepoints were lost with the transaction, so their replies must
  // not say `ok`.
  for (PendingSync* each : batch) each->reply = {};
}

bool SqliteStore::syncOne(const std::string& account, const SyncPush& push, int64_t now, SyncReply& reply) {
  int64_t lastSeq = 0;
  {
    StatementUse use(s_->accountRow);
    s_->accountRow.bind(1, account);
    // Refuses an unknown account and a revoked one alike, before anything is written.
    if (s_->accountRow.step() != SQLITE_ROW || s_->accountRow.integer(0) != 0) return false;
    lastSeq = s_->accountRow.integer(6);
  }
  int64_t added = 0;
  for (const LedgerChange& change : push.changes) {
    StatementUse use(s_->addChange);
    s_->addChange.bind(1, account);
    s_->addChange.bind(2, change.id);
    // A seq is used up only when the row goes in, so the numbers have no gaps. With last_seq 7 and
    // changes a, b, c of which b is already stored, a gets 8, b is skipped and c gets 9.
    s_->addChange.bind(3, lastSeq + 1);
    s_->addChange.bind(4, change.amount);
    s_->addChange.bind(5, change.kind);
    if (s_->addChange.step() != SQLITE_DONE) return false;
    // Stored before: the first time counted, this one is not.
    if (sqlite3_changes(db_) == 1) {
      ++lastSeq;
      added += change.amount;
    }
  }
  for (const std::string& day : push.dailyWon) {
    StatementUse use(s_->addDay);
    s_->addDay.bind(1, account);
    s_->addDay.bind(2, day);
    if (s_->addDay.step() != SQLITE_DONE) return false;
  }
  {
    SqlStatement& m = s_->mergeAccount;
    StatementUse use(m);
    m.bind(1, account);
    m.bind(2, static_cast<int64_t>(push.frontier));
    m.bind(3, static_cast<int64_t>(push.review));
    m.bind(4, static_cast<int64_t>(push.follow));
    m.bind(5, lastSeq);
    // Only amounts stored just now are added, so a push sent again leaves the total as it was, and
    // the total equals the ledger's sum without reading it all.
    m.bind(6, added);
    m.bind(7, now);
    if (m.step() != SQLITE_DONE) return false;
  }
  {
    // Read again after the merge, so the reply shows what the account now holds, including
    // progress from other devices.
    StatementUse use(s_->accountRow);
    s_->accountRow.bind(1, account);
    if (s_->accountRow.step() != SQLITE_ROW) return false;
    reply.frontier = static_cast<int>(s_->accountRow.integer(3));
    reply.review = static_cast<int>(s_->accountRow.integer(4));
    reply.follow = static_cast<int>(s_->accountRow.integer(5));
    reply.cursor = s_->accountRow.integer(6);
    reply.total = s_->accountRow.integer(7);
  }
  {
    SqlStatement& c = s_->changesAfter;
    StatementUse use(c);
    c.bind(1, account);
    // Chosen by seq alone, so changes stored a moment ago come back too, now with the seq they
    // were given.
    c.bind(2, push.cursor);
    c.bind(3, static_cast<int64_t>(kMaxChangesPerReply + 1));
    int rc = SQLITE_ROW;
    while ((rc = c.step()) == SQLITE_ROW)
      reply.changes.push_back({c.text(0), c.integer(1), c.text(2), c.integer(3)});
    if (rc != SQLITE_DONE) return false;
  }
  // The days have no cursor: the whole list goes out with each sync.
  StatementUse use(s_->days);
  s_->days.bind(1, account);
  int rc = SQLITE_ROW;
  while ((rc = s_->days.step()) == SQLITE_ROW) reply.dailyWon.push_back(s_->days.text(0));
  return rc == SQLITE_DONE;
}

bool SqliteStore::addTransfer(const std::string& account, const std::string& name,
                              const std::string& codeHash, int64_t expires, int64_t now) {
  std::lock_guard lock(mutex_);
  return transaction([&] {
    {
      // `name` is the primary key, so an expired code left in the table would block a new one of
      // the same name.
      StatementUse use(s_->dropExpired);
      s_->dropExpired.bind(1, now);
      if (s_->dropExpired.step() != SQLITE_DONE) return false;
    }
    {
      StatementUse use(s_->dropTransfersOf);
      s_->dropTransfersOf.bind(1, account);
      if (s_->dropTransfersOf.step() != SQLITE_DONE) return false;
    }
    SqlStatement& a = s_->addTransfer;
    StatementUse use(a);
    a.bind(1, name);
    a.bind(2, account);
    a.bind(3, codeHash);
    a.bind(4, expires);
    // Fails when a live code of another account has the name. The deletes above are then undone as
    // well, and this account keeps its earlier code.
    return a.step() == SQLITE_DONE;
  });
}

JoinAnswer SqliteStore::join(const std::string& name, const std::string& codeHash,
                             const std::string& deviceHash, int64_t now) {
  std::lock_guard lock(mutex_);
  JoinAnswer answer;
  // The body returns true for a wrong or unknown code too, because a counted try or a dropped code
  // must be committed. False is for database failures.
  const bool committed = transaction([&] {
    std::string hash;
    int64_t expires = 0;
    {
      SqlStatement& f = s_->findTransfer;
      StatementUse use(f);
      f.bind(1, name);
      const int rc = f.step();
      if (rc == SQLITE_DONE) {
        answer.outcome = JoinAnswer::Outcome::Unknown;
        return true;
      }
      if (rc != SQLITE_ROW) return false;
      answer.account = f.text(0);
      hash = f.text(1);
      expires = f.integer(2);
      answer.wrongTries = static_cast<int>(f.integer(3));
    }
    const TransferVerdict verdict = judgeTransfer(hash, expires, codeHash, now, answer);
    // Covers a successful join, an expired code and the last wrong try; earlier wrong tries only
    // raise the stored count.
    if (verdict.drop) {
      StatementUse use(s_->dropTransfer);
      s_->dropTransfer.bind(1, name);
      if (s_->dropTransfer.step() != SQLITE_DONE) return false;
    }
    if (verdict.countWrong) {
      StatementUse use(s_->wrongTry);
      s_->wrongTry.bind(1, name);
      if (s_->wrongTry.step() != SQLITE_DONE) return false;
    }
    if (answer.outcome != JoinAnswer::Outcome::Joined) return true;
    StatementUse use(s_->newDevice);
    s_->newDevice.bind(1, answer.account);
    s_->newDevice.bind(2, deviceHash);
    s_->newDevice.bind(3, now);
    // If the device cannot be stored, the delete of the code is rolled back with it, so the code
    // remains usable.
    return s_->newDevice.step() == SQLITE_DONE;
  });
  // Nothing was stored, so the outcome already judged is replaced by the default, Failed.
  if (!committed) return {};
  return answer;
}

bool SqliteStore::countAttempt(const std::string& kind, const std::string& address, int limit, int64_t now) {
  std::lock_guard lock(mutex_);
  // `now` is in seconds, and counts restart on the clock hour: 7199 falls in hour 1, 7200 in hour
  // 2.
  const int64_t hour = now / 3600;
  int64_t count = 0;
  const bool committed = transaction([&] {
    {
      // Rows of past hours no longer affect a limit; dropping them here keeps the table small.
      StatementUse use(s_->dropAttempts);
      s_->dropAttempts.bind(1, hour);
      if (s_->dropAttempts.step() != SQLITE_DONE) return false;
    }
    SqlStatement& a = s_->attempt;
    StatementUse use(a);
    a.bind(1, kind);
    a.bind(2, address);
    a.bind(3, hour);
    if (a.step() != SQLITE_ROW) return false;
    // With a limit of 5, the fifth attempt reads 5 and passes; the sixth reads 6 and is refused,
    // though its count is committed.
    count = a.integer(0);
    // RETURNING yields its row first; this second step runs the statement to its end before the
    // commit.
    return a.step() == SQLITE_DONE;
  });
  // A database that cannot count lets no one try: guessing stays bounded.
  return committed && count <= limit;
}
