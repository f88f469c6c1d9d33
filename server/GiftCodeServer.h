// GiftCodeServer: the service over HTTPS: gift codes at /check, and players' progress under /v1 (see
// SyncRoutes), both kept in one ServiceStore. POST /check with a form body (never the address's
// query) holding "code" and, from the game, "request_id": 200 and {"code": <code>, "coins": "<n>"} when
// the book redeems it, 404 when it refuses, 409 when the request id was used for another code, 503 when
// the database failed (nothing counted; try again), 400/415 for a malformed form. A request id answered
// before gets its first answer again. One log line per request. Runs on a thread of its own (start) or
// on the caller's (serve).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/SafeHttpsServer.h"
#include "server/SyncRoutes.h"

class ServiceStore;

class GiftCodeServer {
 public:
  using LogLine = std::function<void(const std::string&)>;

  GiftCodeServer(ServiceStore& store, const std::string& certFile, const std::string& keyFile, LogLine log,
                 ServiceLimits limits = {}, SyncLimits syncLimits = {});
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
  // Serves on the calling thread until stop() (or requestStop(), which a signal handler may call).
  void serve();
  void requestStop() { server_->requestStop(); }
  // Serves on a thread of its own until stop() or destruction.
  void start();
  void stop();

 private:
  std::unique_ptr<SafeHttpsServer> server_;
  std::thread thread_;
};
