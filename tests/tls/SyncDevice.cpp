/*
 * Plays a device against the service over verified HTTPS. Signing up or joining fills the account
 * and secret that form the bearer for later requests. Coin changes queue locally, each sync sends
 * the whole queue with the progress, and the answer is merged only on status 200, so a failed sync
 * leaves everything to be sent again under the same ids.
 */
#include "tests/tls/SyncDevice.h"

#include <httplib.h>

#include <algorithm>

namespace testtls {

Reply SyncLink::post(const std::string& path, const std::string& body, const std::string& bearer,
                     const std::string& type) const {
  httplib::SSLClient client("127.0.0.1", port_);
  client.set_ca_cert_path(caFile_.c_str());
  client.enable_server_certificate_verification(true);
  client.set_keep_alive(false);
  client.set_connection_timeout(5, 0);
  client.set_read_timeout(10, 0);
  httplib::Headers headers;
  if (!bearer.empty()) headers.emplace("Authorization", "Bearer " + bearer);
  const auto result = client.Post(path, headers, body, type);
  Reply reply;
  // With no answer the status stays 0, which fails the callers' checks for 200 or 201.
  if (!result) return reply;
  reply.status = result->status;
  // Parsing without exceptions: a body that is not JSON becomes a discarded value, for which
  // error() gives an empty string.
  reply.body = nlohmann::json::parse(result->body, nullptr, false);
  return reply;
}

bool TestDevice::signUp(const SyncLink& link) {
  const Reply r = link.post("/v1/accounts");
  if (r.status != 201) return false;
  account_ = r.body["account"];
  secret_ = r.body["secret"];
  return true;
}

std::string TestDevice::transferCode(const SyncLink& link, int* status) {
  const Reply r = link.post("/v1/transfer", "", bearer());
  if (status) *status = r.status;
  return r.status == 200 ? r.body["code"].get<std::string>() : std::string();
}

Reply TestDevice::join(const SyncLink& link, const std::string& code) {
  Reply r = link.post("/v1/join", nlohmann::json{{"code", code}}.dump());
  // Only the credentials change, so changes still pending go to the joined account at the next
  // sync.
  if (r.status == 200) {
    account_ = r.body["account"];
    secret_ = r.body["secret"];
  }
  return r;
}

void TestDevice::change(int64_t amount, const std::string& kind) {
  // The counter never goes back, so ids stay unique after the queue empties: "a-1", then "a-2" for
  // a device named "a".
  pending_.push_back({{"id", name_ + "-" + std::to_string(++made_)}, {"amount", amount}, {"kind", kind}});
}

nlohmann::json TestDevice::body() const {
  return {{"frontier", frontier_},
          {"flags", {{"review", review_}, {"follow", 0}}},
          {"daily_won", dailyWon_},
          {"changes", pending_},
          {"cursor", cursor_}};
}

Reply TestDevice::sync(const SyncLink& link) {
  Reply r = link.post("/v1/sync", body().dump(), bearer());
  if (r.status != 200) return r;
  // Keyed by id, so a change answered twice still counts once.
  for (const auto& c : r.body["changes"]) received_[c["id"].get<std::string>()] = c["amount"].get<int64_t>();
  // What came back is stored: no longer this device's to send.
  std::erase_if(pending_,
                [&](const nlohmann::json& c) { return received_.count(c["id"].get<std::string>()) != 0; });
  // Progress never moves back: 7 here and 5 in the answer stays 7.
  frontier_ = std::max(frontier_, r.body["frontier"].get<int>());
  review_ = std::max(review_, r.body["flags"]["review"].get<int>());
  for (const auto& d : r.body["daily_won"]) dailyWon_.insert(d.get<std::string>());
  cursor_ = r.body["cursor"];
  return r;
}

// A confirmed change has left pending_, so no id is summed twice: 100 received and -30 pending
// give 70.
int64_t TestDevice::coinsChanged() const {
  int64_t sum = 0;
  for (const auto& [id, amount] : received_) sum += amount;
  for (const auto& c : pending_) sum += c["amount"].get<int64_t>();
  return sum;
}

}  // namespace testtls
