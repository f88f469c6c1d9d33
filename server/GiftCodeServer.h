// GiftCodeServer: the gift-code service over HTTPS. POST /check with the form field "code": 200 and
// {"code": <code>, "coins": "<n>"} when the book redeems it, 404 otherwise (400 without the field). One log
// line per request. Runs on a thread of its own (start) or on the caller's (serve).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

class GiftCodeBook;

namespace httplib {
class SSLServer;
}

class GiftCodeServer {
 public:
  using LogLine = std::function<void(const std::string&)>;

  GiftCodeServer(GiftCodeBook& book, const std::string& certFile, const std::string& keyFile, LogLine log);
  ~GiftCodeServer();
  GiftCodeServer(const GiftCodeServer&) = delete;
  GiftCodeServer& operator=(const GiftCodeServer&) = delete;

  // False when the certificate or key could not be loaded.
  bool ok() const;
  // Lets a page from `origin` ("https://host:port") read the replies, as the browser version's fetch from
  // another origin must be let; every other origin's page still cannot.
  void allowOrigin(const std::string& origin);
  // Binds to host:port (port 0: any free port) and returns the port, or -1.
  int bind(const std::string& host, int port);
  // Serves on the calling thread until stop().
  void serve();
  // Serves on a thread of its own until stop() or destruction.
  void start();
  void stop();

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
};
