// A small loopback stand-in for the game service's cloud save, speaking the sync protocol the game
// speaks: accounts, sync (frontier max, flags 1 wins, dates union, a ledger of changes stored once per id
// and numbered in order), transfer codes and joins, the refusals with their codes. Enough for the game's
// tests; the service itself is tested on its own.
#pragma once

#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/tls/TestTls.h"

namespace testtls {

class FakeSyncService {
 public:
  struct Change {
    std::string id;
    int amount = 0;
    std::string kind;
    long long seq = 0;
  };
  struct Account {
    std::set<std::string> secrets;
    int frontier = 1;
    int review = 0;
    int follow = 0;
    std::set<std::string> dailyWon;
    std::vector<Change> changes;
    bool revoked = false;
  };

  explicit FakeSyncService(const TestCa& ca);
  ~FakeSyncService();
  std::string base() const { return "https://127.0.0.1:" + std::to_string(port); }

  // The account's balance as every device should show it: the start value plus all its changes.
  int balance(const std::string& account, int start = 100);
  Account account(const std::string& id);
  std::vector<std::string> accountIds();
  void revoke(const std::string& id);
  // Every request's "METHOD path status", in order.
  std::vector<std::string> log();
  // Sync replies wait this long before they go (a game can be killed meanwhile).
  std::atomic<int> replyDelayMs = 0;

  int port = 0;

 private:
  explicit FakeSyncService(const CertFiles& files);
  void handle(const httplib::Request& req, httplib::Response& res);
  // The account of a valid bearer header, or empty (the refusal already written).
  std::string authorised(const httplib::Request& req, httplib::Response& res);

  httplib::SSLServer server_;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, Account> accounts_;
  // Transfer code -> account.
  std::map<std::string, std::string> codes_;
  long long seq_ = 0;
  std::vector<std::string> log_;
};

}  // namespace testtls
