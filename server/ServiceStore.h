// ServiceStore: everything the service keeps, behind one interface with two back-ends: SQLite (one file,
// one host) and PostgreSQL (several service instances sharing one database). Gift codes, players'
// accounts with their devices, the ledger of coin changes and the merged progress, transfer codes and
// the per-address attempt counters all live here, so every limit holds across instances. Each call is
// one transaction: it is durable when it returns, or it did nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/GiftCode.h"

struct LedgerChange {
  std::string id;
  int64_t amount = 0;
  std::string kind;
  // Given by the service when the change is first stored.
  int64_t seq = 0;
};

// What a device sends: its progress, its new changes, and the last seq it has received.
struct SyncPush {
  int frontier = 1;
  int review = 0;
  int follow = 0;
  std::vector<std::string> dailyWon;
  std::vector<LedgerChange> changes;
  int64_t cursor = 0;
};

// The account's merged progress, and its changes after the cursor (at most `limit`; `more` when some
// were left for the next sync).
struct SyncReply {
  bool ok = false;
  int frontier = 1;
  int review = 0;
  int follow = 0;
  std::vector<std::string> dailyWon;
  std::vector<LedgerChange> changes;
  int64_t cursor = 0;
  // The sum of every change of the account.
  int64_t total = 0;
  bool more = false;
};

struct AccountRecord {
  // False when the database failed; `found` is then meaningless.
  bool ok = false;
  bool found = false;
  bool revoked = false;
  int64_t created = 0;
  int64_t synced = 0;
  int frontier = 1;
  int review = 0;
  int follow = 0;
  int64_t changes = 0;
  int64_t total = 0;
  int64_t dailyWon = 0;
  // SHA-256 of each device's secret, in hex.
  std::vector<std::string> deviceHashes;
};

struct JoinAnswer {
  enum class Outcome {
    Joined,
    // No live code of that name.
    Unknown,
    // The name matched and the check did not: one more wrong try against that code.
    WrongCheck,
    Failed,
  };
  Outcome outcome = Outcome::Failed;
  std::string account;
  int wrongTries = 0;
  // The wrong try was its last one: the code is gone.
  bool died = false;
};

class ServiceStore {
 public:
  static constexpr int kWrongTriesAllowed = 5;
  static constexpr int kMaxChangesPerReply = 5000;

  virtual ~ServiceStore() = default;

  virtual bool ok() const = 0;
  virtual std::string error() const = 0;

  // Gift codes: see GiftCodeBook for what each does.
  virtual bool add(const GiftCode& code) = 0;
  virtual bool disable(const std::string& code) = 0;
  virtual std::vector<GiftCode> list() = 0;
  virtual RedeemAnswer redeem(const std::string& code, const std::string& request, int64_t now) = 0;

  // A new account with its first device's secret hash; false when the id is taken or the database failed.
  virtual bool createAccount(const std::string& account, const std::string& deviceHash, int64_t now) = 0;
  virtual AccountRecord account(const std::string& account) = 0;
  // Only what a request's check needs (found, revoked, the devices' hashes), without counting anything.
  virtual AccountRecord credentialsOf(const std::string& account) = 0;
  // Marks the account revoked (its devices are refused from then on) and drops its transfer codes.
  virtual bool revoke(const std::string& account) = 0;
  // Stores the changes not stored before, merges the progress (frontier: the larger; flags: 1 wins; daily
  // dates: the union) and answers with the account's state.
  virtual SyncReply sync(const std::string& account, const SyncPush& push, int64_t now) = 0;

  // Replaces the account's transfer code by this one; false when a live code already has the name.
  virtual bool addTransfer(const std::string& account, const std::string& name, const std::string& codeHash,
                           int64_t expires, int64_t now) = 0;
  // Joins a new device (its secret hash) to the account of the live code `name` when `codeHash` is the
  // code's; the code is used up. A wrong check counts against the code, which dies on its last try.
  virtual JoinAnswer join(const std::string& name, const std::string& codeHash, const std::string& deviceHash,
                          int64_t now) = 0;

  // Counts one attempt of `kind` from `address` in the current hour; false (still counted) once more
  // than `limit` were made.
  virtual bool countAttempt(const std::string& kind, const std::string& address, int limit, int64_t now) = 0;
};

// What a join does with the code found under its name (stored hash, expiry), given the typed code's hash:
// sets the answer's outcome (Joined, WrongCheck or, for an expired code, Unknown), its tries and death.
struct TransferVerdict {
  bool drop = false;
  bool countWrong = false;
};
TransferVerdict judgeTransfer(const std::string& storedHash, int64_t expires, const std::string& codeHash,
                              int64_t now, JoinAnswer& answer);

// "postgresql://..." or "postgres://..." (libpq's URI): PostgreSQL with a pool of
// `connections`; anything else: an SQLite file. The schema is migrated to the current version on opening.
std::unique_ptr<ServiceStore> openStore(const std::string& where, int connections = 16);
