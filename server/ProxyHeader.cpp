/*
 * Reads one text line from a socket and turns it into a client address and port, or nothing.
 * readProxyHeader gathers bytes until "\r\n" and hands the line without it to parseProxyLine,
 * which checks its fields before converting the port. Neither closes the descriptor, which stays
 * the caller's on failure too.
 */
#include "server/ProxyHeader.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <sstream>

namespace {

// The longest line version 1 allows, "\r\n" included.
constexpr std::size_t kMaxLine = 107;

}  // namespace

std::optional<ProxySource> parseProxyLine(const std::string& line, const ProxySource& peer) {
  std::istringstream words(line);
  std::string proxy, family, source, destination, sourcePort, destinationPort, extra;
  words >> proxy >> family;
  if (proxy != "PROXY") return std::nullopt;
  if (family == "UNKNOWN") return peer;
  if (!(words >> source >> destination >> sourcePort >> destinationPort) || (words >> extra))
    return std::nullopt;
  unsigned char bytes[16];
  // inet_pton checks both addresses against the declared family, so "TCP4" with "::1" gives
  // nothing.
  const int af = family == "TCP4" ? AF_INET : family == "TCP6" ? AF_INET6 : -1;
  if (af < 0 || inet_pton(af, source.c_str(), bytes) != 1 || inet_pton(af, destination.c_str(), bytes) != 1)
    return std::nullopt;
  // The length check comes before stoi, which throws on overflow: "99999" converts and is refused
  // as above 65535, "4294967296" never reaches it.
  for (const std::string* p : {&sourcePort, &destinationPort})
    if (p->empty() || p->size() > 5 || p->find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(*p) > 65535)
      return std::nullopt;
  return ProxySource{source, std::stoi(sourcePort)};
}

std::optional<ProxySource> readProxyHeader(int fd, std::chrono::steady_clock::time_point deadline,
                                           const ProxySource& peer) {
  std::string line;
  while (line.size() < kMaxLine) {
    char c = 0;
    const ssize_t n = ::recv(fd, &c, 1, 0);
    if (n == 1) {
      line += c;
      if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
        return parseProxyLine(line.substr(0, line.size() - 2), peer);
      continue;
    }
    // The descriptor must be non-blocking, or recv could wait past the deadline.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return std::nullopt;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    if (left <= 0) return std::nullopt;
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left)) < 0 && errno != EINTR) return std::nullopt;
  }
  return std::nullopt;
}
