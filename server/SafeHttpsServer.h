// SafeHttpsServer: cpp-httplib's request handling (routes, handlers, logger) behind an accept loop, TLS
// and time limits of our own, so that slow or greedy clients cannot stop it. Each connection has a thread
// while it lasts; a connection is admitted only under the caps on connections (in all and per address)
// and on handshakes at once; the handshake, the wait for a request, each request (its headers and body
// together) and each reply have deadlines that no trickle of bytes extends; a body is refused from its
// declared length before a byte of it is read. Every connection has TCP_NODELAY: a reply is one small
// write, which Nagle's algorithm would hold back until the client's delayed acknowledgement.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

#include "server/ConnectionGate.h"

struct ServiceLimits {
  GateLimits gate;
  std::chrono::milliseconds handshake{5000};
  // From the end of one reply (or of the handshake) to the first byte of the next request.
  std::chrono::milliseconds idle{5000};
  // From the first byte of a request to its last.
  std::chrono::milliseconds request{10000};
  std::chrono::milliseconds reply{10000};
  std::size_t headerBytes = 16 * 1024;
  std::size_t bodyBytes = 4096;
  // The progress routes (/v1/...) take JSON bodies up to this size.
  std::size_t jsonBodyBytes = 64 * 1024;
  int requestsPerConnection = 100;
  // Every connection opens with HAProxy's PROXY line naming the client (its servers' `send-proxy`):
  // the caps per address and the service's limits then count clients, not the balancer.
  bool proxyHeader = false;
};

class SafeHttpsServer : public httplib::Server {
 public:
  SafeHttpsServer(const std::string& certFile, const std::string& keyFile, ServiceLimits limits);
  ~SafeHttpsServer() override;
  SafeHttpsServer(const SafeHttpsServer&) = delete;
  SafeHttpsServer& operator=(const SafeHttpsServer&) = delete;

  // False when the certificate or key could not be loaded.
  bool is_valid() const override { return ctx_ != nullptr; }
  // Binds to host:port (port 0: any free port) and returns the port, or -1.
  int bindTo(const std::string& host, int port);
  // Accepts connections on the calling thread until stop().
  void serve();
  bool running() const { return running_; }
  // Makes serve() close every connection and return once their threads are done. Safe in a signal
  // handler.
  void requestStop();
  int openConnections() const { return gate_.open(); }

 private:
  void serveConnection(int fd, const std::string& address, int port);
  // Refuses, from its headers alone, a request whose body would be too large or has no declared length.
  HandlerResponse checkDeclaredBody(const httplib::Request& req, httplib::Response& res);

  ServiceLimits limits_;
  ConnectionGate gate_;
  struct ssl_ctx_st* ctx_ = nullptr;
  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  std::atomic<bool> running_ = false;
  std::atomic<bool> stopping_ = false;
  std::mutex connectionsMutex_;
  std::condition_variable connectionsDone_;
  std::set<int> connections_;
  int threads_ = 0;
};
