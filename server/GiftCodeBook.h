// GiftCodeBook: the service's table of gift codes in SQLite: each code with its coins, an optional expiry
// (seconds since the epoch) and a redemption limit (0: no limit), which the service enforces because the
// game forgets its redeemed codes on every frontier win. Every statement is prepared once and kept; codes
// are bound, never pasted into SQL.
//
// A redemption may carry the client's request id: the first answer to an id is stored with it, so a
// client that lost a reply and asks again gets that same answer, and nothing is counted twice.
//
// The file is in WAL mode with a full sync on every commit: an answer goes out only once its redemption
// is on the disk. Redemptions that arrive while a commit is under way wait and are committed together in
// the next one (one sync for all of them); they are still counted one after another, so a limit is exact.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/CommitQueue.h"
#include "server/GiftCode.h"

struct sqlite3;

class GiftCodeBook {
 public:
  // Opens (and on first use creates) the tables in the database file; ":memory:" for a passing one.
  explicit GiftCodeBook(const std::string& path);
  ~GiftCodeBook();
  GiftCodeBook(const GiftCodeBook&) = delete;
  GiftCodeBook& operator=(const GiftCodeBook&) = delete;

  bool ok() const { return db_ != nullptr; }
  const std::string& error() const { return error_; }

  // Adds a code or replaces one of the same text (its redemption count starts again at 0).
  bool add(const GiftCode& code);
  bool disable(const std::string& code);
  std::vector<GiftCode> list();
  // Counts one redemption and gives the coins, when the code is known, enabled, not expired at `now` and
  // under its limit. With a request id (empty: none) an id answered before gets its first answer again.
  // Returns once the redemption is durable; safe to call from many threads at once.
  RedeemAnswer redeem(const std::string& code, const std::string& request, int64_t now);

  // Transactions committed for redemptions so far (each one sync of the file), for measurements.
  std::uint64_t commits() const { return commits_; }

  // How long an answer is kept for retries of its request id.
  static constexpr int64_t kAnswerKeptSeconds = 7 * 24 * 3600;

 private:
  struct Statements;
  struct Pending {
    std::string code;
    std::string request;
    int64_t now = 0;
    RedeemAnswer answer;
  };

  bool exec(const char* sql);
  void close();
  // One transaction for the whole batch; each redemption in its own savepoint, so a failing one undoes
  // only itself.
  void commitBatch(const std::vector<Pending*>& batch);
  RedeemAnswer redeemOne(const Pending& pending);

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  std::string error_;
  int64_t prunedAt_ = 0;
  std::atomic<std::uint64_t> commits_ = 0;
  // Held for every use of the connection.
  std::mutex dbMutex_;
  // Redemptions waiting for the next commit.
  CommitQueue<Pending> queue_;
};
