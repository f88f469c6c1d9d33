// SqliteStore: the service's storage in one SQLite file for one host. Gift codes go through
// GiftCodeBook (group commit, an exact limit); accounts, the ledger, transfer codes and attempt counts
// through a second connection to the same file; syncs that arrive together share one commit. WAL with a full
// sync: an answer goes out only once what it says is on the disk.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/CommitQueue.h"
#include "server/GiftCodeBook.h"
#include "server/ServiceStore.h"

struct sqlite3;

class SqliteStore : public ServiceStore {
 public:
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool ok() const override { return db_ != nullptr && codes_.ok(); }
  std::string error() const override { return codes_.ok() ? error_ : codes_.error(); }

  bool add(const GiftCode& code) override { return codes_.add(code); }
  bool disable(const std::string& code) override { return codes_.disable(code); }
  std::vector<GiftCode> list() override { return codes_.list(); }
  RedeemAnswer redeem(const std::string& code, const std::string& request, int64_t now) override {
    return codes_.redeem(code, request, now);
  }
  std::uint64_t commits() const { return codes_.commits(); }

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
  struct Statements;
  struct PendingSync {
    const std::string& account;
    const SyncPush& push;
    int64_t now;
    SyncReply reply;
  };
  // Runs `body` in one write transaction: committed when it returns true, rolled back otherwise.
  template <typename Body>
  bool transaction(Body&& body);
  void close();
  void commitSyncs(const std::vector<PendingSync*>& batch);
  // One sync inside the batch's transaction; false (its work to be undone) when a statement failed.
  bool syncOne(const std::string& account, const SyncPush& push, int64_t now, SyncReply& reply);
  bool readDevices(const std::string& account, AccountRecord& record);

  GiftCodeBook codes_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> s_;
  std::string error_;
  std::mutex mutex_;
  // Syncs waiting for the next commit.
  CommitQueue<PendingSync> syncs_;
};
