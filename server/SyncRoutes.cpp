/*
 * Serves four POST routes that create an account, sync its progress, hand out a transfer code and
 * let another device join with it. A handler checks the request, asks the store and turns the
 * result into JSON; an outcome the store reports as failed becomes a 503, which a client can tell
 * from a refusal of its own data. Sync and transfer first pass through authenticate, while account
 * creation and join need no bearer and are counted per client address instead. A new secret goes
 * out in the reply and reaches the store just as a SHA-256 hash.
 */
#include "server/SyncRoutes.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "server/Credentials.h"
#include "server/ServiceStore.h"
#include "server/SyncBody.h"

namespace {

using nlohmann::json;
using Log = std::function<void(const std::string&)>;

constexpr int64_t kTransferSeconds = 24 * 3600;

int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void refuse(httplib::Response& res, int status, const std::string& code) {
  res.status = status;
  res.set_content(json{{"error", code}}.dump(), "application/json");
}

void answer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

bool isJson(const httplib::Request& req) {
  std::string type = req.get_header_value("Content-Type");
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
  return type.rfind("application/json", 0) == 0;
}

// The account of a request's bearer, or nothing (the refusal already in `res`).
std::optional<std::string> authenticate(ServiceStore& store, const httplib::Request& req,
                                        httplib::Response& res) {
  const auto bearer = credentials::readBearer(req.get_header_value("Authorization"));
  if (!bearer) {
    refuse(res, 401, "unauthorized");
    return std::nullopt;
  }
  const AccountRecord record = store.credentialsOf(bearer->account);
  // A failed read is kept apart from a bad credential, so a device is not told its secret is wrong
  // during an outage.
  if (!record.ok) {
    refuse(res, 503, "unavailable");
    return std::nullopt;
  }
  // Every device's hash is compared, whichever matches, so the time taken tells nothing about any.
  bool known = false;
  for (const std::string& hash : record.deviceHashes)
    known |= credentials::sameHash(hash, bearer->secretHash);
  // An unknown account and a wrong secret get the same 401, so the reply does not show which ids
  // exist. Revocation is tested after this, and so is told just to a device that proved its
  // secret.
  if (!record.found || !known) {
    refuse(res, 401, "unauthorized");
    return std::nullopt;
  }
  if (record.revoked) {
    refuse(res, 403, "revoked");
    return std::nullopt;
  }
  return bearer->account;
}

json flagsOf(int review, int follow) {
  return json{{"review", review}, {"follow", follow}};
}

void newAccount(ServiceStore& store, const SyncLimits& limits, const Log& log, const httplib::Request& req,
                httplib::Response& res) {
  const int64_t now = nowSeconds();
  if (!store.countAttempt("account", req.remote_addr, limits.accountsPerHour, now)) {
    refuse(res, 429, "rate_limited");
    return;
  }
  const std::string account = credentials::newAccountId();
  const std::string secret = credentials::newSecret();
  // Dereferencing the result relies on secretBytes accepting whatever newSecret makes. The plain
  // secret is not passed to the store, so the reply below is the device's one chance to keep it.
  if (!store.createAccount(account, credentials::sha256Hex(*credentials::secretBytes(secret)), now)) {
    refuse(res, 503, "unavailable");
    return;
  }
  log("account " + account + " created");
  answer(res, 201, {{"account", account}, {"secret", secret}});
}

void sync(ServiceStore& store, const httplib::Request& req, httplib::Response& res) {
  const auto account = authenticate(store, req, res);
  if (!account) return;
  SyncPush push;
  if (!isJson(req)) {
    refuse(res, 400, "bad_json");
    return;
  }
  if (const auto error = readSyncBody(req.body, push)) {
    refuse(res, 400, *error);
    return;
  }
  // Reached once the whole body has passed, so a push half filled from a refused body does not get
  // to the store.
  const SyncReply reply = store.sync(*account, push, nowSeconds());
  if (!reply.ok) {
    refuse(res, 503, "unavailable");
    return;
  }
  json changes = json::array();
  for (const LedgerChange& c : reply.changes)
    changes.push_back({{"id", c.id}, {"amount", c.amount}, {"kind", c.kind}, {"seq", c.seq}});
  answer(res, 200,
         {{"frontier", reply.frontier},
          {"flags", flagsOf(reply.review, reply.follow)},
          {"daily_won", reply.dailyWon},
          {"changes", std::move(changes)},
          {"cursor", reply.cursor},
          {"total", reply.total},
          {"more", reply.more}});
}

void newTransfer(ServiceStore& store, const Log& log, const httplib::Request& req, httplib::Response& res) {
  const auto account = authenticate(store, req, res);
  if (!account) return;
  const int64_t now = nowSeconds();
  // A name already taken by a live code is drawn again; 30^4 names leave room for many at once.
  for (int draw = 0; draw < 20; ++draw) {
    const std::string code = credentials::newTransferCode();
    // The first kTransferNameLength characters are the name handed to the store; the hash covers
    // the whole code, name included. join must cut and hash the same way, or no code would match.
    if (store.addTransfer(*account, code.substr(0, credentials::kTransferNameLength),
                          credentials::sha256Hex(code), now + kTransferSeconds, now)) {
      log("transfer code made for account " + *account);
      answer(res, 200, {{"code", code}, {"expires_in", kTransferSeconds}});
      return;
    }
  }
  refuse(res, 503, "unavailable");
}

void join(ServiceStore& store, const SyncLimits& limits, const Log& log, const httplib::Request& req,
          httplib::Response& res) {
  const int64_t now = nowSeconds();
  // Counted before the body is looked at, so malformed tries use up the hourly limit too.
  if (!store.countAttempt("join", req.remote_addr, limits.joinsPerHour, now)) {
    log("join refused: too many tries from " + req.remote_addr);
    refuse(res, 429, "rate_limited");
    return;
  }
  if (!isJson(req)) {
    refuse(res, 400, "bad_json");
    return;
  }
  const json doc = json::parse(req.body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    refuse(res, 400, "bad_json");
    return;
  }
  const auto typed = doc.find("code");
  const auto code = typed != doc.end() && typed->is_string()
                        ? credentials::transferCode(typed->get<std::string>())
                        : std::nullopt;
  if (!code) {
    refuse(res, 400, "bad_code");
    return;
  }
  // Drawn before the outcome is known, since the store takes the new secret's hash in the same
  // call; unless the outcome is Joined, the secret is dropped unsent.
  const std::string secret = credentials::newSecret();
  const JoinAnswer joined =
      store.join(code->substr(0, credentials::kTransferNameLength), credentials::sha256Hex(*code),
                 credentials::sha256Hex(*credentials::secretBytes(secret)), now);
  switch (joined.outcome) {
    case JoinAnswer::Outcome::Joined:
      log("device joined account " + joined.account + " from " + req.remote_addr);
      answer(res, 200, {{"account", joined.account}, {"secret", secret}});
      return;
    case JoinAnswer::Outcome::WrongCheck:
      log("transfer code of account " + joined.account + ": wrong try " + std::to_string(joined.wrongTries) +
          " of " + std::to_string(ServiceStore::kWrongTriesAllowed) + " from " + req.remote_addr +
          (joined.died ? ", the code is dead" : ""));
      refuse(res, 400, "bad_code");
      return;
    // Answered exactly as WrongCheck is, so the reply does not tell a client whether a name
    // belongs to a live code; the difference shows in the log.
    case JoinAnswer::Outcome::Unknown:
      log("join with no live code from " + req.remote_addr);
      refuse(res, 400, "bad_code");
      return;
    case JoinAnswer::Outcome::Failed:
      refuse(res, 503, "unavailable");
      return;
  }
}

}  // namespace

void addSyncRoutes(httplib::Server& server, ServiceStore& store, SyncLimits limits, Log lines) {
  // Calling an empty std::function throws, so this wrapper lets the handlers log without testing
  // for one.
  Log log = [lines = std::move(lines)](const std::string& line) {
    if (lines) lines(line);
  };
  // The store is captured by reference and must outlive the server's use of these handlers; limits
  // and log are copied into them.
  server.Post("/v1/accounts", [&store, limits, log](const httplib::Request& req, httplib::Response& res) {
    newAccount(store, limits, log, req, res);
  });
  server.Post("/v1/sync",
              [&store](const httplib::Request& req, httplib::Response& res) { sync(store, req, res); });
  server.Post("/v1/transfer", [&store, log](const httplib::Request& req, httplib::Response& res) {
    newTransfer(store, log, req, res);
  });
  server.Post("/v1/join", [&store, limits, log](const httplib::Request& req, httplib::Response& res) {
    join(store, limits, log, req, res);
  });
}
