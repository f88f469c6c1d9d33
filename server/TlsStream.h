// TlsStream: one TLS connection as cpp-httplib's Stream, on a non-blocking socket, with the time limits
// the library lacks: every read waits only until the deadline of the whole request (a client dripping a
// byte at a time does not earn more time), and a request may read no more than its allowance (the
// headers' cap, then the body it declared). Writes gather until the response is whole and go out as one
// TLS record, so a reply is one segment on the wire.
#pragma once

#include <httplib.h>
#include <openssl/ssl.h>

#include <chrono>
#include <string>
#include <vector>

struct sockaddr_storage;

// A socket address as text ("127.0.0.1", "::1"), with its port in `port`; empty for another family.
std::string addressText(const sockaddr_storage& address, int& port);

class TlsStream : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  TlsStream(SSL* ssl, int fd, std::string remoteIp, int remotePort);

  // Completes the TLS handshake by the deadline.
  bool handshake(Clock::time_point deadline);
  // Waits until the client starts its next request (or closed), at most `idle`; true when bytes came.
  bool awaitRequest(std::chrono::milliseconds idle);
  // A new request: everything it reads must come by `deadline`, and no more than `allowance` bytes.
  void startRequest(Clock::time_point deadline, std::size_t allowance);
  // Lets the request read `bytes` more (its declared body).
  void allow(std::size_t bytes) { allowance_ += bytes; }
  // Sends what was written, by the deadline; false when it could not.
  bool flush(Clock::time_point deadline);
  bool failed() const { return failed_; }
  // A polite close, never waiting on the peer.
  void shutdown();

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return fd_; }

 private:
  // Waits for the socket to be ready for `events` until the deadline.
  bool wait(short events, Clock::time_point deadline) const;
  // Reads what has come into the buffer; false at the end of the stream, a failure or the deadline.
  bool fill();

  SSL* ssl_;
  int fd_;
  std::string remoteIp_;
  int remotePort_;
  Clock::time_point deadline_;
  std::size_t allowance_ = 0;
  std::vector<char> in_;
  std::size_t inStart_ = 0, inEnd_ = 0;
  std::string out_;
  bool failed_ = false;
};
