// The web client against the real gift-code service and against hostile peers, all on 127.0.0.1 with
// certificates made here: nothing but the expected reply ever counts as a reply, and no peer holds a frame.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/net/CurlLibrary.h"
#include "engine/net/WebClient.h"
#include "tests/tls/TestTls.h"

using engine::WebClient;
using engine::WebReply;

namespace {

// The reply together with the number of polls it took, which shows whether a poll ever blocked.
struct Waited {
  WebReply reply;
  int polls = 0;
};

// Polls as a frame loop would until the reply is in (every poll returns at once).
Waited await(WebClient& client, const engine::Pending<WebReply>& pending) {
  Waited w;
  // Far longer than the time limits set in these tests, so a request that never ends fails its
  // test instead of hanging the run.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!pending.ready() && std::chrono::steady_clock::now() < give_up) {
    // Moves all of this client's requests forward, not just the awaited one. If the reply is
    // already in, the loop is skipped and polls stays 0.
    client.poll();
    ++w.polls;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. The
  // check after it keeps value() from being read too early.
  EXPECT_TRUE(pending.ready());
  if (pending.ready()) w.reply = pending.value();
  return w;
}

class WebClientTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the certificate file is there to be named. The
  // last option bounds a reply to 16384 bytes.
  WebClientTest() { client.setOptions({ca.caFile(), 2000, 3000, 16 * 1024}); }
  testtls::TempFolder folder;
  testtls::TestCa ca{folder.path, "trusted"};
  WebClient client;
};

TEST_F(WebClientTest, TheServicePaysAKnownCodeOnceAndEachCodeReachesItAsTyped) {
  testtls::LoopbackGiftService service(ca);
  ASSERT_GT(service.port, 0);
  // Apart from the first, these break if the form is not encoded: & and = would split the field, +
  // and %20 would be read as spaces, and the others test bytes beyond ASCII and a quote that SQL
  // could trip over.
  const std::vector<std::string> codes = {"AB123", "a&b=c", "+%20+", "هدية5", "x'--;"};
  // One redemption is allowed and none is used, so the second check of the same code has to fail.
  for (const auto& code : codes) service.book.add({code, 40, std::nullopt, 1, 0, false});
  for (const auto& code : codes) {
    SCOPED_TRACE(code);
    WebReply first = await(client, client.postForm(service.base() + "/check", {{"code", code}})).reply;
    ASSERT_EQ(first.status, 200) << first.error;
    auto body = nlohmann::json::parse(first.body);
    EXPECT_EQ(body["code"], code);
    // The service sends the coins as text, not as a number.
    EXPECT_EQ(body["coins"], "40");
    WebReply again = await(client, client.postForm(service.base() + "/check", {{"code", code}})).reply;
    EXPECT_EQ(again.status, 404);
    EXPECT_TRUE(again.httpError);
  }
  EXPECT_EQ(client.inFlight(), 0u);
  // One line for each request, and each code is posted twice: 2 * 5 = 10.
  EXPECT_EQ(service.log().size(), 2 * codes.size());
  EXPECT_NE(service.log().front().find("POST /check 200"), std::string::npos);
}

TEST_F(WebClientTest, SeveralPostsRunSideBySideAndEachEndsOnItsOwnReply) {
  testtls::LoopbackGiftService service(ca);
  service.book.add({"FIRST", 10, std::nullopt, 1, 0, false});
  service.book.add({"SECND", 20, std::nullopt, 1, 0, false});
  auto a = client.postForm(service.base() + "/check", {{"code", "FIRST"}});
  auto b = client.postForm(service.base() + "/check", {{"code", "SECND"}});
  auto c = client.postForm(service.base() + "/check", {{"code", "NONE0"}});
  // Nothing has been polled yet, so all three are still under way.
  EXPECT_EQ(client.inFlight(), 3u);
  // Awaited in another order than they were sent. Waiting for b also moves a and c along; a reply
  // that comes in early stays in its own pending until it is read.
  EXPECT_EQ(nlohmann::json::parse(await(client, b).reply.body)["coins"], "20");
  EXPECT_EQ(nlohmann::json::parse(await(client, a).reply.body)["coins"], "10");
  EXPECT_EQ(await(client, c).reply.status, 404);
}

// A plain socket that takes connections into its backlog and never says a word.
struct SilentPeer {
  // The kernel completes a connection for a listening socket even if accept() is never called, so
  // a client gets connected and then waits for a TLS handshake that never starts.
  SilentPeer() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one; getsockname() below reads back
    // which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 8);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  ~SilentPeer() { ::close(fd); }
  int fd = -1;
  int port = 0;
};

using HostilePeer = testtls::ScriptedPeer;

// A reply that would pass as good. In the certificate cases it leaves the certificate as the only
// reason to refuse.
void okReply(const httplib::Request&, httplib::Response& res) {
  res.set_content(R"({"code":"AB123","coins":"50"})", "application/json");
}

TEST_F(WebClientTest, NoBadPeerOrReplyCountsAsAnAnswer) {
  // Its certificate names the right address, but the client is told to trust only ca.
  testtls::TestCa stranger(folder.path, "stranger");
  // Shared by the cases in which the connection is fine and the reply is what is wrong.
  const auto good = ca.issue("good", {"127.0.0.1"});
  struct Case {
    const char* name;
    testtls::CertFiles cert;
    httplib::Server::Handler handler;
    long status;  // 0: no reply at all
  };
  const std::vector<Case> cases = {
      {"a certificate from an untrusted CA", stranger.issue("untrusted", {"127.0.0.1"}), okReply, 0},
      {"a certificate for another host", ca.issue("other", {"other.example"}), okReply, 0},
      {"a reply of several megabytes", good,
       [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(4 << 20, 'x'), "text/plain"); },
       0},
      {"a redirect to http", good,
       [](const httplib::Request&, httplib::Response& res) { res.set_redirect("http://127.0.0.1:1/check"); }, 302},
      {"a redirect to another host", good,
       [](const httplib::Request&, httplib::Response& res) { res.set_redirect("https://example.com/check"); }, 302},
      {"status 500", good, [](const httplib::Request&, httplib::Response& res) { res.status = 500; }, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostilePeer peer(c.cert, c.handler);
    auto w = await(client, client.postForm("https://127.0.0.1:" + std::to_string(peer.port) + "/check",
                                           {{"code", "AB123"}}));
    EXPECT_EQ(w.reply.status, c.status);
    EXPECT_NE(w.reply.status, 200);
    EXPECT_TRUE(w.reply.networkError || w.reply.httpError || w.reply.status != 200);
    // A redirect is the one case allowed to come without an error text.
    EXPECT_FALSE(w.reply.error.empty() && c.status != 302) << "a failure names its cause";
    // Matters for the large reply: 4 << 20 is 4194304 bytes, against a bound of 16384.
    EXPECT_LE(w.reply.body.size(), client.options().maxReplyBytes);
    // At most one, not exactly one: with a refused certificate the handshake fails and no request
    // gets through.
    EXPECT_LE(peer.requests.load(), 1) << "a redirect is never followed";
  }
}

TEST_F(WebClientTest, APeerThatNeverAnswersEndsInATimeOutWhileFramesGoOn) {
  SilentPeer peer;
  // Short limits, so that the test ends soon.
  client.setOptions({ca.caFile(), 200, 400, 16 * 1024});
  auto w = await(client, client.postForm("https://127.0.0.1:" + std::to_string(peer.port) + "/check",
                                         {{"code", "AB123"}}));
  EXPECT_TRUE(w.reply.networkError);
  EXPECT_FALSE(w.reply.sentWithoutAnswer) << "no handshake, so nothing was sent";
  EXPECT_EQ(w.reply.status, 0);
  // With 2 ms of sleep between polls, a few hundred milliseconds leave room for many of them;
  // polls that waited for the peer would give only a handful.
  EXPECT_GT(w.polls, 10) << "each poll returned at once while the peer kept silent";
  EXPECT_TRUE(engine::CurlLibrary::isOpen()) << "after a time-out curl may still be looking a name up";
}

TEST_F(WebClientTest, ARequestThatWentOutAndTimedOutIsToldApartFromOneNeverSent) {
  // The handler answers after 800 ms and the client gives up after 300, so the request has reached
  // the peer when the time runs out.
  HostilePeer slow(ca.issue("slow", {"127.0.0.1"}), [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    okReply({}, res);
  });
  client.setOptions({ca.caFile(), 1000, 300, 16 * 1024});
  const WebReply late = await(client, client.postForm(slow.base() + "/check", {{"code", "AB123"}})).reply;
  EXPECT_TRUE(late.networkError);
  EXPECT_TRUE(late.sentWithoutAnswer);
  // Nothing is expected to listen on port 1, so the connection is refused before a request can be
  // sent. Both cases are network errors; sentWithoutAnswer alone tells whether the peer may have
  // acted on the request.
  const WebReply refused = await(client, client.postForm("https://127.0.0.1:1/check", {{"code", "AB123"}})).reply;
  EXPECT_TRUE(refused.networkError);
  EXPECT_FALSE(refused.sentWithoutAnswer);
}

// Between syncs nothing holds curl, so its libraries are closed; a client still waiting keeps them open.
TEST_F(WebClientTest, CurlClosesWhenNoRequestIsInFlightAndOpensAgainForTheNext) {
  // Whether curl is open is shared by the whole process, and a time-out in an earlier test can
  // leave it open.
  if (engine::CurlLibrary::isOpen()) GTEST_SKIP() << "an earlier test in this process kept curl open";
  testtls::LoopbackGiftService service(ca);
  ASSERT_GT(service.port, 0);
  // Nine redemptions, so the code is still paid in the second round.
  service.book.add({"AB123", 40, std::nullopt, 9, 0, false});
  HostilePeer slow(ca.issue("slow", {"127.0.0.1"}), [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    okReply({}, res);
  });
  // The second round shows that curl opens again after the first has closed it.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    WebClient waiting;
    waiting.setOptions(client.options());
    auto late = waiting.postForm(slow.base() + "/check", {{"code", "AB123"}});
    const auto quick = client.postForm(service.base() + "/check", {{"code", "AB123"}});
    // Only client is polled here, so the request of waiting stays in flight however long this
    // takes.
    EXPECT_EQ(await(client, quick).reply.status, 200);
    EXPECT_TRUE(engine::CurlLibrary::isOpen()) << "the other client still has a request in flight";
    EXPECT_EQ(await(waiting, late).reply.status, 200);
    // Both clients still exist at this point: it is requests in flight that keep curl open, not
    // clients.
    EXPECT_FALSE(engine::CurlLibrary::isOpen());
  }
}

TEST_F(WebClientTest, AnAddressThatIsNotHttpsIsRefusedWithoutAConnection) {
  for (const char* url : {"http://127.0.0.1:1/check", "ftp://127.0.0.1/check", "file:///etc/passwd", ""}) {
    auto pending = client.postForm(url, {{"code", "AB123"}});
    // Ready without a single poll, so the refusal is made inside postForm() itself.
    ASSERT_TRUE(pending.ready()) << url;
    EXPECT_TRUE(pending.value().networkError);
    EXPECT_EQ(client.inFlight(), 0u);
  }
  EXPECT_FALSE(engine::CurlLibrary::isOpen()) << "nothing was sent, so curl was never needed";
}

}  // namespace
