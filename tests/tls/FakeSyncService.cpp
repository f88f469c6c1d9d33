/*
 * Serves the sync protocol over TLS on a loopback port, from a thread that the constructor starts
 * and the destructor joins. Every POST under /v1/ goes through one dispatcher, which checks the
 * body's size, picks the endpoint by path, and asks for a bearer header on all but account
 * creation and joins. Accounts, transfer codes, the sequence counter and the log are kept in
 * memory behind one mutex; the accessors for tests take it too, so state can be read while a game
 * is syncing.
 */
#include "tests/tls/FakeSyncService.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <random>

namespace testtls {
namespace {

using nlohmann::json;

// The generator is shared by all services in the process while mutex_ belongs to one of them,
// hence a lock of its own. The alphabet must not be empty: the range's upper bound is inclusive,
// and size() - 1 would wrap around.
std::string randomText(std::string_view alphabet, int length) {
  static std::mutex mutex;
  static std::mt19937_64 random{std::random_device{}()};
  std::lock_guard lock(mutex);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string out;
  for (int i = 0; i < length; ++i) out += alphabet[pick(random)];
  return out;
}

void refuse(httplib::Response& res, int status, const std::string& code) {
  res.status = status;
  res.set_content(json{{"error", code}}.dump(), "application/json");
}

void reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// The bound is on the absolute amount, so a hint of -1000 passes and one of -1001 is refused.
int limitOf(const std::string& kind) {
  return kind == "purchase" || kind == "gift" || kind == "opening" ? 100000 : 1000;
}

const std::set<std::string> kKinds = {"win",   "hint",   "video",  "gift",    "purchase", "daily",
                                      "bonus", "follow", "review", "opening", "other"};

}  // namespace

FakeSyncService::FakeSyncService(const TestCa& ca) : FakeSyncService(ca.issue("sync", {"127.0.0.1"})) {}

FakeSyncService::FakeSyncService(const CertFiles& files) : server_(files.cert.c_str(), files.key.c_str()) {
  server_.Post(R"(/v1/.*)",
               [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
  // Binding before the thread starts means the port the system picked is known when the
  // constructor returns.
  port = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // Gives the listening thread about five seconds (5000 waits of 1 ms) to come up, so the first
  // request does not race it.
  for (int waited = 0; !server_.is_running() && waited < 5000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// stop() makes the listening call return. The join has to come before the members go, because
// requests still running use them.
FakeSyncService::~FakeSyncService() {
  server_.stop();
  thread_.join();
}

// The caller must hold mutex_, as accounts_ is read here without a lock. For "Bearer AB.xy" the
// prefix is 7 long and the dot is at 9, so the id is the 2 characters "AB" and the secret is "xy".
std::string FakeSyncService::authorised(const httplib::Request& req, httplib::Response& res) {
  const std::string header = req.get_header_value("Authorization");
  const std::string prefix = "Bearer ";
  const std::size_t dot = header.find('.');
  if (header.rfind(prefix, 0) != 0 || dot == std::string::npos) {
    refuse(res, 401, "unauthorized");
    return {};
  }
  const std::string id = header.substr(prefix.size(), dot - prefix.size());
  const std::string secret = header.substr(dot + 1);
  const auto found = accounts_.find(id);
  if (found == accounts_.end() || !found->second.secrets.contains(secret)) {
    refuse(res, 401, "unauthorized");
    return {};
  }
  // Checked after the secret, so only a holder of a valid secret learns that the account is
  // revoked.
  if (found->second.revoked) {
    refuse(res, 403, "revoked");
    return {};
  }
  return id;
}

void FakeSyncService::handle(const httplib::Request& req, httplib::Response& res) {
  // The wait comes before the lock, so other requests and the test's accessors go on meanwhile,
  // and a delayed sync has not changed its account yet.
  if (req.path == "/v1/sync" && replyDelayMs > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(replyDelayMs.load()));
  std::lock_guard lock(mutex_);
  if (req.body.size() > 64 * 1024) {
    refuse(res, 400, "body_too_large");
  } else if (req.path == "/v1/accounts") {
    const std::string id = randomText("0123456789ABCDEFGHJKMNPQRSTVWXYZ", 26);
    const std::string secret =
        randomText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 43);
    accounts_[id].secrets.insert(secret);
    reply(res, 201, {{"account", id}, {"secret", secret}});
  } else if (req.path == "/v1/join") {
    // With exceptions turned off, broken JSON gives a discarded value instead of a throw, and
    // is_object() rejects it.
    const auto body = json::parse(req.body, nullptr, false);
    const std::string code = body.is_object() && body.contains("code") && body["code"].is_string()
                                 ? body["code"].get<std::string>()
                                 : "";
    const auto found = codes_.find(code);
    if (found == codes_.end()) {
      refuse(res, 400, "bad_code");
    } else {
      const std::string secret =
          randomText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 43);
      // The secret is added to the account's others, so devices that joined earlier stay signed
      // in.
      accounts_[found->second].secrets.insert(secret);
      reply(res, 200, {{"account", found->second}, {"secret", secret}});
      // A code works once. It is erased last because the reply still reads the account through the
      // iterator.
      codes_.erase(found);
    }
  } else if (const std::string id = authorised(req, res); id.empty()) {
    // refused
  } else if (req.path == "/v1/transfer") {
    const std::string code = randomText("23456789ABCDEFGHJKMNPQRSTVWXYZ", 8);
    codes_[code] = id;
    reply(res, 200, {{"code", code}, {"expires_in", 86400}});
  } else if (req.path == "/v1/sync") {
    const auto body = json::parse(req.body, nullptr, false);
    Account& account = accounts_[id];
    if (!body.is_object()) {
      refuse(res, 400, "bad_json");
    } else if (!body.contains("frontier") || !body["frontier"].is_number_integer() ||
               body["frontier"].get<int>() < 1 || body["frontier"].get<int>() > 300) {
      refuse(res, 400, "bad_frontier");
    } else if (!body.contains("changes") || !body["changes"].is_array() || !body.contains("cursor") ||
               !body["cursor"].is_number_integer() || !body.contains("flags") || !body["flags"].is_object() ||
               !body.contains("daily_won") || !body["daily_won"].is_array()) {
      refuse(res, 400, "bad_field");
    } else if (body["changes"].size() > 500) {
      refuse(res, 400, "too_many_changes");
    } else {
      // All changes are checked before the first is stored, so one implausible change leaves the
      // account as it was.
      bool plausible = true;
      for (const auto& change : body["changes"]) {
        const std::string kind = change.value("kind", "");
        if (!kKinds.contains(kind) || !change["amount"].is_number_integer() ||
            std::abs(change["amount"].get<long long>()) > limitOf(kind))
          plausible = false;
      }
      if (!plausible) {
        refuse(res, 400, "implausible_change");
      } else {
        for (const auto& change : body["changes"]) {
          const std::string changeId = change["id"].get<std::string>();
          // A change sent again, in a retry or twice in one batch, is stored once and uses no
          // number. With seq_ at 7, the ids a, b, a give a 8, b 9 and nothing more.
          const bool known = std::any_of(account.changes.begin(), account.changes.end(),
                                         [&](const Change& c) { return c.id == changeId; });
          if (!known)
            account.changes.push_back({changeId, change["amount"].get<int>(), change["kind"], ++seq_});
        }
        // Progress only goes up: with 12 stored, a device that sends 9 is told 12.
        account.frontier = std::max(account.frontier, body["frontier"].get<int>());
        if (body["flags"].value("review", 0) == 1) account.review = 1;
        if (body["flags"].value("follow", 0) == 1) account.follow = 1;
        for (const auto& date : body["daily_won"]) account.dailyWon.insert(date.get<std::string>());
        // The reply holds what is newer than the client's cursor, including changes this same
        // request added.
        const long long cursor = body["cursor"].get<long long>();
        json changes = json::array();
        for (const Change& c : account.changes)
          if (c.seq > cursor)
            changes.push_back({{"id", c.id}, {"amount", c.amount}, {"kind", c.kind}, {"seq", c.seq}});
        // Changes are appended with rising numbers, so the last one holds the highest, and sending
        // it back as the cursor fetches only later ones. Numbers start at 1, so 0 means from the
        // beginning.
        reply(res, 200,
              {{"frontier", account.frontier},
               {"flags", {{"review", account.review}, {"follow", account.follow}}},
               {"daily_won", account.dailyWon},
               {"changes", changes},
               {"cursor", account.changes.empty() ? 0 : account.changes.back().seq}});
      }
    }
  } else {
    // Only an authorised request gets this far; an unknown path without a valid header has already
    // had its 401.
    refuse(res, 404, "not_found");
  }
  log_.push_back(req.method + " " + req.path + " " + std::to_string(res.status));
}

// Changes of +50 and -30 on a start of 100 give 120. An unknown id is created as an empty account
// by the lookup, so it gives the start value and then shows up in accountIds().
int FakeSyncService::balance(const std::string& id, int start) {
  std::lock_guard lock(mutex_);
  int sum = start;
  for (const Change& c : accounts_[id].changes) sum += c.amount;
  return sum;
}

FakeSyncService::Account FakeSyncService::account(const std::string& id) {
  std::lock_guard lock(mutex_);
  return accounts_[id];
}

std::vector<std::string> FakeSyncService::accountIds() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> ids;
  for (const auto& [id, account] : accounts_) ids.push_back(id);
  return ids;
}

// The secrets stay in place, so the account's devices get 403 "revoked" rather than 401.
void FakeSyncService::revoke(const std::string& id) {
  std::lock_guard lock(mutex_);
  accounts_[id].revoked = true;
}

std::vector<std::string> FakeSyncService::log() {
  std::lock_guard lock(mutex_);
  return log_;
}

}  // namespace testtls
