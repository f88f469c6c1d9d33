// The page's web client: the same contract as the desktop's (https only, no redirects, a time-out, a cap
// on the reply, replies handed out on the main thread by poll), on the browser's fetch (WebClient.js).
// The browser checks the service's certificate against its own trust store, so caBundle has no use here.
#include "engine/net/WebClient.h"

#include <algorithm>
#include <cctype>

#include "engine/core/World.h"

extern "C" {
void huruf_fetch_start(int id, const char* url, const char* headers, const char* body, int timeoutMs,
                       int cap);
int huruf_fetch_status(int id);
int huruf_fetch_body_size(int id);
void huruf_fetch_copy_body(int id, char* to);
void huruf_fetch_copy_error(int id, char* to, int room);
void huruf_fetch_forget(int id);
}

namespace engine {

struct WebClient::Transfer {
  int id = 0;
  Pending<WebReply> reply;
};

namespace {

int nextTransferId = 1;

bool isHttps(const std::string& url) {
  if (url.size() < 8) return false;
  std::string scheme = url.substr(0, 8);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "https://";
}

// Percent-encodes every byte but the unreserved ones, as curl_easy_escape does on the desktop.
std::string escape(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string encodeForm(const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += escape(name) + '=' + escape(value);
  }
  return body;
}

}  // namespace

WebClient::WebClient() = default;

WebClient::~WebClient() {
  for (const Transfer& t : transfers_) huruf_fetch_forget(t.id);
}

Pending<WebReply> WebClient::postForm(const std::string& url, const FormFields& fields) {
  return post(url, encodeForm(fields), {"Content-Type: application/x-www-form-urlencoded"});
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
  if (!isHttps(url)) {
    WebReply refused;
    refused.networkError = true;
    refused.error = "only https addresses are allowed: " + url;
    pending.set(std::move(refused));
    return pending;
  }
  Transfer& t = transfers_.emplace_back();
  t.id = nextTransferId++;
  t.reply = pending;
  // One header a line, for WebClient.js to split.
  std::string lines;
  for (const std::string& line : headers) lines += line + "\n";
  const long timeout = std::clamp(options_.totalTimeoutMs, 1L, 600000L);
  huruf_fetch_start(t.id, url.c_str(), lines.c_str(), body.c_str(), static_cast<int>(timeout),
                    static_cast<int>(std::min<std::size_t>(options_.maxReplyBytes, 1 << 30)));
  return pending;
}

void WebClient::poll() {
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    Transfer& t = *it++;
    const int status = huruf_fetch_status(t.id);
    if (status >= 0) finish(t, status);
  }
}

void WebClient::finish(Transfer& t, int status) {
  WebReply reply;
  if (status == 0) {
    char error[512] = {};
    huruf_fetch_copy_error(t.id, error, sizeof error);
    reply.networkError = true;
    reply.error = error;
  } else {
    reply.status = status;
    reply.body.resize(static_cast<std::size_t>(huruf_fetch_body_size(t.id)));
    if (!reply.body.empty()) huruf_fetch_copy_body(t.id, reply.body.data());
    if (reply.status >= 400) {
      reply.httpError = true;
      reply.error = "HTTP status " + std::to_string(reply.status);
    }
  }
  huruf_fetch_forget(t.id);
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
      // A reply still on its way wakes the loop itself (WebClient.js): nothing to draw meanwhile.
    });
  }
  return client;
}

}  // namespace engine
