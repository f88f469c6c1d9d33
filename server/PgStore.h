// PgStore: the service's storage in PostgreSQL through libpq, for several service instances sharing one
// database. Each instance keeps a small pool of connections with every statement prepared on each; values
// travel as parameters, never in SQL text. Limits hold across instances because the database decides:
// a redemption is one conditional UPDATE, a sync holds its account's row lock, a join its code's.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/ServiceStore.h"

struct pg_conn;

class PgStore : public ServiceStore {
 public:
  // `where`: a libpq URI. Opens one connection at once (and migrates the schema); more as load needs,
  // up to `connections`.
  PgStore(const std::string& where, int connections);
  ~PgStore() override;
  PgStore(const PgStore&) = delete;
  PgStore& operator=(const PgStore&) = delete;

  bool ok() const override { return ok_; }
  std::string error() const override;

  bool add(const GiftCode& code) override;
  bool disable(const std::string& code) override;
  std::vector<GiftCode> list() override;
  RedeemAnswer redeem(const std::string& code, const std::string& request, int64_t now) override;

  bool createAccount(const std::string& account, const std::string& deviceHash, int64_t now) override;
  AccountRecord account(const std::string& account) override;
  AccountRecord credentialsOf(const std::string& account) override;
  bool revoke(const std::string& account) override;
  SyncReply sync(const std::string& account, const SyncPush& push, int64_t now) override;
  bool addTransfer(const std::string& account, const std::string& name, const std::string& codeHash,
                   int64_t expires, int64_t now) override;
  JoinAnswer join(const std::string& name, const std::string& codeHash, const std::string& deviceHash,
                  int64_t now) override;
  bool countAttempt(const std::string& kind, const std::string& address, int limit, int64_t now) override;

 private:
  class Lease;
  pg_conn* connect();
  pg_conn* acquire();
  void release(pg_conn* connection);

  std::string where_;
  int capacity_;
  bool ok_ = false;
  mutable std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<pg_conn*> idle_;
  int open_ = 0;
  std::string error_;
  int64_t prunedAt_ = 0;
};
