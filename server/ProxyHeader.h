// ProxyHeader: the line HAProxy sends first on each connection when its servers have `send-proxy`
// (version 1 of its PROXY protocol: "PROXY TCP4 <client> <us> <client port> <our port>\r\n"), so that an
// instance behind the balancer knows each client's address for its per-address limits. Read before the
// TLS handshake, a byte at a time so nothing of the handshake is taken, by a deadline.
#pragma once

#include <chrono>
#include <optional>
#include <string>

struct ProxySource {
  std::string address;
  int port = 0;
};

// The client named by the header on `fd`; nothing when the line is malformed, too long or late. A
// balancer's own check ("PROXY UNKNOWN") names no client: `peer` is used.
std::optional<ProxySource> readProxyHeader(int fd, std::chrono::steady_clock::time_point deadline,
                                           const ProxySource& peer);

// The client named by one header line (without its "\r\n"), or nothing.
std::optional<ProxySource> parseProxyLine(const std::string& line, const ProxySource& peer);
