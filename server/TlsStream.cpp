/*
 * Runs a TLS connection over a non-blocking socket: an OpenSSL call that cannot go on asks for the
 * socket to become readable or writable, wait polls for that until a deadline, and the call is
 * tried again. Input passes through in_, whose unread part lies between inStart_ and inEnd_, and
 * replies collect in out_ until a flush. After the handshake, startRequest must set the deadline
 * and allowance before a request is read. Once failed_ is set it stays set, and reads and writes
 * are refused from then on.
 */
#include "server/TlsStream.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <arpa/inet.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t kReadChunk = 16 * 1024;
// A response larger than this goes out in parts rather than waiting in memory.
constexpr std::size_t kGatherCap = 64 * 1024;

}  // namespace

TlsStream::TlsStream(SSL* ssl, int fd, std::string remoteIp, int remotePort)
    : ssl_(ssl), fd_(fd), remoteIp_(std::move(remoteIp)), remotePort_(remotePort), in_(kReadChunk) {}

bool TlsStream::wait(short events, Clock::time_point deadline) const {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd_, events, 0};
    const int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000 * 60)));
    if (n > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
    if (n < 0 && errno != EINTR) return false;
  }
}

bool TlsStream::handshake(Clock::time_point deadline) {
  for (;;) {
    // SSL_get_error also looks at this thread's error queue, so an entry left by an earlier call
    // could be mistaken for a failure of this one.
    ERR_clear_error();
    const int rc = SSL_accept(ssl_);
    if (rc == 1) return true;
    const int error = SSL_get_error(ssl_, rc);
    if (error == SSL_ERROR_WANT_READ && wait(POLLIN, deadline)) continue;
    if (error == SSL_ERROR_WANT_WRITE && wait(POLLOUT, deadline)) continue;
    failed_ = true;
    return false;
  }
}

bool TlsStream::awaitRequest(std::chrono::milliseconds idle) {
  // Bytes already taken off the socket do not show up in poll, so both buffers are asked before
  // waiting.
  if (inStart_ < inEnd_ || SSL_pending(ssl_) > 0) return true;
  return wait(POLLIN, Clock::now() + idle);
}

void TlsStream::startRequest(Clock::time_point deadline, std::size_t allowance) {
  deadline_ = deadline;
  allowance_ = allowance;
}

bool TlsStream::fill() {
  inStart_ = inEnd_ = 0;
  for (;;) {
    ERR_clear_error();
    const int n = SSL_read(ssl_, in_.data(), static_cast<int>(in_.size()));
    if (n > 0) {
      inEnd_ = static_cast<std::size_t>(n);
      return true;
    }
    const int error = SSL_get_error(ssl_, n);
    if (error == SSL_ERROR_WANT_READ && wait(POLLIN, deadline_)) continue;
    if (error == SSL_ERROR_WANT_WRITE && wait(POLLOUT, deadline_)) continue;
    // A close announced by the peer is a plain end, which read reports as 0; whatever else gets
    // here is a failure and gives -1.
    if (error != SSL_ERROR_ZERO_RETURN) failed_ = true;
    return false;
  }
}

ssize_t TlsStream::read(char* ptr, size_t size) {
  if (failed_ || allowance_ == 0) {
    // A request past its allowance is cut off: the headers' cap, or more body than it declared.
    failed_ = true;
    return -1;
  }
  // An answer written before more is read (an interim "100 Continue") must reach the client first.
  if (!out_.empty() && !flush(deadline_)) return -1;
  if (inStart_ == inEnd_ && !fill()) return failed_ ? -1 : 0;
  // With 4096 asked, 10000 buffered and 100 allowed, 100 bytes are handed out and the rest stays
  // buffered.
  const std::size_t n = std::min({size, inEnd_ - inStart_, allowance_});
  std::memcpy(ptr, in_.data() + inStart_, n);
  inStart_ += n;
  allowance_ -= n;
  return static_cast<ssize_t>(n);
}

ssize_t TlsStream::write(const char* ptr, size_t size) {
  if (failed_) return -1;
  out_.append(ptr, size);
  // The ten seconds past the request's deadline let a large reply go out even when reading used up
  // the time.
  if (out_.size() > kGatherCap && !flush(deadline_ + std::chrono::seconds(10))) return -1;
  return static_cast<ssize_t>(size);
}

bool TlsStream::flush(Clock::time_point deadline) {
  std::size_t sent = 0;
  while (sent < out_.size() && !failed_) {
    ERR_clear_error();
    // out_ is not changed within the loop, so a retry passes the same bytes and length, as
    // SSL_write expects by default.
    const int n = SSL_write(ssl_, out_.data() + sent, static_cast<int>(out_.size() - sent));
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    const int error = SSL_get_error(ssl_, n);
    if (error == SSL_ERROR_WANT_WRITE && wait(POLLOUT, deadline)) continue;
    if (error == SSL_ERROR_WANT_READ && wait(POLLIN, deadline)) continue;
    failed_ = true;
  }
  out_.clear();
  return !failed_;
}

void TlsStream::shutdown() {
  // OpenSSL forbids SSL_shutdown after a fatal error, so a failed connection skips it.
  if (!failed_) {
    ERR_clear_error();
    SSL_shutdown(ssl_);
  }
}

bool TlsStream::is_readable() const {
  return inStart_ < inEnd_ || SSL_pending(ssl_) > 0 || wait(POLLIN, deadline_);
}

bool TlsStream::is_writable() const {
  return !failed_;
}

void TlsStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  ip = remoteIp_;
  port = remotePort_;
}

void TlsStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  ip.clear();
  port = 0;
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
  ip = addressText(address, port);
}

std::string addressText(const sockaddr_storage& address, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  port = 0;
  if (address.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    // Ports are held in network byte order: the bytes 0x20 0xFB become 8443.
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  return text;
}
