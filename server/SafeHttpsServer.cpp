/*
 * Accepts TCP connections, runs TLS on them and feeds their requests to cpp-httplib, within limits
 * on connections, handshakes, time and body size. bindTo must succeed before serve, which gives
 * each accepted connection a detached thread in serveConnection; checkDeclaredBody is called back
 * from there before a body is read. connectionsMutex_ guards the open descriptors and the thread
 * count, and both serve and the destructor wait for that count to reach zero.
 */
#include "server/SafeHttpsServer.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "server/ProxyHeader.h"
#include "server/TlsStream.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the request being handled on this thread may still need from its connection: each connection
// has a thread of its own, so the pre-routing check finds its stream here.
struct RequestScope {
  TlsStream* stream = nullptr;
  bool closeAfter = false;
};
// Points at a RequestScope on serveConnection's stack, so it is set only while process_request
// runs.
thread_local RequestScope* currentRequest = nullptr;

// Eighteen digits stay below 10^18, so the stoull in checkDeclaredBody cannot overflow or throw; a
// sign, a space or empty text is refused.
bool isDigits(const std::string& text) {
  return !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

SafeHttpsServer::SafeHttpsServer(const std::string& certFile, const std::string& keyFile,
                                 ServiceLimits limits)
    : limits_(limits), gate_(limits.gate) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (ctx) {
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    // A renegotiation is a handshake the caps never see.
    SSL_CTX_set_options(ctx, SSL_OP_NO_RENEGOTIATION);
    if (SSL_CTX_use_certificate_chain_file(ctx, certFile.c_str()) == 1 &&
        SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) == 1 &&
        SSL_CTX_check_private_key(ctx) == 1) {
      // Kept only once the certificate and key load and match; otherwise bindTo returns -1.
      ctx_ = ctx;
    } else {
      SSL_CTX_free(ctx);
    }
  }
  if (::pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0) wakeFds_[0] = wakeFds_[1] = -1;
  // The library's own guards, in agreement with ours (and so its Keep-Alive header tells the truth).
  set_payload_max_length(std::max(limits_.bodyBytes, limits_.jsonBodyBytes));
  set_keep_alive_max_count(static_cast<size_t>(limits_.requestsPerConnection));
  // Whole seconds only: an idle limit of 500 ms truncates to 0 and is raised to 1.
  set_keep_alive_timeout(
      std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(limits_.idle).count()));
  set_pre_routing_handler(
      [this](const httplib::Request& req, httplib::Response& res) { return checkDeclaredBody(req, res); });
}

SafeHttpsServer::~SafeHttpsServer() {
  requestStop();
  std::unique_lock lock(connectionsMutex_);
  for (int fd : connections_) ::shutdown(fd, SHUT_RDWR);
  // The threads still use ctx_, gate_ and this object, so nothing is freed until the last has
  // gone. The wait releases the mutex, which each thread needs to sign off.
  connectionsDone_.wait(lock, [this] { return threads_ == 0; });
  lock.unlock();
  if (listenFd_ >= 0) ::close(listenFd_);
  for (int fd : wakeFds_)
    if (fd >= 0) ::close(fd);
  if (ctx_) SSL_CTX_free(ctx_);
}

// Listens on the first resolved address that works and returns the port, or -1 on failure or when
// already bound. An empty host means the wildcard address; with port 0 the system chooses, so the
// port is read back from the socket.
int SafeHttpsServer::bindTo(const std::string& host, int port) {
  if (!ctx_ || listenFd_ >= 0) return -1;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
    return -1;
  for (addrinfo* a = found; a && listenFd_ < 0; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 1024) == 0) {
      listenFd_ = fd;
    } else {
      ::close(fd);
    }
  }
  ::freeaddrinfo(found);
  if (listenFd_ < 0) return -1;
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&bound), &length);
  int boundPort = 0;
  addressText(bound, boundPort);
  return boundPort;
}

void SafeHttpsServer::requestStop() {
  stopping_ = true;
  // The flag alone would not wake serve, whose poll has no timeout. The byte is never read back,
  // so the pipe stays readable.
  if (wakeFds_[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(wakeFds_[1], &byte, 1);
  }
}

void SafeHttpsServer::serve() {
  if (listenFd_ < 0) return;
  running_ = true;
  while (!stopping_) {
    pollfd ready[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    if (::poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (ready[1].revents != 0 || stopping_) break;
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    // The listening socket is non-blocking, so a client that vanishes between poll and accept4
    // gives an error instead of stalling the loop.
    const int fd =
        ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      // Out of descriptors: let the connections in hand finish before taking more.
      if (errno == EMFILE || errno == ENFILE) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    int port = 0;
    std::string address = addressText(peer, port);
    // Behind the balancer the client's address comes with the connection's first line: it is admitted
    // once that is read, on its own thread.
    if (!limits_.proxyHeader && !gate_.admit(address)) {
      ::close(fd);
      continue;
    }
    // Held across the start: the new thread needs this mutex to sign off, so it cannot erase fd or
    // lower threads_ before both are recorded here.
    std::lock_guard lock(connectionsMutex_);
    try {
      std::thread([this, fd, address, port] { serveConnection(fd, address, port); }).detach();
      connections_.insert(fd);
      ++threads_;
    } catch (const std::system_error&) {
      if (!limits_.proxyHeader) gate_.leave(address);
      ::close(fd);
    }
  }
  // Every connection ends now: a thread waiting on its client wakes to a shut socket.
  std::unique_lock lock(connectionsMutex_);
  // Shut down, not closed: each thread closes its own descriptor, so the number cannot be reused
  // while that thread still works with it.
  for (int fd : connections_) ::shutdown(fd, SHUT_RDWR);
  connectionsDone_.wait(lock, [this] { return threads_ == 0; });
  running_ = false;
}

void SafeHttpsServer::serveConnection(int fd, const std::string& peer, int peerPort) {
  std::string address = peer;
  int port = peerPort;
  // Without the header, serve has already admitted the peer. With it, a bad header or a refusal
  // leaves this false, which skips both TLS and the matching leave.
  bool admitted = !limits_.proxyHeader;
  if (limits_.proxyHeader) {
    if (const auto source = readProxyHeader(fd, Clock::now() + limits_.handshake, {peer, peerPort})) {
      address = source->address;
      port = source->port;
      admitted = gate_.admit(address);
    }
  }
  SSL* ssl = admitted ? SSL_new(ctx_) : nullptr;
  if (ssl && SSL_set_fd(ssl, fd) == 1) {
    TlsStream stream(ssl, fd, address, port);
    bool shaken = false;
    if (gate_.beginHandshake()) {
      shaken = stream.handshake(Clock::now() + limits_.handshake);
      // Given back as soon as the handshake ends, whatever its outcome, so a connection serving
      // requests does not hold a handshake place.
      gate_.endHandshake();
    }
    for (int served = 1; shaken && !stopping_; ++served) {
      if (!stream.awaitRequest(limits_.idle)) break;
      stream.startRequest(Clock::now() + limits_.request, limits_.headerBytes);
      RequestScope scope{&stream};
      currentRequest = &scope;
      // With a limit of 100, the hundredth request is the last, and process_request is told so.
      const bool last = served >= limits_.requestsPerConnection;
      bool clientCloses = false;
      const bool handled = process_request(stream, last, clientCloses, nullptr);
      currentRequest = nullptr;
      const bool sent = stream.flush(Clock::now() + limits_.reply);
      if (!handled || !sent || clientCloses || scope.closeAfter || last || stream.failed()) break;
    }
    if (shaken) stream.shutdown();
  }
  SSL_free(ssl);
  if (admitted) gate_.leave(address);
  std::lock_guard lock(connectionsMutex_);
  // Erased and closed under one lock, so the shutdown loops never hit a number already given to
  // another connection. This stays the thread's last use of the object: once threads_ is 0 and the
  // lock is free, the destructor may go on.
  connections_.erase(fd);
  ::close(fd);
  --threads_;
  connectionsDone_.notify_all();
}

// Handled answers the request here without routing it; Unhandled lets it go on to its handler.
httplib::Server::HandlerResponse SafeHttpsServer::checkDeclaredBody(const httplib::Request& req,
                                                                    httplib::Response& res) {
  RequestScope* scope = currentRequest;
  auto refuse = [&](int status) {
    res.status = status;
    // The body was never read, so nothing after it on this connection can be trusted to be a request.
    res.set_header("Connection", "close");
    if (scope) scope->closeAfter = true;
    return HandlerResponse::Handled;
  };
  const bool wantsBody = req.method == "POST" || req.method == "PUT" || req.method == "PATCH";
  const size_t lengths = req.get_header_value_count("Content-Length");
  // A body of undeclared length (chunked) could not be refused before it is read.
  if (req.has_header("Transfer-Encoding") || (wantsBody && lengths == 0)) return refuse(411);
  if (lengths == 0) return HandlerResponse::Unhandled;
  const std::string declared = req.get_header_value("Content-Length");
  // Repeated lengths are refused even when equal.
  if (lengths != 1 || !isDigits(declared)) return refuse(400);
  const unsigned long long length = std::stoull(declared);
  const bool json = req.path.rfind("/v1/", 0) == 0;
  if (length > (json ? limits_.jsonBodyBytes : limits_.bodyBytes)) {
    if (!json) return refuse(413);
    refuse(400);
    res.set_content(R"({"error":"body_too_large"})", "application/json");
    return HandlerResponse::Handled;
  }
  if (scope) scope->stream->allow(static_cast<std::size_t>(length));
  return HandlerResponse::Unhandled;
}
