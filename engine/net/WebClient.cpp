#include "engine/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

struct WebClient::Transfer {
  CURL* easy = nullptr;
  std::string body;
  std::size_t cap = 0;
  bool overCap = false;
  char errorText[CURL_ERROR_SIZE] = {};
  Pending<WebReply> reply;
};

namespace {

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<WebClient::Transfer*>(user);
  size_t bytes = size * count;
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
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "https://";
}

std::string encodeForm(CURL* easy, const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    char* n = curl_easy_escape(easy, name.data(), static_cast<int>(name.size()));
    char* v = curl_easy_escape(easy, value.data(), static_cast<int>(value.size()));
    if (!body.empty()) body += '&';
    body += n ? n : "";
    body += '=';
    body += v ? v : "";
    curl_free(n);
    curl_free(v);
  }
  return body;
}

}  // namespace

WebClient::WebClient() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

WebClient::~WebClient() {
  for (auto& t : transfers_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
  }
  transfers_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
  curl_global_cleanup();
}

Pending<WebReply> WebClient::postForm(const std::string& url, const FormFields& fields) {
  Pending<WebReply> pending;
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!isHttps(url) || !easy) {
    if (easy) curl_easy_cleanup(easy);
    WebReply refused;
    refused.networkError = true;
    refused.error = easy ? "only https addresses are allowed: " + url : "the web client could not start";
    pending.set(std::move(refused));
    return pending;
  }
  Transfer& t = transfers_.emplace_back();
  t.easy = easy;
  t.cap = options_.maxReplyBytes;
  t.reply = pending;
  std::string body = encodeForm(easy, fields);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caBundle.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caBundle.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxReplyBytes));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // One post per connection: nothing idles open between checks.
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
  curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
  return pending;
}

void WebClient::poll() {
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    if (t) finish(*t, msg->data.result);
  }
}

void WebClient::finish(Transfer& t, int result) {
  WebReply reply;
  auto code = static_cast<CURLcode>(result);
  if (code != CURLE_OK) {
    reply.networkError = true;
    reply.error = t.overCap ? "the reply is larger than " + std::to_string(t.cap) + " bytes"
                            : (t.errorText[0] ? t.errorText : curl_easy_strerror(code));
    long sent = 0;
    curl_easy_getinfo(t.easy, CURLINFO_REQUEST_SIZE, &sent);
    reply.sentWithoutAnswer = !t.overCap && sent > 0;
  } else {
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.body = std::move(t.body);
    if (reply.status >= 400) {
      reply.httpError = true;
      reply.error = "HTTP status " + std::to_string(reply.status);
    }
  }
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  Pending<WebReply> pending = t.reply;
  transfers_.remove_if([&](const Transfer& each) { return &each == &t; });
  pending.set(std::move(reply));
}

WebClient& webClient(World& world) {
  auto& client = world.service<WebClient>();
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
