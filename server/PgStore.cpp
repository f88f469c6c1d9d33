/*
 * Carries out the store's operations on PostgreSQL over a small pool of connections. Each
 * operation borrows one connection through a Lease, runs statements prepared under the names in
 * kStatements and, where several must hold together, wraps them in transaction(). The constructor
 * brings the schema up to date and readies the first connection; acquire opens more on demand, up
 * to the capacity. mutex_ guards the pool, the last error and the prune time, but is not held
 * while SQL runs. Between instances, row locks and unique keys in the database do that work.
 */
#include "server/PgStore.h"

#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <optional>

namespace {

// Each step once, in order, under an advisory lock so that instances starting together run them once.
constexpr const char* kSteps[] = {
    "CREATE TABLE codes (code TEXT PRIMARY KEY, coins BIGINT NOT NULL, expires BIGINT,"
    " max_redemptions BIGINT NOT NULL DEFAULT 1, redemptions BIGINT NOT NULL DEFAULT 0,"
    " disabled SMALLINT NOT NULL DEFAULT 0);"
    "CREATE TABLE answers (request TEXT PRIMARY KEY, code TEXT NOT NULL, coins BIGINT, answered BIGINT NOT "
    "NULL);"
    "CREATE INDEX answers_by_time ON answers (answered);",

    "CREATE TABLE accounts (id TEXT PRIMARY KEY, created BIGINT NOT NULL, revoked SMALLINT NOT NULL DEFAULT "
    "0,"
    " synced BIGINT NOT NULL DEFAULT 0, frontier INTEGER NOT NULL DEFAULT 1,"
    " review SMALLINT NOT NULL DEFAULT 0, follow SMALLINT NOT NULL DEFAULT 0,"
    " last_seq BIGINT NOT NULL DEFAULT 0, total BIGINT NOT NULL DEFAULT 0);"
    "CREATE TABLE devices (account TEXT NOT NULL REFERENCES accounts (id), secret_hash TEXT NOT NULL,"
    " created BIGINT NOT NULL, PRIMARY KEY (account, secret_hash));"
    "CREATE TABLE changes (account TEXT NOT NULL, id TEXT NOT NULL, seq BIGINT NOT NULL, amount BIGINT NOT "
    "NULL,"
    " kind TEXT NOT NULL, PRIMARY KEY (account, id), UNIQUE (account, seq));"
    "CREATE TABLE daily_won (account TEXT NOT NULL, day TEXT NOT NULL, PRIMARY KEY (account, day));"
    "CREATE TABLE transfer_codes (name TEXT PRIMARY KEY, account TEXT NOT NULL, code_hash TEXT NOT NULL,"
    " expires BIGINT NOT NULL, wrong_tries INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX transfer_codes_by_account ON transfer_codes (account);"
    "CREATE TABLE attempts (kind TEXT NOT NULL, address TEXT NOT NULL, hour BIGINT NOT NULL,"
    " count INTEGER NOT NULL, PRIMARY KEY (kind, address, hour));",
};

// Prepared statements belong to one session, so the whole table is prepared on every new or reset
// connection, and one that fails makes that connection unusable for the caller. Parameters travel
// as text and the server infers their types from where they stand; the casts are there where the
// place alone does not settle it.
constexpr std::pair<const char*, const char*> kStatements[] = {
    {"add_code",
     "INSERT INTO codes (code, coins, expires, max_redemptions, redemptions, disabled) VALUES ($1, $2, $3, "
     "$4, 0, 0)"
     " ON CONFLICT (code) DO UPDATE SET coins = EXCLUDED.coins, expires = EXCLUDED.expires,"
     " max_redemptions = EXCLUDED.max_redemptions, redemptions = 0, disabled = 0"},
    {"disable_code", "UPDATE codes SET disabled = 1 WHERE code = $1"},
    {"list_codes",
     "SELECT code, coins, expires, max_redemptions, redemptions, disabled FROM codes ORDER BY code"},
    // Checks and counts in one statement: the row lock makes a second redemption wait and then see the
    // first one's count, so a limit is exact across instances.
    {"count_code",
     "UPDATE codes SET redemptions = redemptions + 1 WHERE code = $1 AND disabled = 0"
     " AND (expires IS NULL OR expires > $2) AND (max_redemptions = 0 OR redemptions < max_redemptions)"
     " RETURNING coins"},
    // A second request with the same id waits here for the first one's transaction, then finds its answer.
    {"claim_answer",
     "INSERT INTO answers (request, code, coins, answered) VALUES ($1, $2, NULL, $3) ON CONFLICT (request) "
     "DO NOTHING"},
    {"find_answer", "SELECT code, coins FROM answers WHERE request = $1"},
    {"set_answer", "UPDATE answers SET coins = $2 WHERE request = $1"},
    {"prune_answers", "DELETE FROM answers WHERE answered < $1"},
    {"new_account", "INSERT INTO accounts (id, created) VALUES ($1, $2) ON CONFLICT (id) DO NOTHING"},
    {"new_device", "INSERT INTO devices (account, secret_hash, created) VALUES ($1, $2, $3)"},
    {"account_row",
     "SELECT revoked, created, synced, frontier, review, follow, last_seq, total,"
     " (SELECT COUNT(*) FROM changes WHERE account = $1), (SELECT COUNT(*) FROM daily_won WHERE account = $1)"
     " FROM accounts WHERE id = $1"},
    {"device_hashes", "SELECT secret_hash FROM devices WHERE account = $1"},
    // One round trip for a request's check: the account's state beside each of its devices' hashes.
    {"credentials",
     "SELECT a.revoked, d.secret_hash FROM accounts a LEFT JOIN devices d ON d.account = a.id WHERE a.id = $1"},
    {"lock_account", "SELECT revoked, last_seq FROM accounts WHERE id = $1 FOR UPDATE"},
    {"revoke", "UPDATE accounts SET revoked = 1 WHERE id = $1"},
    // The changes not stored before (the first of any id sent twice at once), numbered on from last_seq;
    // the account's row lock keeps every other sync of it out meanwhile.
    {"add_changes",
     "WITH sent AS (SELECT * FROM unnest($3::text[], $4::bigint[], $5::text[]) WITH ORDINALITY AS c (id, "
     "amount, kind, n)),"
     " fresh AS (SELECT DISTINCT ON (id) id, amount, kind, n FROM sent"
     "  WHERE NOT EXISTS (SELECT 1 FROM changes WHERE changes.account = $1 AND changes.id = sent.id) ORDER "
     "BY id, n),"
     " stored AS (INSERT INTO changes (account, id, seq, amount, kind)"
     "  SELECT $1, id, $2::bigint + row_number() OVER (ORDER BY n), amount, kind FROM fresh RETURNING seq, "
     "amount)"
     " SELECT COALESCE(MAX(seq), $2::bigint), COALESCE(SUM(amount), 0) FROM stored"},
    {"add_days",
     "INSERT INTO daily_won (account, day) SELECT $1, unnest($2::text[]) ON CONFLICT (account, day) DO "
     "NOTHING"},
    {"merge_account",
     "UPDATE accounts SET frontier = GREATEST(frontier, $2), review = GREATEST(review, $3),"
     " follow = GREATEST(follow, $4), last_seq = $5, total = total + $6, synced = $7 WHERE id = $1"
     " RETURNING frontier, review, follow, last_seq, total"},
    {"changes_after",
     "SELECT id, amount, kind, seq FROM changes WHERE account = $1 AND seq > $2 ORDER BY seq LIMIT $3"},
    {"days", "SELECT day FROM daily_won WHERE account = $1 ORDER BY day"},
    {"drop_transfers_of", "DELETE FROM transfer_codes WHERE account = $1"},
    {"drop_expired", "DELETE FROM transfer_codes WHERE expires <= $1"},
    {"add_transfer",
     "INSERT INTO transfer_codes (name, account, code_hash, expires, wrong_tries) VALUES ($1, $2, $3, $4, 0)"
     " ON CONFLICT (name) DO NOTHING"},
    {"find_transfer",
     "SELECT account, code_hash, expires, wrong_tries FROM transfer_codes WHERE name = $1 FOR UPDATE"},
    {"drop_transfer", "DELETE FROM transfer_codes WHERE name = $1"},
    {"wrong_try", "UPDATE transfer_codes SET wrong_tries = wrong_tries + 1 WHERE name = $1"},
    {"attempt",
     "INSERT INTO attempts (kind, address, hour, count) VALUES ($1, $2, $3, 1)"
     " ON CONFLICT (kind, address, hour) DO UPDATE SET count = attempts.count + 1 RETURNING count"},
    {"drop_attempts", "DELETE FROM attempts WHERE hour < $1"},
};

// libpq results must be freed with PQclear; owning them this way covers the early returns in every
// operation.
struct ResultFree {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

// One statement parameter as text; nullopt is NULL.
struct Param {
  // The constructors are left implicit so that a call can list strings, numbers and NULL side by
  // side in braces.
  Param(std::string t) : value(std::move(t)) {}
  Param(const char* t) : value(t) {}
  template <typename Number, typename = std::enable_if_t<std::is_integral_v<Number>>>
  Param(Number n) : value(std::to_string(n)) {}
  // The value stays empty, which run() passes on as a null pointer, libpq's way to say NULL.
  Param(std::nullopt_t) {}
  std::optional<std::string> value;
};

// libpq may return no result at all, for instance when memory runs out, and that counts as a
// failure. A query that found no rows is good, so callers that need a row check the count
// themselves.
bool good(const Result& r) {
  const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

Result run(PGconn* c, const char* name, std::initializer_list<Param> params) {
  std::vector<const char*> values;
  // These pointers reach into the caller's parameter list, which lives until the call is over. The
  // null lengths and formats below mean that all parameters are text, and the last 0 asks for text
  // results.
  for (const Param& p : params) values.push_back(p.value ? p.value->c_str() : nullptr);
  return Result(PQexecPrepared(c, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0));
}

// PQexec accepts several statements in one string, which the schema steps rely on; it takes no
// parameters, so only SQL built from constants goes through here.
bool plain(PGconn* c, const char* sql) {
  return good(Result(PQexec(c, sql)));
}

// A NULL column reads as an empty string, on which stoll throws, so columns that may be NULL are
// tested with PQgetisnull first.
int64_t integer(const Result& r, int row, int column) {
  return std::stoll(PQgetvalue(r.get(), row, column));
}

std::string text(const Result& r, int row, int column) {
  return PQgetvalue(r.get(), row, column);
}

int64_t affected(const Result& r) {
  // The row count comes as text and is empty for commands that have none. An INSERT skipped by ON
  // CONFLICT DO NOTHING reports 0, which several operations use to see that a key was taken.
  const char* n = PQcmdTuples(r.get());
  return *n ? std::stoll(n) : 0;
}

// A PostgreSQL array literal of values the service has checked to hold no quote or backslash (change
// ids, kinds, dates, numbers). Each is quoted, so that an id spelt NULL stays that text.
template <typename Items, typename Field>
std::string arrayOf(const Items& items, Field field) {
  std::string out = "{";
  for (const auto& item : items) {
    // Anything beyond the opening brace means an item came before. The amounts 5 and -3 become
    // {"5","-3"}, and no items at all give {}.
    if (out.size() > 1) out += ',';
    out += '"' + field(item) + '"';
  }
  return out + "}";
}

// Runs `body` in a transaction: committed when it returns true, rolled back otherwise.
template <typename Body>
bool transaction(PGconn* c, Body&& body) {
  if (!plain(c, "BEGIN")) return false;
  // After a failed statement the body must return false: PostgreSQL answers COMMIT in an aborted
  // transaction by rolling back without reporting an error, and the work would be taken as stored.
  if (body() && plain(c, "COMMIT")) return true;
  plain(c, "ROLLBACK");
  return false;
}

bool migrate(PGconn* c, std::string& error) {
  const bool done = transaction(c, [&] {
    // The lock belongs to the transaction and ends with it. A second instance waits here, then
    // reads the version the first one committed and finds no steps left.
    if (!plain(c, "SELECT pg_advisory_xact_lock(72657)") ||
        !plain(c, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"))
      return false;
    Result version(PQexec(c, "SELECT COALESCE(MAX(version), 0) FROM schema_version"));
    if (!good(version)) return false;
    const int newest = static_cast<int>(std::size(kSteps));
    int at = static_cast<int>(integer(version, 0, 0));
    // The stored version is the number of steps already done: at 1 of 2 only kSteps[1] runs, and
    // an empty table counts as 0 and runs both. New steps therefore go at the end, and those
    // already applied keep their place.
    for (; at < newest; ++at) {
      if (!plain(c, kSteps[at])) return false;
    }
    // The table keeps a single row. Creating tables is transactional in PostgreSQL, so when a step
    // or this mark fails, neither the new tables nor the new version remain.
    const std::string mark =
        "DELETE FROM schema_version; INSERT INTO schema_version VALUES (" + std::to_string(newest) + ")";
    return plain(c, mark.c_str());
  });
  if (!done) error = PQerrorMessage(c);
  return done;
}

}  // namespace

// A connection borrowed from the pool for one call; a broken one is reset before its next use.
class PgStore::Lease {
 public:
  // Waits while all connections are lent out. An operation must hold only one lease at a time,
  // since with a capacity of 1 a second would wait for the first forever.
  explicit Lease(PgStore& store) : store_(store), c_(store.acquire()) {}
  ~Lease() {
    // Empty when acquire failed; there is then nothing to give back.
    if (c_) store_.release(c_);
  }
  // A copy would put the same connection into the pool twice.
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  PGconn* get() const { return c_; }
  explicit operator bool() const { return c_ != nullptr; }

 private:
  PgStore& store_;
  PGconn* c_;
};

PgStore::PgStore(const std::string& where, int connections)
    : where_(where), capacity_(std::max(1, connections)) {
  PGconn* first = connect();
  if (!first) return;
  std::string error;
  if (!migrate(first, error)) {
    error_ = error;
    PQfinish(first);
    return;
  }
  // The statements name the tables, so they are prepared once the tables are there.
  for (const auto& [name, sql] : kStatements) {
    if (!good(Result(PQprepare(first, name, sql, 0, nullptr)))) {
      error_ = PQerrorMessage(first);
      PQfinish(first);
      return;
    }
  }
  // The first connection counts towards the capacity. ok_ comes last: until it is set, acquire
  // hands out nothing and each operation reports failure.
  open_ = 1;
  idle_.push_back(first);
  ok_ = true;
}

PgStore::~PgStore() {
  // Only idle connections are closed here, so no operation may still be running.
  for (PGconn* c : idle_) PQfinish(c);
}

std::string PgStore::error() const {
  // Returns a copy made under the lock, because another thread's failing call may be replacing the
  // text.
  std::lock_guard lock(mutex_);
  return error_;
}

PGconn* PgStore::connect() {
  PGconn* c = PQconnectdb(where_.c_str());
  if (c && PQstatus(c) == CONNECTION_OK) return c;
  std::lock_guard lock(mutex_);
  // A failed attempt still yields an object that holds the message and must be finished, so the
  // message is copied first. This function locks mutex_ itself, so acquire has to let go of it
  // before calling.
  error_ = c ? PQerrorMessage(c) : "out of memory";
  PQfinish(c);
  return nullptr;
}

PGconn* PgStore::acquire() {
  std::unique_lock lock(mutex_);
  if (!ok_) return nullptr;
  freed_.wait(lock, [this] { return !idle_.empty() || open_ < capacity_; });
  PGconn* c = nullptr;
  if (!idle_.empty()) {
    c = idle_.back();
    idle_.pop_back();
  } else {
    // The place is taken before the lock is dropped, so other threads cannot open more than the
    // capacity while this one is still connecting.
    ++open_;
    lock.unlock();
    c = connect();
    bool prepared = c != nullptr;
    for (const auto& [name, sql] : kStatements) {
      if (prepared) prepared = good(Result(PQprepare(c, name, sql, 0, nullptr)));
    }
    if (!prepared) {
      if (c) PQfinish(c);
      lock.lock();
      // Gives the place back and wakes one waiter, which may now try to connect itself; without
      // this the pool would shrink with each failed attempt.
      --open_;
      freed_.notify_one();
      return nullptr;
    }
    return c;
  }
  lock.unlock();
  // The database restarted or the link broke: one fresh connection, with its statements prepared again.
  if (PQstatus(c) != CONNECTION_OK) {
    // PQstatus only reports what an earlier call ran into and does not test the link. The call
    // that meets the break therefore fails, and the next borrower of that connection resets it.
    PQreset(c);
    bool prepared = PQstatus(c) == CONNECTION_OK;
    for (const auto& [name, sql] : kStatements) {
      if (prepared) prepared = good(Result(PQprepare(c, name, sql, 0, nullptr)));
    }
    if (!prepared) {
      // It goes back to the pool instead of being closed, so it still counts in open_ and a later
      // borrower can try again. release locks the mutex, which was let go above.
      release(c);
      return nullptr;
    }
  }
  return c;
}

void PgStore::release(PGconn* c) {
  std::lock_guard lock(mutex_);
  idle_.push_back(c);
  // One connection came free, so one waiter is enough.
  freed_.notify_one();
}

bool PgStore::add(const GiftCode& code) {
  Lease c(*this);
  if (!c) return false;
  const Result r =
      run(c.get(), "add_code",
          {code.code, code.coins, code.expires ? Param(*code.expires) : Param(std::nullopt), code.limit});
  if (good(r)) return true;
  // Declared after the lease and so destroyed before it: the lease's destructor calls release,
  // which takes this same mutex.
  std::lock_guard lock(mutex_);
  error_ = PQerrorMessage(c.get());
  return false;
}

bool PgStore::disable(const std::string& code) {
  Lease c(*this);
  if (!c) return false;
  const Result r = run(c.get(), "disable_code", {code});
  // As the UPDATE matches on the code alone, an unknown code gives false and one already disabled
  // gives true.
  return good(r) && affected(r) == 1;
}

std::vector<GiftCode> PgStore::list() {
  std::vector<GiftCode> codes;
  Lease c(*this);
  if (!c) return codes;
  const Result r = run(c.get(), "list_codes", {});
  // A database failure gives an empty list, the same as having no codes.
  if (!good(r)) return codes;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    GiftCode code;
    code.code = text(r, i, 0);
    code.coins = static_cast<int>(integer(r, i, 1));
    if (!PQgetisnull(r.get(), i, 2)) code.expires = integer(r, i, 2);
    code.limit = static_cast<int>(integer(r, i, 3));
    code.redemptions = static_cast<int>(integer(r, i, 4));
    code.disabled = integer(r, i, 5) != 0;
    codes.push_back(code);
  }
  return codes;
}

RedeemAnswer PgStore::redeem(const std::string& code, const std::string& request, int64_t now) {
  using Outcome = RedeemAnswer::Outcome;
  Lease c(*this);
  if (!c) return {};
  {
    // Answers older than their keeping time go once an hour (per instance; any one of them will do).
    std::unique_lock lock(mutex_);
    if (now - prunedAt_ >= 3600) {
      // Marked under the lock before the delete runs, so threads arriving together do not all
      // prune. The delete stands outside the redemption's transaction, and its result is ignored:
      // a failure there does not spoil the redemption.
      prunedAt_ = now;
      lock.unlock();
      run(c.get(), "prune_answers", {now - 7 * 24 * 3600});
    }
  }
  // The UPDATE stands on its own, so this serves both below: without a request id it commits by
  // itself, with one it is part of the surrounding transaction. No row back means that one of its
  // conditions did not hold.
  auto count = [&]() -> RedeemAnswer {
    const Result r = run(c.get(), "count_code", {code, now});
    if (!good(r)) return {};
    if (PQntuples(r.get()) == 0) return {Outcome::Refused, 0};
    return {Outcome::Paid, static_cast<int>(integer(r, 0, 0))};
  };
  if (request.empty()) return count();
  RedeemAnswer answer;
  const bool committed = transaction(c.get(), [&] {
    // Claiming the id comes before counting. For a code paying 50, the row is first stored with
    // NULL coins, the redemption is counted, and set_answer writes 50. A repeat claims 0 rows,
    // finds the 50 and is Paid again without a second count.
    const Result claimed = run(c.get(), "claim_answer", {request, code, now});
    if (!good(claimed)) return false;
    if (affected(claimed) == 0) {
      const Result found = run(c.get(), "find_answer", {request});
      // The row can be gone by now if a prune removed it after the claim met it; the call then
      // fails and may be tried again.
      if (!good(found) || PQntuples(found.get()) != 1) return false;
      if (text(found, 0, 0) != code) {
        answer = {Outcome::Conflict, 0};
      } else if (PQgetisnull(found.get(), 0, 1)) {
        answer = {Outcome::Refused, 0};
      } else {
        answer = {Outcome::Paid, static_cast<int>(integer(found, 0, 1))};
      }
      return true;
    }
    answer = count();
    // Rolling back also takes away the claimed row, whose NULL would otherwise tell a retry that
    // it was refused.
    if (answer.outcome == Outcome::Failed) return false;
    // For a refusal the NULL stored by the claim is already the right answer, so it is committed
    // as it stands.
    if (answer.outcome != Outcome::Paid) return true;
    return good(run(c.get(), "set_answer", {request, answer.coins}));
  });
  // The body may have filled in an answer before COMMIT failed, so that answer counts only when
  // the commit went through.
  return committed ? answer : RedeemAnswer{};
}

bool PgStore::createAccount(const std::string& account, const std::string& deviceHash, int64_t now) {
  Lease c(*this);
  if (!c) return false;
  return transaction(c.get(), [&] {
    const Result made = run(c.get(), "new_account", {account, now});
    // When the id is taken, new_account inserts nothing and reports 0 rows. Stopping there keeps
    // the new device from being attached to an account that already exists.
    return good(made) && affected(made) == 1 && good(run(c.get(), "new_device", {account, deviceHash, now}));
  });
}

AccountRecord PgStore::account(const std::string& account) {
  AccountRecord record;
  Lease c(*this);
  if (!c) return record;
  const Result row = run(c.get(), "account_row", {account});
  if (!good(row)) return record;
  if (PQntuples(row.get()) == 0) {
    // ok without found says that the database answered and there is no such account; ok left unset
    // says that it could not answer.
    record.ok = true;
    return record;
  }
  const Result devices = run(c.get(), "device_hashes", {account});
  if (!good(devices)) return record;
  record.found = true;
  record.revoked = integer(row, 0, 0) != 0;
  record.created = integer(row, 0, 1);
  record.synced = integer(row, 0, 2);
  record.frontier = static_cast<int>(integer(row, 0, 3));
  record.review = static_cast<int>(integer(row, 0, 4));
  record.follow = static_cast<int>(integer(row, 0, 5));
  // Column 6 is last_seq, which is not read here.
  record.total = integer(row, 0, 7);
  record.changes = integer(row, 0, 8);
  record.dailyWon = integer(row, 0, 9);
  for (int i = 0; i < PQntuples(devices.get()); ++i) record.deviceHashes.push_back(text(devices, i, 0));
  record.ok = true;
  return record;
}

AccountRecord PgStore::credentialsOf(const std::string& account) {
  AccountRecord record;
  Lease c(*this);
  if (!c) return record;
  const Result rows = run(c.get(), "credentials", {account});
  if (!good(rows)) return record;
  record.ok = true;
  // The LEFT JOIN gives one row per device, and for an account without devices one row with a NULL
  // hash, so any row proves the account exists. The revoked state is the same in each of them.
  // Fields beyond these keep their defaults.
  record.found = PQntuples(rows.get()) > 0;
  for (int i = 0; i < PQntuples(rows.get()); ++i) {
    record.revoked = integer(rows, i, 0) != 0;
    if (!PQgetisnull(rows.get(), i, 1)) record.deviceHashes.push_back(text(rows, i, 1));
  }
  return record;
}

bool PgStore::revoke(const std::string& account) {
  Lease c(*this);
  if (!c) return false;
  return transaction(c.get(), [&] {
    const Result r = run(c.get(), "revoke", {account});
    // The account's transfer codes go in the same transaction, so join no longer finds one issued
    // before the revocation. Revoking twice still matches the row and succeeds.
    return good(r) && affected(r) == 1 && good(run(c.get(), "drop_transfers_of", {account}));
  });
}

SyncReply PgStore::sync(const std::string& account, const SyncPush& push, int64_t now) {
  SyncReply reply;
  Lease c(*this);
  if (!c) return reply;
  const bool committed = transaction(c.get(), [&] {
    // Holds the account's row until the transaction ends, so two devices syncing at once take
    // turns and never hand out the same sequence number. A missing or revoked account fails the
    // sync.
    const Result locked = run(c.get(), "lock_account", {account});
    if (!good(locked) || PQntuples(locked.get()) != 1 || integer(locked, 0, 0) != 0) return false;
    int64_t lastSeq = integer(locked, 0, 1);
    int64_t added = 0;
    if (!push.changes.empty()) {
      // With last_seq 7 and a, b, a sent while b is already stored, only the first a is new: it
      // gets 8, and the result is 8 with its amount. If nothing is new, the result is 7 and 0, so
      // repeating a push adds nothing to the total.
      const Result stored =
          run(c.get(), "add_changes",
              {account, lastSeq, arrayOf(push.changes, [](const LedgerChange& x) { return x.id; }),
               arrayOf(push.changes, [](const LedgerChange& x) { return std::to_string(x.amount); }),
               arrayOf(push.changes, [](const LedgerChange& x) { return x.kind; })});
      if (!good(stored)) return false;
      lastSeq = integer(stored, 0, 0);
      added = integer(stored, 0, 1);
    }
    if (!push.dailyWon.empty() &&
        !good(run(c.get(), "add_days",
                  {account, arrayOf(push.dailyWon, [](const std::string& d) { return d; })})))
      return false;
    // Progress only moves forward: a stored frontier of 12 stays 12 when 9 is pushed. Only the sum
    // of newly stored changes goes into the total, and the merged values come back for the reply.
    const Result merged = run(c.get(), "merge_account",
                              {account, push.frontier, push.review, push.follow, lastSeq, added, now});
    if (!good(merged) || PQntuples(merged.get()) != 1) return false;
    reply.frontier = static_cast<int>(integer(merged, 0, 0));
    reply.review = static_cast<int>(integer(merged, 0, 1));
    reply.follow = static_cast<int>(integer(merged, 0, 2));
    reply.cursor = integer(merged, 0, 3);
    reply.total = integer(merged, 0, 4);
    // One row beyond the limit is asked for, to learn whether more remain without a second query.
    // Selection goes by sequence number alone, so changes pushed just now can come back too, with
    // their numbers.
    const Result changes = run(c.get(), "changes_after", {account, push.cursor, kMaxChangesPerReply + 1});
    const Result days = run(c.get(), "days", {account});
    if (!good(changes) || !good(days)) return false;
    for (int i = 0; i < PQntuples(changes.get()); ++i)
      reply.changes.push_back(
          {text(changes, i, 0), integer(changes, i, 1), text(changes, i, 2), integer(changes, i, 3)});
    for (int i = 0; i < PQntuples(days.get()); ++i) reply.dailyWon.push_back(text(days, i, 0));
    return true;
  });
  // The body may have filled part of the reply before failing, so a fresh one is returned.
  if (!committed) return {};
  if (reply.changes.size() > static_cast<std::size_t>(kMaxChangesPerReply)) {
    reply.changes.resize(kMaxChangesPerReply);
    // The cursor falls back from last_seq to the last change actually sent. If the limit were 2
    // and 5, 6 and 7 were waiting, 5 and 6 would go out with cursor 6, and the next sync would
    // start at 7; keeping last_seq would skip it.
    reply.cursor = reply.changes.back().seq;
    reply.more = true;
  }
  reply.ok = true;
  return reply;
}

bool PgStore::addTransfer(const std::string& account, const std::string& name, const std::string& codeHash,
                          int64_t expires, int64_t now) {
  Lease c(*this);
  if (!c) return false;
  return transaction(c.get(), [&] {
    // Clearing expired codes first frees their names, and the account's earlier codes give way to
    // the new one.
    if (!good(run(c.get(), "drop_expired", {now})) || !good(run(c.get(), "drop_transfers_of", {account})))
      return false;
    const Result r = run(c.get(), "add_transfer", {name, account, codeHash, expires});
    // When the name is in use, nothing was inserted and this returns false; the rollback then also
    // brings back the account's earlier code.
    return good(r) && affected(r) == 1;
  });
}

JoinAnswer PgStore::join(const std::string& name, const std::string& codeHash, const std::string& deviceHash,
                         int64_t now) {
  JoinAnswer answer;
  Lease c(*this);
  if (!c) return answer;
  const bool committed = transaction(c.get(), [&] {
    // Locks the code's row until the end, so simultaneous tries at one code are judged one by one,
    // each seeing the wrong_tries the one before left.
    const Result found = run(c.get(), "find_transfer", {name});
    if (!good(found)) return false;
    if (PQntuples(found.get()) == 0) {
      answer.outcome = JoinAnswer::Outcome::Unknown;
      // Returning true here only means that the transaction may commit; false would replace the
      // outcome with a default answer.
      return true;
    }
    answer.account = text(found, 0, 0);
    answer.wrongTries = static_cast<int>(integer(found, 0, 3));
    const TransferVerdict verdict =
        judgeTransfer(text(found, 0, 1), integer(found, 0, 2), codeHash, now, answer);
    if (verdict.drop && !good(run(c.get(), "drop_transfer", {name}))) return false;
    if (verdict.countWrong && !good(run(c.get(), "wrong_try", {name}))) return false;
    // A try that did not succeed must still commit, or the rollback would forget the wrong try
    // just counted or the dropped code.
    if (answer.outcome != JoinAnswer::Outcome::Joined) return true;
    // Part of the same transaction, so if the device cannot be stored, the changes to the transfer
    // code are undone as well.
    return good(run(c.get(), "new_device", {answer.account, deviceHash, now}));
  });
  return committed ? answer : JoinAnswer{};
}

bool PgStore::countAttempt(const std::string& kind, const std::string& address, int limit, int64_t now) {
  Lease c(*this);
  if (!c) return false;
  // Counts run per clock hour, not over a sliding one: second 7199 falls in hour 1 and second 7200
  // in hour 2, where the count starts again.
  const int64_t hour = now / 3600;
  // Last hour's counts are no longer needed; this does nothing most of the time.
  run(c.get(), "drop_attempts", {hour});
  const Result r = run(c.get(), "attempt", {kind, address, hour});
  // The count includes this attempt: with a limit of 5 the fifth passes and the sixth does not.
  // Refused attempts are counted too, and a database failure refuses.
  return good(r) && PQntuples(r.get()) == 1 && integer(r, 0, 0) <= limit;
}
