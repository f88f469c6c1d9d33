// GiftCodeBook: the service's table of gift codes in SQLite: each code with its coins, an optional expiry
// (seconds since the epoch) and a redemption limit (0: no limit), which the service enforces because the
// game forgets its redeemed codes on every frontier win. Every statement is prepared; codes are bound,
// never pasted into SQL.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

struct GiftCode {
  std::string code;
  int coins = 0;
  std::optional<int64_t> expires;
  int limit = 1;
  int redemptions = 0;
  bool disabled = false;
};

class GiftCodeBook {
 public:
  // Opens (and on first use creates) the table in the database file; ":memory:" for a passing one.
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
  // under its limit; nothing otherwise.
  std::optional<int> redeem(const std::string& code, int64_t now);

 private:
  bool exec(const char* sql);

  sqlite3* db_ = nullptr;
  std::string error_;
  std::mutex mutex_;
};
