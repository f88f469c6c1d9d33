// ConnectionGate: how many connections the service holds, in all and per client address, and how many
// TLS handshakes run at once. A connection past a cap is closed at once, so neither one address nor a
// crowd of slow handshakes can take every connection the service has.
#pragma once

#include <map>
#include <mutex>
#include <string>

struct GateLimits {
  int total = 512;
  int perAddress = 32;
  int handshakes = 64;
};

class ConnectionGate {
 public:
  explicit ConnectionGate(GateLimits limits) : limits_(limits) {}

  // Counts a connection from `address` in; false (nothing counted) when a cap is reached.
  bool admit(const std::string& address);
  void leave(const std::string& address);
  bool beginHandshake();
  void endHandshake();

  int open() const;

 private:
  GateLimits limits_;
  mutable std::mutex mutex_;
  std::map<std::string, int> perAddress_;
  int total_ = 0;
  int handshakes_ = 0;
};
