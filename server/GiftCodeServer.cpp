#include "server/GiftCodeServer.h"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "server/GiftCodeBook.h"

namespace {

int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

GiftCodeServer::GiftCodeServer(GiftCodeBook& book, const std::string& certFile, const std::string& keyFile,
                               LogLine log)
    : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())) {
  server_->set_payload_max_length(4096);
  server_->set_read_timeout(10, 0);
  server_->set_write_timeout(10, 0);
  server_->Post("/check", [&book](const httplib::Request& req, httplib::Response& res) {
    if (!req.has_param("code")) {
      res.status = 400;
      return;
    }
    const std::string code = req.get_param_value("code");
    auto coins = book.redeem(code, nowSeconds());
    if (!coins) {
      res.status = 404;
      return;
    }
    nlohmann::json reply = {{"code", code}, {"coins", std::to_string(*coins)}};
    res.set_content(reply.dump(), "application/json");
  });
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
  server_->set_post_routing_handler([origin](const httplib::Request& req, httplib::Response& res) {
    if (req.get_header_value("Origin") == origin) res.set_header("Access-Control-Allow-Origin", origin);
    res.set_header("Vary", "Origin");
  });
}

int GiftCodeServer::bind(const std::string& host, int port) {
  if (!ok()) return -1;
  if (port == 0) return server_->bind_to_any_port(host);
  return server_->bind_to_port(host, port) ? port : -1;
}

void GiftCodeServer::serve() {
  server_->listen_after_bind();
}

void GiftCodeServer::start() {
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  for (int waited = 0; !server_->is_running() && waited < 5000; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void GiftCodeServer::stop() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}
