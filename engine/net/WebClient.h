// WebClient: HTTPS form posts on libcurl's multi interface, a per-world service driven once per frame from
// the main thread. A post returns at once with a Pending reply that a routine awaits, so the frame never
// waits on the network and several posts run side by side. The safe form of an outside call is fixed
// here, not left to callers: https only, the peer's certificate and host name always verified, redirects
// never followed, connect and total time-outs, and a cap on the reply size.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class World;
struct CurlLibrary;

struct WebReply {
  // The HTTP status, 0 when no reply came.
  long status = 0;
  std::string body;
  // The request failed before a whole reply arrived (refused, time-out, TLS, a reply over the cap).
  bool networkError = false;
  // A reply came with a status of 400 or above.
  bool httpError = false;
  // The request went out but no whole reply came back (a time-out, a cut connection): the server may
  // have acted on it. A refused connection or a failed handshake sent nothing.
  bool sentWithoutAnswer = false;
  std::string error;
};

struct WebClientOptions {
  // The CA bundle (PEM file) that signs the servers' certificates; empty: the system's bundle. A mobile
  // build ships its own.
  std::string caBundle;
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 20000;
  std::size_t maxReplyBytes = 16 * 1024;
};

using FormFields = std::vector<std::pair<std::string, std::string>>;
// Extra request headers, each a whole line without its end: "Authorization: Bearer ...". They are never
// logged, so a credential may travel in one.
using HeaderLines = std::vector<std::string>;

class WebClient {
 public:
  WebClient();
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  void setOptions(WebClientOptions options) { options_ = std::move(options); }
  const WebClientOptions& options() const { return options_; }

  // POSTs the fields as an application/x-www-form-urlencoded body (names and values escaped by curl).
  // An address that is not https is refused at once with a network error reply.
  Pending<WebReply> postForm(const std::string& url, const FormFields& fields);
  // POSTs body as application/json (an empty body too), with the extra headers. The same rules as postForm.
  Pending<WebReply> postJson(const std::string& url, const std::string& body,
                             const HeaderLines& headers = {});
  // Moves every transfer on without blocking and hands out the replies that are complete.
  void poll();
  std::size_t inFlight() const { return transfers_.size(); }
  // Whether the world's per-frame hook drives this client (set by webClient()).
  bool hooked = false;

  struct Transfer;

 private:
  Pending<WebReply> post(const std::string& url, const std::string& body, const HeaderLines& headers);
  void finish(Transfer& transfer, int result);
  // libcurl for this client's requests, opened if needed; null when it cannot be opened.
  const CurlLibrary* hold();
  // Once no request is in flight: lets go of curl, so the library can close until the next request.
  void letGoWhenIdle();

  WebClientOptions options_;
  const CurlLibrary* curl_ = nullptr;
  void* multi_ = nullptr;
  // A request ended in a time-out, which can leave curl's name lookup running: curl must stay open.
  bool timedOut_ = false;
  std::list<Transfer> transfers_;
};

// The world's web client; the first call makes the world poll it at the start of every frame, and ask for
// frames while posts are in flight.
WebClient& webClient(World& world);

}  // namespace engine
