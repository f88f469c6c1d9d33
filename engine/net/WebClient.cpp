/*
 * Sends HTTPS posts through curl's multi interface and turns each finished transfer into a
 * WebReply. postForm and postJson both end in post, which sets up an easy handle, lists it in
 * transfers_ and returns a Pending; poll later moves the transfers on and hands the finished ones
 * to finish, which frees the handle and then sets the reply. hold takes the library and a multi
 * handle when a request needs them, and letGoWhenIdle gives both back once transfers_ is empty.
 */
#include "engine/net/WebClient.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/CurlLibrary.h"

namespace engine {

// curl keeps raw pointers to this struct and its errorText until the easy handle is cleaned up, so
// it must not move in memory; a std::list gives it a fixed address.
struct WebClient::Transfer {
  CURL* easy = nullptr;
  std::string body;
  std::size_t cap = 0;
  bool overCap = false;
  char errorText[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  Pending<WebReply> reply;
};

namespace {

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<WebClient::Transfer*>(user);
  size_t bytes = size * count;
  // Checked before appending, so body never grows past the cap: with a cap of 16384 and 16000
  // bytes held, a piece of 384 fits and one of 385 ends the transfer.
  if (transfer.body.size() + bytes > transfer.cap) {
    transfer.overCap = true;
    return 0;  // curl ends the transfer with a write error
  }
  transfer.body.append(data, bytes);
  return bytes;
}

bool isHttps(const std::string& url) {
  if (url.size() < 8) return false;
  std::string scheme = url.substr(0, 8);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return scheme == "https://";
}

// curl (7.82 and later) escapes without a handle.
std::string encodeForm(const CurlLibrary& curl, CURL* easy, const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    char* n = curl.easy_escape(easy, name.data(), static_cast<int>(name.size()));
    char* v = curl.easy_escape(easy, value.data(), static_cast<int>(value.size()));
    // After the first pair body holds at least its '=', so even a pair of empty strings is
    // followed by '&'.
    if (!body.empty()) body += '&';
    body += n ? n : "";
    body += '=';
    body += v ? v : "";
    curl.free(n);
    curl.free(v);
  }
  return body;
}

}  // namespace

// libcurl is opened with the first request (CurlLibrary), not with the client.
WebClient::WebClient() = default;

WebClient::~WebClient() {
  if (!curl_) return;
  // A transfer cut off here may be in the middle of its name lookup.
  timedOut_ = timedOut_ || !transfers_.empty();
  for (auto& t : transfers_) {
    // A handle must leave the multi handle before its cleanup, and curl does not copy the header
    // list, so that is freed last.
    curl_->multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_->easy_cleanup(t.easy);
    curl_->slist_free_all(t.headers);
  }
  transfers_.clear();
  letGoWhenIdle();
}

// The client counts as one user of the library however many requests are in flight. multi_ may
// still be null afterwards, which post checks.
const CurlLibrary* WebClient::hold() {
  if (!curl_) curl_ = CurlLibrary::acquire();
  if (curl_ && !multi_) multi_ = curl_->multi_init();
  return curl_;
}

void WebClient::letGoWhenIdle() {
  if (!curl_ || !transfers_.empty()) return;
  if (multi_) curl_->multi_cleanup(static_cast<CURLM*>(multi_));
  multi_ = nullptr;
  // Cleared before the release, because release may empty the table; the next request acquires it
  // again.
  curl_ = nullptr;
  CurlLibrary::release(timedOut_);
}

Pending<WebReply> WebClient::postForm(const std::string& url, const FormFields& fields) {
  // Escaping needs the library, so it is taken before post runs. If that fails or the address is
  // not https, the body stays empty and post refuses the request.
  const CurlLibrary* curl = isHttps(url) ? hold() : nullptr;
  const std::string body = curl ? encodeForm(*curl, nullptr, fields) : std::string();
  return post(url, body, {"Content-Type: application/x-www-form-urlencoded"});
}

Pending<WebReply> WebClient::postJson(const std::string& url, const std::string& body,
                                      const HeaderLines& headers) {
  HeaderLines all = {"Content-Type: application/json"};
  all.insert(all.end(), headers.begin(), headers.end());
  return post(url, body, all);
}

Pending<WebReply> WebClient::post(const std::string& url, const std::string& body,
                                  const HeaderLines& headers) {
  Pending<WebReply> pending;
  const CurlLibrary* curl = isHttps(url) ? hold() : nullptr;
  CURL* easy = curl && multi_ ? curl->easy_init() : nullptr;
  if (!easy) {
    // Gives back a hold taken just for this request; with other transfers in flight it does
    // nothing.
    letGoWhenIdle();
    WebReply refused;
    refused.networkError = true;
    refused.error =
        isHttps(url) ? "the web client could not start" : "only https addresses are allowed: " + url;
    pending.set(std::move(refused));
    return pending;
  }
  Transfer& t = transfers_.emplace_back();
  t.easy = easy;
  t.cap = options_.maxReplyBytes;
  t.reply = pending;
  // No "Expect: 100-continue" wait before a larger body.
  t.headers = curl->slist_append(t.headers, "Expect:");
  for (const std::string& line : headers) t.headers = curl->slist_append(t.headers, line.c_str());
  const auto setopt = curl->easy_setopt;
  setopt(easy, CURLOPT_URL, url.c_str());
  setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caBundle.empty()) setopt(easy, CURLOPT_CAINFO, options_.caBundle.c_str());
  setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  setopt(easy, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
  // Stops a reply whose announced length is over the cap; collect catches one that announces none.
  setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxReplyBytes));
  setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // One post per connection: nothing idles open between checks.
  setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  setopt(easy, CURLOPT_HTTPHEADER, t.headers);
  // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once; without it
  // curl would stop at the first zero byte. The copy lets body go when post returns.
  setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
  setopt(easy, CURLOPT_WRITEFUNCTION, collect);
  setopt(easy, CURLOPT_WRITEDATA, &t);
  setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
  setopt(easy, CURLOPT_PRIVATE, &t);
  curl->multi_add_handle(static_cast<CURLM*>(multi_), easy);
  return pending;
}

void WebClient::poll() {
  // With no transfers curl_ may be null; with one, curl_ and multi_ are both set.
  if (transfers_.empty()) return;
  const CurlLibrary& curl = *curl_;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl.multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    if (t) finish(*t, msg->data.result);
  }
  letGoWhenIdle();
}

void WebClient::finish(Transfer& t, int result) {
  const CurlLibrary& curl = *curl_;
  WebReply reply;
  auto code = static_cast<CURLcode>(result);
  timedOut_ = timedOut_ || code == CURLE_OPERATION_TIMEDOUT;
  if (code != CURLE_OK) {
    reply.networkError = true;
    // For an over-cap reply curl itself would report only a write error, so the cap is named here.
    reply.error = t.overCap ? "the reply is larger than " + std::to_string(t.cap) + " bytes"
                            : (t.errorText[0] ? t.errorText : curl.easy_strerror(code));
    long sent = 0;
    curl.easy_getinfo(t.easy, CURLINFO_REQUEST_SIZE, &sent);
    // A time-out after 300 sent bytes gives true; a refused connection has sent 0 and gives false.
    reply.sentWithoutAnswer = !t.overCap && sent > 0;
  } else {
    curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.body = std::move(t.body);
    if (reply.status >= 400) {
      reply.httpError = true;
      reply.error = "HTTP status " + std::to_string(reply.status);
    }
  }
  curl.multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  curl.easy_cleanup(t.easy);
  curl.slist_free_all(t.headers);
  // Copied out because the next line destroys t. The reply is set last, when the transfer is
  // already off the list.
  Pending<WebReply> pending = t.reply;
  transfers_.remove_if([&](const Transfer& each) { return &each == &t; });
  pending.set(std::move(reply));
}

WebClient& webClient(World& world) {
  auto& client = world.service<WebClient>();
  // Without this flag each call would add another hook and poll again in the same frame.
  if (!client.hooked) {
    client.hooked = true;
    world.addHook(World::Phase::Input, [&world] {
      auto& c = world.service<WebClient>();
      if (c.inFlight() == 0) return;
      c.poll();
      world.requestFrame();
    });
  }
  return client;
}

}  // namespace engine
