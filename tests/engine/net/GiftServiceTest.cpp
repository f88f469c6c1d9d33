// The gift-code service's own guards, against the real service on 127.0.0.1: the code is read from the
// form body alone, a body is refused from its declared length before it is read, a request must be
// whole by its deadline however it trickles, the caps on connections per address and on handshakes turn
// the surplus away, a request id is answered as it was at first, and a limit holds exactly under many
// clients at once.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "server/ProxyHeader.h"
#include "tests/tls/TestTls.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The declared length is the body's real size, so a test that needs a false, missing or doubled
// length writes its own headers instead. Connection: close lets a raw client read until the
// service hangs up and so hold the whole reply.
std::string formRequest(const std::string& body, const std::string& path = "/check",
                        const std::string& type = "application/x-www-form-urlencoded") {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The prefix "HTTP/1.1 " is 9 characters long, so the number is read from the first digit of the
// status: "HTTP/1.1 413 ..." gives 413. An empty reply, as from a connection closed unanswered,
// gives 0, which matches no expected status.
int statusOf(const std::string& reply) {
  return reply.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(reply.c_str() + 9) : 0;
}

class GiftServiceTest : public ::testing::Test {
 protected:
  // Each test calls this before anything else: service is null until then, and exchange(),
  // client() and redemptions() all go through it. Limits are set beforehand because they are
  // handed over at construction.
  void start(ServiceLimits limits = {}, const std::string& database = ":memory:") {
    service = std::make_unique<testtls::LoopbackGiftService>(ca, limits, database);
    ASSERT_GT(service->port, 0);
  }
  // One request on a connection of its own from `from`, and whatever came back before the close.
  std::string exchange(const std::string& request, const std::string& from = "127.0.0.1") {
    testtls::RawTlsClient client(ca.caFile(), service->port, from);
    // A failed handshake, a failed send and a close without an answer all come back as an empty
    // string, which is what the tests of turned-away connections compare with.
    if (!client.handshake(2s) || !client.send(request)) return {};
    return client.readUntilClosed(3s);
  }
  httplib::Result post(httplib::SSLClient& client, const std::string& body,
                       const std::string& path = "/check") {
    return client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
  }
  std::unique_ptr<httplib::SSLClient> client() {
    auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", service->port);
    c->set_ca_cert_path(ca.caFile().c_str());
    c->enable_server_certificate_verification(true);
    // Successive posts of one client can share a connection, unlike exchange(), which opens one
    // for each request.
    c->set_keep_alive(true);
    c->set_read_timeout(5, 0);
    return c;
  }
  // Reads the count from the book itself, not from what a reply claims. A code that isn't in the
  // book gives -1, so it can't pass for one with 0 redemptions.
  int redemptions(const std::string& code) {
    for (const GiftCode& c : service->book.list())
      if (c.code == code) return c.redemptions;
    return -1;
  }

  // The order of these members matters: ca is built from folder.path, and service, declared last,
  // is destroyed first, while the folder that may hold its database still exists.
  testtls::TempFolder folder;
  testtls::TestCa ca{folder.path, "service-test"};
  std::unique_ptr<testtls::LoopbackGiftService> service;
};

TEST_F(GiftServiceTest, TheCodeIsReadFromTheFormBodyAlone) {
  start();
  // A limit of 0 means no limit, so a count that stays at 0 below comes from the request being
  // refused and not from a used-up code.
  for (const char* code : {"QUERY", "BODY1", "BODY2"})
    service->book.add({code, 10, std::nullopt, 0, 0, false});
  struct Case {
    const char* name;
    std::string request;
    int status;
  };
  const std::vector<Case> cases = {
      {"a code in the query only", formRequest("", "/check?code=QUERY"), 400},
      {"a code in the query beside the form's", formRequest("code=BODY1", "/check?code=QUERY"), 200},
      {"a body that is not a form", formRequest("code=BODY2", "/check", "application/json"), 415},
      {"the field twice", formRequest("code=BODY2&code=QUERY"), 400},
      {"a request id of the wrong shape", formRequest("code=BODY2&request_id=a%20b"), 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string reply = exchange(c.request);
    EXPECT_EQ(statusOf(reply), c.status) << reply;
    if (c.status == 200) {
      EXPECT_NE(reply.find(R"({"code":"BODY1","coins":"10"})"), std::string::npos) << reply;
    }
  }
  // QUERY was named in three of the requests and BODY2 in three others or the same, yet neither
  // was counted: a refused request must leave the book as it was.
  EXPECT_EQ(redemptions("QUERY"), 0);
  EXPECT_EQ(redemptions("BODY1"), 1);
  EXPECT_EQ(redemptions("BODY2"), 0);
}

TEST_F(GiftServiceTest, ABodyIsRefusedFromItsDeclaredLengthBeforeAByteOfItIsRead) {
  start();
  service->book.add({"FITS0", 10, std::nullopt, 0, 0, false});
  // Ends without the blank line that closes the headers, so each case can add its own length
  // header and then close them.
  const std::string head =
      "POST /check HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n";
  struct Case {
    const char* name;
    std::string request;  // headers only: the body is never sent
    int status;
  };
  const std::vector<Case> cases = {
      {"a gigabyte declared", head + "Content-Length: 1073741824\r\n\r\n", 413},
      {"one byte over the cap", head + "Content-Length: 4097\r\n\r\n", 413},
      {"a chunked body", head + "Transfer-Encoding: chunked\r\n\r\n", 411},
      {"no length", head + "\r\n", 411},
      {"a length that is not a number", head + "Content-Length: 12abc\r\n\r\n", 400},
      {"two lengths", head + "Content-Length: 10\r\nContent-Length: 4000\r\n\r\n", 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto began = Clock::now();
    const std::string reply = exchange(c.request);
    EXPECT_EQ(statusOf(reply), c.status) << reply;
    EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
    // The bound lies under the 3 s that exchange() is ready to wait, so a service that held the
    // connection open for the missing body would fail here.
    EXPECT_LT(Clock::now() - began, 2s) << "answered and closed at once, not after the body or a time-out";
  }
  // A form up to the cap is read and answered.
  std::string fits = "code=FITS0&pad=";
  // The start of the form is 15 characters, so 4081 are added to make exactly 4096, one byte less
  // than the refused 4097 above.
  fits += std::string(4096 - fits.size(), 'x');
  EXPECT_EQ(statusOf(exchange(formRequest(fits))), 200);
}

TEST_F(GiftServiceTest, ARequestMustBeWholeByItsDeadlineHoweverSlowlyItTrickles) {
  ServiceLimits limits;
  limits.request = 800ms;
  start(limits);
  const std::string headers =
      "POST /check HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
      "application/x-www-form-urlencoded\r\nContent-Length: 1000\r\n\r\n";
  struct Case {
    const char* name;
    std::string sentAtOnce;
    std::string dripped;
  };
  // At 100 ms a byte both drips far outlast the 800 ms deadline: the headers need about 11 s and
  // the body 100 s. The two cases check that the deadline covers both parts of a request.
  const std::vector<Case> cases = {{"headers a byte at a time", "", headers},
                                   {"a body a byte at a time", headers, std::string(1000, 'x')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testtls::RawTlsClient slow(ca.caFile(), service->port);
    ASSERT_TRUE(slow.handshake(2s));
    ASSERT_TRUE(c.sentAtOnce.empty() || slow.send(c.sentAtOnce));
    const auto began = Clock::now();
    std::size_t sent = 0;
    // A byte every 100 ms: a time-out that starts again with every byte would never end this.
    while (sent < c.dripped.size() && !slow.closedByService() && Clock::now() - began < 4s) {
      // A send that fails also ends the drip, since the service may close between the check in the
      // loop's condition and this write. The 4 s in that condition ends the loop if the service
      // never cuts.
      if (!slow.send(c.dripped.substr(sent++, 1))) break;
      std::this_thread::sleep_for(100ms);
    }
    const auto cut = Clock::now() - began;
    // Below the 800 ms limit because the clock here starts after the handshake and any headers
    // sent at once, so part of the service's time may already be gone.
    EXPECT_GE(cut, 600ms);
    EXPECT_LT(cut, 2s) << "the service cut the request at its deadline";
  }
}

TEST_F(GiftServiceTest, ConnectionsPastTheCapOfTheirAddressOrOfHandshakesAreTurnedAway) {
  ServiceLimits limits;
  limits.gate.perAddress = 3;
  limits.gate.handshakes = 5;
  limits.handshake = 1500ms;
  start(limits);
  service->book.add({"OPEN0", 10, std::nullopt, 0, 0, false});
  // Three silent connections from one address hold its share, and three handshake places.
  std::vector<std::unique_ptr<testtls::RawTlsClient>> silent;
  for (int i = 0; i < 3; ++i)
    silent.push_back(std::make_unique<testtls::RawTlsClient>(ca.caFile(), service->port, "127.0.0.2"));
  // Gives the service time to take in the three connections before the fourth arrives; otherwise
  // the fourth might not be the one over the cap.
  std::this_thread::sleep_for(100ms);
  testtls::RawTlsClient fourth(ca.caFile(), service->port, "127.0.0.2");
  const auto began = Clock::now();
  EXPECT_EQ(fourth.readUntilClosed(1s), "");
  // Well under the 1500 ms handshake deadline, so this close is the cap's doing and not the
  // deadline's.
  EXPECT_LT(Clock::now() - began, 900ms) << "closed at once";
  // Three of the five handshake places are taken, so this one gets the fourth and gives it back
  // when its handshake is done.
  EXPECT_EQ(statusOf(exchange(formRequest("code=OPEN0"), "127.0.0.3")), 200) << "another address is served";

  // Two more silent handshakes elsewhere fill the handshake places: the next connection is turned away.
  silent.push_back(std::make_unique<testtls::RawTlsClient>(ca.caFile(), service->port, "127.0.0.4"));
  silent.push_back(std::make_unique<testtls::RawTlsClient>(ca.caFile(), service->port, "127.0.0.5"));
  std::this_thread::sleep_for(100ms);
  // This address has no other connection, so its own cap of 3 can't be the reason: the five silent
  // handshakes are.
  EXPECT_EQ(exchange(formRequest("code=OPEN0"), "127.0.0.6"), "");
  // The silent ones are cut at the handshake deadline, and the address is served again.
  for (auto& s : silent) EXPECT_EQ(s->readUntilClosed(3s), "");
  EXPECT_EQ(statusOf(exchange(formRequest("code=OPEN0"), "127.0.0.2")), 200);
}

TEST_F(GiftServiceTest, ARequestIdGetsItsFirstAnswerAgainAndIsCountedOnce) {
  start();
  // With a limit of 1, a retry counted as a new redemption would get 404 instead of the first
  // answer.
  service->book.add({"ONCE1", 50, std::nullopt, 1, 0, false});
  auto c = client();
  const std::string first = "code=ONCE1&request_id=aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  auto paid = post(*c, first);
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->status, 200);
  for (int retry = 0; retry < 3; ++retry) {
    auto again = post(*c, first);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(again->body, paid->body);
  }
  EXPECT_EQ(redemptions("ONCE1"), 1);
  EXPECT_EQ(post(*c, "code=ONCE1&request_id=bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb")->status, 404)
      << "a new request";
  // The answer is 409 and not the 404 of an unknown code, although OTHER isn't in the book: the id
  // already belongs to ONCE1.
  EXPECT_EQ(post(*c, "code=OTHER&request_id=aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa")->status, 409)
      << "an id names one code";
  // A refusal is an answer too: the code added later does not change it.
  EXPECT_EQ(post(*c, "code=LATER&request_id=cccccccccccccccccccccccccccccccc")->status, 404);
  service->book.add({"LATER", 5, std::nullopt, 1, 0, false});
  EXPECT_EQ(post(*c, "code=LATER&request_id=cccccccccccccccccccccccccccccccc")->status, 404);
  EXPECT_EQ(redemptions("LATER"), 0);
}

TEST_F(GiftServiceTest, ALimitHoldsExactlyWhenManyClientsRedeemAtOnce) {
  // On a file, so that the redemptions are durable and those arriving together share commits.
  start({}, (folder.path / "codes.db").string());
  service->book.add({"CROWD", 10, std::nullopt, 37, 0, false});
  // 32 clients with 8 requests each make 256, of which 37 are to be paid and 219 refused.
  constexpr int kClients = 32, kEach = 8;
  std::atomic<int> paid = 0, refused = 0, other = 0;
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    // The index is copied because the loop changes it while the threads run. The counters are
    // shared by reference, which holds because all threads are joined before the test ends.
    clients.emplace_back([&, i] {
      auto c = client();
      for (int n = 0; n < kEach; ++n) {
        char id[33];
        // Two numbers of 16 digits fill the 32 characters and leave one for the terminator. Each
        // pair of client and request gives a different id, so no request is answered as a repeat
        // of another.
        std::snprintf(id, sizeof id, "%016d%016d", i, n);
        auto res = post(*c, std::string("code=CROWD&request_id=") + id);
        // A request that got no response counts as status 0 and lands in other, so a dropped
        // connection fails the test.
        int status = res ? res->status : 0;
        (status == 200 ? paid : status == 404 ? refused : other)++;
      }
    });
  }
  for (auto& t : clients) t.join();
  EXPECT_EQ(paid.load(), 37);
  EXPECT_EQ(refused.load(), kClients * kEach - 37);
  EXPECT_EQ(other.load(), 0);
  EXPECT_EQ(redemptions("CROWD"), 37);
}

}  // namespace

namespace {

TEST(ProxyHeaderTest, OnlyAWellFormedLineNamesTheClient) {
  // The address of the connection itself, expected back when the line says UNKNOWN. A malformed
  // line must yield nothing rather than fall back to it.
  const ProxySource peer{"10.0.0.1", 4000};
  struct Case {
    const char* line;
    std::optional<std::string> client;
  };
  // The refused PROXY lines each break one rule: an IPv6 address under TCP4, a missing port, a
  // port above 65535, a port with a letter, a surplus word, a protocol other than TCP.
  const Case cases[] = {
      {"PROXY TCP4 192.0.2.7 10.0.0.2 51234 8443", "192.0.2.7"},
      {"PROXY TCP6 2001:db8::7 2001:db8::1 51234 8443", "2001:db8::7"},
      {"PROXY UNKNOWN", "10.0.0.1"},
      {"PROXY TCP4 2001:db8::7 10.0.0.2 51234 8443", std::nullopt},
      {"PROXY TCP4 192.0.2.7 10.0.0.2 51234", std::nullopt},
      {"PROXY TCP4 192.0.2.7 10.0.0.2 70000 8443", std::nullopt},
      {"PROXY TCP4 192.0.2.7 10.0.0.2 5x 8443", std::nullopt},
      {"PROXY TCP4 192.0.2.7 10.0.0.2 51234 8443 more", std::nullopt},
      {"PROXY UDP4 192.0.2.7 10.0.0.2 51234 8443", std::nullopt},
      {"GET / HTTP/1.1", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto source = parseProxyLine(c.line, peer);
    EXPECT_EQ(source ? std::optional<std::string>(source->address) : std::nullopt, c.client) << c.line;
  }
}

}  // namespace
