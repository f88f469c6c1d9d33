/*
 * Wires the HTTP routes to the store and runs the server. The constructor registers /check, the
 * sync routes and the logger; then bind picks the port, and serve or start begins answering, with
 * stop ending either. check validates the form, makes one redeem call and turns its outcome into a
 * status. The handlers hold a reference to the store, so it must outlive the server.
 */
#include "server/GiftCodeServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "server/ServiceStore.h"

namespace {

int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool isForm(const httplib::Request& req) {
  std::string type = req.get_header_value("Content-Type");
  // Media types ignore case, and the prefix test lets parameters such as a charset follow.
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
  return type.rfind("application/x-www-form-urlencoded", 0) == 0;
}

// A request id as the game makes them: 16 to 64 letters, digits, '-' or '_'.
bool isRequestId(const std::string& id) {
  return id.size() >= 16 && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-' || c == '_';
         });
}

void check(ServiceStore& book, const httplib::Request& req, httplib::Response& res) {
  // The code comes from the form body alone: one in the address would be written to the logs of every
  // proxy on the way, and the game never puts it there.
  if (!isForm(req)) {
    res.status = 415;
    return;
  }
  httplib::Params form;
  httplib::detail::parse_query_text(req.body, form);
  // A repeated field is refused rather than one of its values chosen.
  if (form.count("code") != 1 || form.count("request_id") > 1) {
    res.status = 400;
    return;
  }
  const std::string code = form.find("code")->second;
  std::string request;
  if (auto id = form.find("request_id"); id != form.end()) {
    // A request_id that is present but empty fails this test and gets 400, so an empty string
    // reaches the store only when the field was absent, which is how redeem knows there is no id.
    if (!isRequestId(id->second)) {
      res.status = 400;
      return;
    }
    request = id->second;
  }
  const RedeemAnswer answer = book.redeem(code, request, nowSeconds());
  switch (answer.outcome) {
    case RedeemAnswer::Outcome::Paid:
      // A paid answer sets no status and goes out as 200. The coins are sent as a JSON string: 50
      // becomes "50".
      res.set_content(nlohmann::json{{"code", code}, {"coins", std::to_string(answer.coins)}}.dump(),
                      "application/json");
      return;
    case RedeemAnswer::Outcome::Refused:
      res.status = 404;
      return;
    case RedeemAnswer::Outcome::Conflict:
      res.status = 409;
      return;
    case RedeemAnswer::Outcome::Failed:
      res.status = 503;
      return;
  }
}

}  // namespace

GiftCodeServer::GiftCodeServer(ServiceStore& book, const std::string& certFile, const std::string& keyFile,
                               LogLine log, ServiceLimits limits, SyncLimits syncLimits)
    : server_(std::make_unique<SafeHttpsServer>(certFile, keyFile, limits)) {
  server_->Post("/check",
                [&book](const httplib::Request& req, httplib::Response& res) { check(book, req, res); });
  addSyncRoutes(*server_, book, syncLimits, log);
  // The log function is moved away only here, after the sync routes have been given it. The line
  // holds the path but not the body, so codes and request ids sent in forms stay out of it.
  server_->set_logger([log = std::move(log)](const httplib::Request& req, const httplib::Response& res) {
    if (log) log(req.remote_addr + " " + req.method + " " + req.path + " " + std::to_string(res.status));
  });
}

GiftCodeServer::~GiftCodeServer() {
  stop();
}

bool GiftCodeServer::ok() const {
  return server_->is_valid();
}

void GiftCodeServer::allowOrigin(const std::string& origin) {
  // Runs on the replies of all routes, so the preflight answer below gets its
  // Access-Control-Allow-Origin here too. Vary goes out for other origins as well, because a cache
  // must not hand one origin's reply to another.
  server_->set_post_routing_handler([origin](const httplib::Request& req, httplib::Response& res) {
    if (req.get_header_value("Origin") == origin) res.set_header("Access-Control-Allow-Origin", origin);
    res.set_header("Vary", "Origin");
  });
  // A sync from the page carries JSON and its bearer, so the browser asks first whether it may; only
  // that page is told yes.
  server_->Options("/v1/.*", [origin](const httplib::Request& req, httplib::Response& res) {
    // Another origin also gets 204, but without the allow headers, and its browser then withholds
    // the real request. The 600 lets a browser reuse a yes for ten minutes.
    res.status = 204;
    if (req.get_header_value("Origin") != origin) return;
    res.set_header("Access-Control-Allow-Methods", "POST");
    res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
    res.set_header("Access-Control-Max-Age", "600");
  });
}

int GiftCodeServer::bind(const std::string& host, int port) {
  return ok() ? server_->bindTo(host, port) : -1;
}

void GiftCodeServer::serve() {
  server_->serve();
}

void GiftCodeServer::start() {
  thread_ = std::thread([this] { server_->serve(); });
  // Waits in steps of 1 ms, about 5 seconds at least in all, for the server to be running, then
  // returns either way.
  for (int waited = 0; !server_->running() && waited < 5000; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void GiftCodeServer::stop() {
  server_->requestStop();
  // The thread is joinable only after start, and only once, so stop works after serve and again
  // from the destructor.
  if (thread_.joinable()) thread_.join();
}
