// Players' progress on the real service on 127.0.0.1 over TLS, stored in SQLite: the merge rules, a
// change counted once, transfer codes and their bounds, revoked accounts, and every refusal with its code.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "tests/engine/net/SyncScenarios.h"
#include "tests/tls/TestTls.h"

namespace {

using testtls::Reply;
using testtls::SyncLink;
using testtls::TestDevice;

// The fixture gives a test its own folder, certificate authority and, once start() has run, its
// own service and database file, so the accounts and coins of one test do not show in another.
class SyncServiceTest : public ::testing::Test {
 protected:
  // Has to run before anything else in a test, since service and link are null until then. It is a
  // separate call so that a test can pass its own limits, as the per-address test does.
  void start(SyncLimits limits = {}) {
    service = std::make_unique<testtls::LoopbackGiftService>(ca, ServiceLimits{},
                                                             (folder.path / "service.db").string(), limits);
    ASSERT_GT(service->port, 0);
    // Built after the service, because it needs the port that the running service reports.
    link = std::make_unique<SyncLink>(ca.caFile(), service->port);
  }

  // The order of these members matters: ca is built from folder.path, and destruction runs
  // backwards, so link and service are gone before the certificates and the folder they use.
  testtls::TempFolder folder;
  testtls::TestCa ca{folder.path, "sync-test"};
  std::unique_ptr<testtls::LoopbackGiftService> service;
  std::unique_ptr<SyncLink> link;
};

TEST_F(SyncServiceTest, TwoDevicesPlayingOfflineReachTheSameStateInEitherOrder) {
  start();
  syncscenarios::twoDevicesOfflineReachTheSameState(*link);
}

TEST_F(SyncServiceTest, AChangeSentTwiceCountsOnce) {
  start();
  syncscenarios::aChangeSentTwiceCountsOnce(*link);
}

TEST_F(SyncServiceTest, FiveWrongTriesKillATransferCode) {
  start();
  syncscenarios::fiveWrongTriesKillTheCode(*link);
}

TEST_F(SyncServiceTest, ARevokedAccountIsRefused) {
  start();
  // The scenario is given just the link, so revoking, which goes straight to the service's book
  // and not over HTTP, is handed to it as a callback.
  syncscenarios::aRevokedAccountIsRefused(
      *link, [&](const std::string& id) { ASSERT_TRUE(service->book.revoke(id)); });
}

TEST_F(SyncServiceTest, ATransferCodeIsEightLettersWithoutLookAlikesTypedInAnyCase) {
  start();
  // Only a signs up; b gets its account by joining a's with the code.
  TestDevice a("a"), b("b");
  ASSERT_TRUE(a.signUp(*link));
  const Reply r = link->post("/v1/transfer", "", a.bearer());
  ASSERT_EQ(r.status, 200);
  // A day in seconds: 24 * 3600 = 86400.
  EXPECT_EQ(r.body["expires_in"], 86400);
  const std::string code = r.body["code"];
  // npos means that no character falls outside the set. The set leaves out 0, 1, I, L, O and U, so
  // a code read aloud or copied by hand is hard to mistake.
  EXPECT_EQ(code.find_first_not_of("23456789ABCDEFGHJKMNPQRSTVWXYZ"), std::string::npos) << code;
  std::string typed = code;
  // The cast to unsigned char is needed because std::tolower is undefined for a negative char.
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(b.join(*link, typed).status, 200);
  // A second code replaces the first.
  TestDevice c("c"), d("d");
  // Declarators are initialised from left to right, so older is surely issued before newer.
  const std::string older = a.transferCode(*link), newer = a.transferCode(*link);
  EXPECT_EQ(c.join(*link, older).error(), "bad_code");
  EXPECT_EQ(d.join(*link, newer).status, 200);
}

TEST_F(SyncServiceTest, TriesOfCodesAndNewAccountsAreLimitedPerAddress) {
  // The tries below are counted against these two numbers: three new accounts and four joins. The
  // other limits keep their defaults.
  start({.accountsPerHour = 3, .joinsPerHour = 4});
  TestDevice a("a");
  // This is the first of the three accounts allowed.
  ASSERT_TRUE(a.signUp(*link));
  const std::string code = a.transferCode(*link);
  TestDevice guesser("g");
  // Wrong tries count too: these four use up joinsPerHour, and each is still answered as a wrong
  // code. The fifth join is the first one over.
  for (int t = 0; t < 4; ++t) EXPECT_EQ(guesser.join(*link, "22222222").error(), "bad_code");
  // Over the limit even the right code waits: the address is what is bounded.
  EXPECT_EQ(guesser.join(*link, code).status, 429);
  // This is a new request, the sixth join, so it also shows that trying again does not lift the
  // limit.
  EXPECT_EQ(guesser.join(*link, code).error(), "rate_limited");
  // With a's account these two make three, so the next request for an account is refused. The
  // joins above took nothing from this count: the two limits are kept apart.
  for (int n = 0; n < 2; ++n) EXPECT_TRUE(TestDevice("n").signUp(*link));
  EXPECT_EQ(link->post("/v1/accounts").error(), "rate_limited");
  bool logged = false;
  for (const std::string& line : service->log())
    logged |= line.find("too many tries from 127.0.0.1") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(SyncServiceTest, EveryRefusalHasItsCode) {
  start();
  TestDevice a("a");
  ASSERT_TRUE(a.signUp(*link));
  // A body the service accepts. Most cases below change one field of it, so a refusal can come
  // only from that field. 2028 is a leap year, so its 29 February is a real day, unlike the one of
  // 2027 below.
  const nlohmann::json good = {{"frontier", 3},
                               {"flags", {{"review", 0}, {"follow", 1}}},
                               {"daily_won", {"2028-02-29"}},
                               {"changes", nlohmann::json::array()},
                               {"cursor", 0}};
  // Works on a copy, so good stays as it is for the next case.
  auto with = [&](const char* key, nlohmann::json value) {
    nlohmann::json b = good;
    b[key] = std::move(value);
    return b.dump();
  };
  // The ids are c0, c1 and so on, different within a body but the same from one case to the next;
  // the total checked after the loop relies on that. The amount is an int64_t, so the case with a
  // larger number has to be written as raw JSON.
  auto changes = [&](std::size_t count, int64_t amount, const std::string& kind) {
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i)
      list.push_back({{"id", "c" + std::to_string(i)}, {"amount", amount}, {"kind", kind}});
    return with("changes", list);
  };
  struct Case {
    const char* name;
    std::string body;
    int status;
    const char* error;
  };
  // Where a bound is tested from both sides, the two values are neighbours: 500 and 501 changes, a
  // win of 1000 and 1001, a purchase of 100000 and 100001. The accepted bodies come last, after
  // all the refused ones had their chance to store something.
  const Case cases[] = {
      {"not JSON", "{frontier", 400, "bad_json"},
      {"an array", "[]", 400, "bad_json"},
      {"frontier 0", with("frontier", 0), 400, "bad_frontier"},
      {"frontier past the last step", with("frontier", 301), 400, "bad_frontier"},
      {"frontier as text", with("frontier", "3"), 400, "bad_frontier"},
      {"a flag of 2", with("flags", {{"review", 2}}), 400, "bad_field"},
      {"no cursor",
       [&] {
         // with() can only set a field, so leaving one out takes its own copy and an erase.
         nlohmann::json b = good;
         b.erase("cursor");
         return b.dump();
       }(),
       400, "bad_field"},
      {"a negative cursor", with("cursor", -1), 400, "bad_field"},
      {"a day that is not in the calendar", with("daily_won", {"2027-02-29"}), 400, "bad_date"},
      {"a date written otherwise", with("daily_won", {"2027-1-01"}), 400, "bad_date"},
      {"an unknown kind", changes(1, 5, "lottery"), 400, "bad_field"},
      {"an id with a space", with("changes", {{{"id", "a b"}, {"amount", 1}, {"kind", "win"}}}), 400,
       "bad_field"},
      {"an id of 65 characters",
       with("changes", {{{"id", std::string(65, 'x')}, {"amount", 1}, {"kind", "win"}}}), 400, "bad_field"},
      {"a fractional amount", with("changes", {{{"id", "f"}, {"amount", 1.5}, {"kind", "win"}}}), 400,
       "bad_field"},
      {"501 changes", changes(501, 1, "win"), 400, "too_many_changes"},
      {"a win of 1001 coins", changes(1, 1001, "win"), 400, "implausible_change"},
      {"a hint costing 1001", changes(1, -1001, "hint"), 400, "implausible_change"},
      {"a purchase of 100001", changes(1, 100001, "purchase"), 400, "implausible_change"},
      {"an amount past 64 bits",
       R"({"frontier":3,"cursor":0,"changes":[{"id":"x","amount":18446744073709551615,"kind":"win"}]})", 400,
       "implausible_change"},
      {"500 changes at their limits", changes(500, 1000, "win"), 200, ""},
      {"a purchase of 100000", with("changes", {{{"id", "p"}, {"amount", 100000}, {"kind", "purchase"}}}),
       200, ""},
  };
  for (const Case& c : cases) {
    const Reply r = link->post("/v1/sync", c.body, a.bearer());
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.error(), c.error) << c.name;
  }
  // A refused body stored nothing of itself: only the two accepted ones count.
  const Reply r = link->post("/v1/sync", good.dump(), a.bearer());
  // 600000 in all. The refused bodies used ids such as c0 with other amounts, and a change counts
  // once per id: had one of them been stored, the later win of 1000 under that id would be dropped
  // and the total would differ. The body sent here has no changes, so asking adds nothing.
  EXPECT_EQ(r.body["total"], 500 * 1000 + 100000);

  std::string otherSecret = a.bearer();
  // Picks B only when the last character is already A, so the result differs from the real secret
  // whatever that is.
  otherSecret.back() = otherSecret.back() == 'A' ? 'B' : 'A';
  const std::pair<const char*, std::string> bearers[] = {
      {"none", ""},
      {"an account with no secret", a.account()},
      {"another secret", otherSecret},
      {"an unknown account", "0000000000000000000000000" + a.bearer().substr(25)},
  };
  // The status and the error are the same for each of them, so a reply does not tell whether the
  // account or the secret was wrong.
  for (const auto& [name, bearer] : bearers) {
    const Reply refused = link->post("/v1/sync", good.dump(), bearer);
    EXPECT_EQ(refused.status, 401) << name;
    EXPECT_EQ(refused.error(), "unauthorized") << name;
  }
  // Body and bearer are both good here; the content type alone gets it refused.
  EXPECT_EQ(link->post("/v1/sync", good.dump(), a.bearer(), "text/plain").error(), "bad_json");
  // Refused from its declared length, before a byte of it is read (so the test sends none).
  testtls::RawTlsClient raw(ca.caFile(), service->port);
  ASSERT_TRUE(raw.handshake(std::chrono::seconds(2)));
  // 65537 is one more than 64 * 1024. The request is written by hand so that it can declare a
  // length without a body following.
  ASSERT_TRUE(
      raw.send("POST /v1/sync HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
               "application/json\r\nAuthorization: Bearer " +
               a.bearer() + "\r\nContent-Length: 65537\r\n\r\n"));
  // The service has to answer and close by itself; if it waited for the declared body, no reply
  // would come within these three seconds.
  const std::string tooLarge = raw.readUntilClosed(std::chrono::seconds(3));
  // rfind from position 0 can match only at the start, so this checks the status line.
  EXPECT_EQ(tooLarge.rfind("HTTP/1.1 400", 0), 0u) << tooLarge;
  EXPECT_NE(tooLarge.find(R"({"error":"body_too_large"})"), std::string::npos) << tooLarge;
  // Five of these characters are never used in a code. A malformed code gets the same error as an
  // unknown one.
  EXPECT_EQ(link->post("/v1/join", R"({"code":"0OIL1234"})").error(), "bad_code");
}

TEST_F(SyncServiceTest, ANewDeviceGetsALongHistoryInPartsAfterItsCursor) {
  start();
  TestDevice a("long"), b("new");
  ASSERT_TRUE(a.signUp(*link));
  // A request may carry 500 changes at most, so 5200 take eleven: ten full ones and a last one of
  // 200. Each change is worth one coin, which makes the total equal to the number of changes.
  for (int part = 0; part * 500 < 5200; ++part) {
    nlohmann::json changes = nlohmann::json::array();
    for (int i = part * 500; i < std::min(5200, part * 500 + 500); ++i)
      changes.push_back({{"id", "long-" + std::to_string(i)}, {"amount", 1}, {"kind", "win"}});
    const nlohmann::json body = {{"frontier", 1}, {"changes", changes}, {"cursor", 0}};
    ASSERT_EQ(link->post("/v1/sync", body.dump(), a.bearer()).status, 200);
  }
  ASSERT_EQ(b.join(*link, a.transferCode(*link)).status, 200);
  Reply first = b.sync(*link);
  ASSERT_EQ(first.status, 200);
  // One reply holds up to 5000 changes, and more says that others wait. The total is already the
  // whole 5200, not the sum of the part received.
  EXPECT_EQ(first.body["changes"].size(), 5000u);
  EXPECT_EQ(first.body["more"], true);
  EXPECT_EQ(first.body["total"], 5200);
  // The device goes on from the cursor it got with the first part, so 5200 - 5000 = 200 are left.
  // A part sent twice or skipped would show in the sum below.
  const Reply rest = b.sync(*link);
  EXPECT_EQ(rest.body["changes"].size(), 200u);
  EXPECT_EQ(rest.body["more"], false);
  EXPECT_EQ(b.coinsChanged(), 5200);
}

TEST_F(SyncServiceTest, NoSecretOrCodeIsLogged) {
  start();
  TestDevice a("a"), b("b");
  ASSERT_TRUE(a.signUp(*link));
  const std::string code = a.transferCode(*link);
  std::string wrong = code;
  // Changes the last of the eight characters to another one from the code alphabet, so the try
  // looks like a slip in typing and is certain to be wrong.
  wrong[7] = code[7] == '2' ? '3' : '2';
  // Only made so that a failed join passes through the log too. One wrong try does not kill the
  // code, so the right one still works next.
  b.join(*link, wrong);
  ASSERT_EQ(b.join(*link, code).status, 200);
  a.sync(*link);
  // The bearers are cut at 27 so that only their secret part is searched for; a line may name the
  // account. The last four letters of the code are searched for alone, since a line holding just
  // those would not match the whole code.
  const std::vector<std::string> secrets = {a.bearer().substr(27), b.bearer().substr(27), code, wrong,
                                            code.substr(4)};
  const auto log = service->log();
  // With an empty log the loop below would pass without checking anything.
  ASSERT_FALSE(log.empty());
  for (const std::string& line : log)
    for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(SyncServiceTest, OnlyTheBrowserVersionsPageMaySyncFromItsOrigin) {
  start();
  service->server->allowOrigin("https://play.example");
  TestDevice a("page");
  ASSERT_TRUE(a.signUp(*link));
  httplib::SSLClient client("127.0.0.1", service->port);
  client.set_ca_cert_path(ca.caFile().c_str());
  client.enable_server_certificate_verification(true);
  // Each origin is made a std::string, so the comparison below is of text and not of pointers.
  for (const std::string origin : {"https://play.example", "https://elsewhere.example"}) {
    SCOPED_TRACE(origin);
    const bool ours = origin == "https://play.example";
    // The question a browser asks before it posts across origins with an Authorization header.
    // Both origins get 204; what differs is whether the allowing headers are there.
    const auto asked = client.Options("/v1/sync", {{"Origin", origin}, {"Access-Control-Request-Method", "POST"},
                                                   {"Access-Control-Request-Headers", "authorization,content-type"}});
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->status, 204);
    // httplib gives an empty string for a header that is absent, so "" here means that the other
    // origin is granted nothing.
    EXPECT_EQ(asked->get_header_value("Access-Control-Allow-Headers"), ours ? "Authorization, Content-Type" : "");
    // The sync itself succeeds from either origin, since the bearer is good. It is the browser
    // that keeps the reply from a page whose origin the reply does not name.
    const auto synced = client.Post("/v1/sync", {{"Origin", origin}, {"Authorization", "Bearer " + a.bearer()}},
                                    R"({"frontier":2,"cursor":0})", "application/json");
    ASSERT_TRUE(synced);
    EXPECT_EQ(synced->status, 200);
    EXPECT_EQ(synced->get_header_value("Access-Control-Allow-Origin"), ours ? origin : "");
  }
}

TEST(SyncStoreTest, AGiftCodeFileFromBeforeTheAccountsIsMigratedWithItsCodes) {
  testtls::TempFolder folder;
  const std::string path = (folder.path / "old.db").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The older layout is made with plain SQL, with a codes table and nothing for accounts. OLD has
  // 3 of its 10 redemptions used, which leaves room for the two below.
  ASSERT_EQ(
      sqlite3_exec(db,
                   "CREATE TABLE codes (code TEXT PRIMARY KEY, coins INTEGER NOT NULL, expires INTEGER,"
                   " max_redemptions INTEGER NOT NULL DEFAULT 1, redemptions INTEGER NOT NULL DEFAULT 0,"
                   " disabled INTEGER NOT NULL DEFAULT 0);"
                   "INSERT INTO codes VALUES ('OLD', 25, NULL, 10, 3, 0);",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  // The first opening migrates the file and the second finds it already migrated. Each pays OLD
  // once, so the count read is 3 and then 4, and each needs an account name of its own because the
  // first account is still there.
  for (int opening = 0; opening < 2; ++opening) {
    SqliteStore store(path);
    ASSERT_TRUE(store.ok()) << store.error();
    const auto codes = store.list();
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].redemptions, 3 + opening);
    EXPECT_EQ(store.redeem("OLD", "", 0).outcome, RedeemAnswer::Outcome::Paid);
    EXPECT_TRUE(store.createAccount("ACCOUNT" + std::to_string(opening), "hash", 0));
  }
}

}  // namespace

namespace {

// The store takes the time as an argument, so a day passes here without waiting.
TEST(SyncStoreTest, ATransferCodeLivesADayAndCountsOnlyTriesAgainstIt) {
  SqliteStore store(":memory:");
  ASSERT_TRUE(store.ok());
  ASSERT_TRUE(store.createAccount("OWNER", "device-hash", 0));
  const int64_t day = 24 * 3600;
  ASSERT_TRUE(store.addTransfer("OWNER", "ABCD", "right", day, 0));
  // Another account's live code cannot take the name.
  ASSERT_TRUE(store.createAccount("OTHER", "other-hash", 0));
  EXPECT_FALSE(store.addTransfer("OTHER", "ABCD", "theirs", day, 0));
  EXPECT_EQ(store.join("WXYZ", "right", "new", 10).outcome, JoinAnswer::Outcome::Unknown);
  const JoinAnswer wrong = store.join("ABCD", "wrong", "new", 10);
  EXPECT_EQ(wrong.outcome, JoinAnswer::Outcome::WrongCheck);
  // Still 1 after two failed joins: the one with an unknown name was charged to no code.
  EXPECT_EQ(wrong.wrongTries, 1);
  // Past its day the right code is no code at all, and its name is free again.
  EXPECT_EQ(store.join("ABCD", "right", "new", day).outcome, JoinAnswer::Outcome::Unknown);
  // The same request was refused at time 0, when OWNER's code was live. That code ended at day
  // exactly: a join at that very second already finds nothing.
  EXPECT_TRUE(store.addTransfer("OTHER", "ABCD", "theirs", 2 * day, day));
  const JoinAnswer joined = store.join("ABCD", "theirs", "new", day + 1);
  EXPECT_EQ(joined.outcome, JoinAnswer::Outcome::Joined);
  EXPECT_EQ(joined.account, "OTHER");
  // The hash it was created with and the one that joined.
  EXPECT_EQ(store.account("OTHER").deviceHashes.size(), 2u);
}

}  // namespace
