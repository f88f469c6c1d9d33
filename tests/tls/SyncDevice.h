// A device as the tests play it against the service's /v1 routes: it keeps its progress and the coin
// changes it made until the service has them, and merges what each sync answers, as the game does.
// Every request goes on a connection of its own, so a load balancer hands consecutive ones to different
// instances.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace testtls {

struct Reply {
  // 0 when no answer came.
  int status = 0;
  nlohmann::json body;
  std::string error() const {
    return body.is_object() && body.contains("error") ? body["error"].get<std::string>() : "";
  }
};

// Posts to the service at 127.0.0.1:port, trusting only the test CA.
class SyncLink {
 public:
  SyncLink(std::string caFile, int port) : caFile_(std::move(caFile)), port_(port) {}
  Reply post(const std::string& path, const std::string& body = "", const std::string& bearer = "",
             const std::string& type = "application/json") const;

 private:
  std::string caFile_;
  int port_;
};

class TestDevice {
 public:
  // A device with no account yet; `name` makes its change ids its own.
  explicit TestDevice(std::string name) : name_(std::move(name)) {}

  // The first sync's account (POST /v1/accounts); false when refused.
  bool signUp(const SyncLink& link);
  // Shows a transfer code of its account; empty when refused.
  std::string transferCode(const SyncLink& link, int* status = nullptr);
  // Joins the account of `code`; the HTTP answer.
  Reply join(const SyncLink& link, const std::string& code);

  // Plays offline: one coin change, a step won, a daily puzzle won, a flag set.
  void change(int64_t amount, const std::string& kind);
  void win(int frontier) { frontier_ = std::max(frontier_, frontier); }
  void winDaily(const std::string& date) { dailyWon_.insert(date); }
  void setReview() { review_ = 1; }

  // Sends the progress and every change the service has not confirmed; merges the answer.
  Reply sync(const SyncLink& link);
  // The body the next sync would send.
  nlohmann::json body() const;

  int64_t coinsChanged() const;
  int frontier() const { return frontier_; }
  int review() const { return review_; }
  const std::set<std::string>& dailyWon() const { return dailyWon_; }
  std::size_t unconfirmed() const { return pending_.size(); }
  const std::map<std::string, int64_t>& received() const { return received_; }
  std::string bearer() const { return account_ + "." + secret_; }
  const std::string& account() const { return account_; }

 private:
  std::string name_;
  std::string account_, secret_;
  int frontier_ = 1;
  int review_ = 0;
  std::set<std::string> dailyWon_;
  // Changes made here and not yet confirmed, and every change of the account this device has received.
  std::vector<nlohmann::json> pending_;
  std::map<std::string, int64_t> received_;
  int64_t cursor_ = 0;
  int made_ = 0;
};

}  // namespace testtls
