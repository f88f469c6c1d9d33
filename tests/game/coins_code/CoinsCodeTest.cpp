// Gift codes against the real gift-code service (and scripted peers) on 127.0.0.1, with a CA made here
// that only this world's web client trusts.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/render/Utf8.h"
#include "engine/ui/InputField.h"
#include "game/CoinsCode.h"
#include "game/Script_main/BuildSettings.h"
#include "game/Script_main/StoredKeys.h"
#include "tests/game/GameFixture.h"
#include "tests/game/coins_code/GiftService.h"
#include "tests/tls/TestTls.h"

namespace {

using Codes = std::vector<std::string>;

// Builds the gift-code panel by hand inside a started game: the panel with its input field and two
// notices, and the loading cover beside it. Tests type into the field as a player would, let
// frames run until the check has ended, then look at the wallet, the stored codes and which
// objects are active. Pointing serviceAddress at a scripted peer replaces the real service for one
// test.
class CoinsCodeTest : public StartedGameFixture {
 protected:
  void SetUp() override {
    // The base fixture has to start the game first, since the objects below are created in its
    // world.
    StartedGameFixture::SetUp();
    ASSERT_GT(service.port, 0);
    engine::GameObject& root = world.createObject("gift_test");
    auto& panel = world.createObject("coins_code_panel", &root);
    auto& err = world.createObject("err", &panel);
    auto& noConnection = world.createObject("err_connection", &panel);
    auto& loading = world.createObject("panel_loading", &root);
    // The notices and the cover start hidden, so one seen later was shown by a check.
    err.setActive(false);
    noConnection.setActive(false);
    loading.setActive(false);
    auto& field = world.createObject("inputField", &panel).addComponent<engine::InputField>();
    code = &root.addComponent<CoinsCode>();
    // The references and the service are all set before the frame at the end of SetUp, so the
    // component's first frame already finds them.
    code->coins_code_panel = engine::Ref<engine::GameObject>(&panel);
    code->err = engine::Ref<engine::GameObject>(&err);
    code->err_connection = engine::Ref<engine::GameObject>(&noConnection);
    code->panel_loading = engine::Ref<engine::GameObject>(&loading);
    code->inputField = engine::Ref<engine::InputField>(&field);
    gift.attach(world, *code);
    world.advanceFrames(1);
  }

  engine::InputField& field() { return *code->inputField; }
  // Inserts one whole character at a time: next() moves i past all the bytes of a character, so an
  // Arabic letter arrives in one piece and the field passes through every length on the way.
  void type(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
      std::size_t start = i;
      engine::utf8::next(text, i);
      field().insert(text.substr(start, i - start));
    }
  }
  void settle() { GiftService::settle(world, *code); }
  Codes storedCodes() {
    Codes codes;
    // Codes are numbered from 0, so a stored count of 2 means the keys for 0 and 1.
    for (int n = 0; n < stored::countcodes.read(store()); ++n) codes.push_back(store().getString(stored::codeKey(n)));
    return codes;
  }
  bool errShown() { return code->err->activeSelf(); }
  bool panelShown() { return code->coins_code_panel->activeSelf(); }
  bool loadingShown() { return code->panel_loading->activeSelf(); }

  GiftService gift;
  // These three refer into `gift`, which is therefore declared before them.
  testtls::TempFolder& folder = gift.folder;
  testtls::TestCa& ca = gift.ca;
  testtls::LoopbackGiftService& service = gift.service;
  // Set in SetUp and not owned here; the component belongs to its object in the world.
  CoinsCode* code = nullptr;
};

TEST_F(CoinsCodeTest, TheFifthCharacterSendsTheCodeAndEmptiesTheFieldAndAnAcceptedCodePays) {
  service.book.add({"AB123", 50, std::nullopt, 1, 0, false});
  type("AB12");
  EXPECT_EQ(field().text(), "AB12");
  // Four characters send nothing; the check starts on the fifth without a button.
  EXPECT_EQ(code->waiting(), 0);
  type("3");
  EXPECT_EQ(field().text(), "");
  EXPECT_EQ(code->waiting(), 1) << "one check, not another for the emptied field";
  EXPECT_TRUE(loadingShown());
  settle();
  EXPECT_FALSE(loadingShown());
  // The starting 100 plus 50. The wallet and the store are checked apart, since a payment kept
  // only in memory would be lost at a restart.
  EXPECT_EQ(wallet().coins, 150);
  EXPECT_EQ(stored::coins.read(store()), 150);
  EXPECT_EQ(storedCodes(), Codes{"AB123"});
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(errShown());
  EXPECT_EQ(service.log().size(), 1u);
}

TEST_F(CoinsCodeTest, PastingSixCharactersOrFiveArabicLettersCountsInCharacters) {
  service.book.add({"هدية٥", 20, std::nullopt, 1, 0, false});
  // Pasted in one insert, the text goes from no characters to six and is never exactly five long,
  // so nothing is sent and the field is left as it is.
  field().insert("ABCDEF");
  EXPECT_EQ(field().text(), "ABCDEF");
  EXPECT_EQ(code->waiting(), 0);
  // Emptied so that the typed letters count from zero.
  field().setText("");
  // Counted in bytes the length would go 2, 4, 6, 8, 10 and never be five, so the code would never
  // be sent.
  type("هدية٥");  // ten bytes, five characters
  EXPECT_EQ(code->waiting(), 1);
  settle();
  EXPECT_EQ(wallet().coins, 120);
  EXPECT_EQ(storedCodes(), Codes{"هدية٥"});
}

TEST_F(CoinsCodeTest, ACodePaysOnceEvenWhenTheServiceAcceptsItAgainAndAgainAfterAFrontierWin) {
  // The fourth value is 0 for a code the service accepts again and again, and 1 in the tests where
  // it pays only once.
  service.book.add({"MANY1", 30, std::nullopt, 0, 0, false});
  type("MANY1");
  settle();
  EXPECT_EQ(wallet().coins, 130);
  // An accepted code closed the panel, so it is opened again before typing.
  code->coins_code_panel->setActive(true);
  type("MANY1");
  settle();
  // The service said yes, but the code is already among the stored ones, so the game itself
  // refuses the second payment and shows the notice.
  EXPECT_EQ(wallet().coins, 130);
  EXPECT_TRUE(errShown());
  EXPECT_EQ(storedCodes(), Codes{"MANY1"});
  EXPECT_EQ(service.log().size(), 2u) << "the service was asked and accepted";

  frame().now_step = 1;
  frame().won();
  // Winning the frontier step wipes the stored codes, and with them the game's memory that MANY1
  // was paid.
  EXPECT_TRUE(storedCodes().empty());
  // The win may pay coins of its own, so the balance is read afresh before the code is tried
  // again.
  const int afterWin = wallet().coins;
  type("MANY1");
  // Looked at before settle(): the old notice goes away when the new check begins, not when its
  // reply comes.
  EXPECT_FALSE(errShown()) << "the next check hides the notice";
  settle();
  EXPECT_EQ(wallet().coins, afterWin + 30);
  EXPECT_EQ(storedCodes(), Codes{"MANY1"});
}

TEST_F(CoinsCodeTest, TheServiceRefusingAOneTimeCodeShowsTheNotice) {
  service.book.add({"ONCE1", 30, std::nullopt, 1, 0, false});
  type("ONCE1");
  settle();
  frame().now_step = 1;
  frame().won();  // the game forgets the code; the service does not
  const int coins = wallet().coins;
  // Typed anew this is a new redemption, which the service refuses. Asking again with the same
  // request id, as after a lost reply, would be given the first answer instead.
  type("ONCE1");
  settle();
  EXPECT_EQ(wallet().coins, coins);
  EXPECT_TRUE(errShown());
  EXPECT_TRUE(storedCodes().empty());
}

TEST_F(CoinsCodeTest, TwoCodesTypedInQuickSuccessionEachEndOnTheirOwnReply) {
  service.book.add({"FIRST", 10, std::nullopt, 1, 0, false});
  service.book.add({"SECND", 20, std::nullopt, 1, 0, false});
  type("FIRST");
  type("SECND");
  // The second code is sent while the first is still unanswered, so both checks are open at once.
  EXPECT_EQ(code->waiting(), 2);
  settle();
  EXPECT_EQ(wallet().coins, 130);
  auto codes = storedCodes();
  // The two replies may come in either order, and codes are stored as they come, so the list is
  // sorted before it is compared.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (Codes{"FIRST", "SECND"}));
  EXPECT_FALSE(loadingShown());
}

TEST_F(CoinsCodeTest, AReplyNamingAnotherCodeStoresAndChecksTheReturnedOne) {
  // The certificate comes from the CA the client trusts, so the connection succeeds and only the
  // content of the reply is tested.
  testtls::ScriptedPeer peer(ca.issue("peer", {"127.0.0.1"}), [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"code":"OTHER","coins":"25"})", "application/json");
  });
  code->serviceAddress = peer.base();
  type("TYPED");
  settle();
  EXPECT_EQ(wallet().coins, 125);
  // TYPED is not stored. The code in the reply is the one remembered, which is why a reply naming
  // OTHER again pays nothing.
  EXPECT_EQ(storedCodes(), Codes{"OTHER"});
  code->coins_code_panel->setActive(true);
  type("FRESH");  // never typed before, but the reply names OTHER again
  settle();
  EXPECT_EQ(wallet().coins, 125);
  EXPECT_TRUE(errShown());
}

TEST_F(CoinsCodeTest, ReservedCharactersReachTheServiceAsTyped) {
  testtls::ScriptedPeer peer(ca.issue("peer", {"127.0.0.1"}), [](const httplib::Request&, httplib::Response& res) {
    // Refusing every code keeps the wallet and the stored codes out of it; only what arrived at
    // the peer matters.
    res.status = 404;
  });
  code->serviceAddress = peer.base();
  // Each is five characters long, so typing it sends it. Unescaped, "a&b=c" would arrive as "a",
  // and the plus signs and %20 would be decoded into spaces.
  for (const std::string typed : {"a&b=c", "+%20+", "x'--;", "ك+م%ز"}) {
    type(typed);
    settle();
    // The peer's handler writes lastCode on a server thread, so it is read under the peer's lock.
    std::lock_guard lock(peer.mutex);
    EXPECT_EQ(peer.lastCode, typed);
  }
}

TEST_F(CoinsCodeTest, NoBadPeerOrReplyPaysACoinOrStoresACode) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool notice;  // a refusal; a 200 reply that makes no sense ends silently
  };
  // The amount has to be a string of digits that fits a 32-bit int: 99999999999 is past
  // 2147483647, and a sign, a space or a fraction is refused as well. The last body opens 6000
  // arrays, which a parser recursing without a limit could overflow the stack on.
  const std::vector<Case> cases = {
      {"status 500", 500, R"({"code":"BAD01","coins":"50"})", true},
      {"a redirect", 302, "", true},
      {"a body that is not JSON", 200, "<html>coins</html>", false},
      {"a JSON array", 200, R"(["BAD01","50"])", false},
      {"code missing", 200, R"({"coins":"50"})", false},
      {"coins missing", 200, R"({"code":"BAD01"})", false},
      {"coins a JSON number", 200, R"({"code":"BAD01","coins":50})", false},
      {"code a JSON number", 200, R"({"code":5,"coins":"50"})", false},
      {"coins abc", 200, R"({"code":"BAD01","coins":"abc"})", false},
      {"coins -5", 200, R"({"code":"BAD01","coins":"-5"})", false},
      {"coins past 32 bits", 200, R"({"code":"BAD01","coins":"99999999999"})", false},
      {"coins with a sign", 200, R"({"code":"BAD01","coins":"+5"})", false},
      {"coins with a space", 200, R"({"code":"BAD01","coins":" 5"})", false},
      {"coins a fraction", 200, R"({"code":"BAD01","coins":"5.0"})", false},
      {"coins empty", 200, R"({"code":"BAD01","coins":""})", false},
      {"cut short", 200, R"({"code":"BAD01","coi)", false},
      {"deeply nested", 200, std::string(6000, '[') + std::string(6000, ']'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Capturing c by reference is sound because the peer ends with each pass of the loop, before c
    // moves on.
    testtls::ScriptedPeer peer(ca.issue("peer", {"127.0.0.1"}), [&c](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      // Nothing answers at that address. A client that followed the redirect would report a failed
      // connection, so the refusal notice shows that it did not.
      if (c.status == 302) res.set_header("Location", "http://127.0.0.1:1/check");
      if (!c.body.empty()) res.set_content(c.body, "application/json");
    });
    code->serviceAddress = peer.base();
    code->coins_code_panel->setActive(true);
    // A new capture for each case, so a line logged by an earlier case cannot satisfy the check at
    // the end.
    engine::LogCapture log;
    type("BAD01");
    settle();
    // Stays at the starting 100 through the whole table, because no case may pay.
    EXPECT_EQ(wallet().coins, 100);
    EXPECT_TRUE(storedCodes().empty());
    EXPECT_EQ(errShown(), c.notice);
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(log.lines().empty()) << "the refusal or the bad reply is logged";
  }
}

// No reply at all is no refusal: the player is told the connection failed and keeps the typed code.
TEST_F(CoinsCodeTest, UnreachableOrUntrustedServicesSayTheConnectionFailedAndKeepTheCode) {
  // A second CA that the world's client was never told about.
  testtls::TestCa stranger(folder.path, "stranger");
  testtls::ScriptedPeer untrusted(stranger.issue("untrusted", {"127.0.0.1"}),
                                  [](const httplib::Request&, httplib::Response& res) {
                                    // A perfectly good reply worth 50 coins: if the certificate
                                    // were accepted, the wallet would show it.
                                    res.set_content(R"({"code":"BAD01","coins":"50"})", "application/json");
                                  });
  // Three ways to get no answer: a certificate from the wrong CA, a port where nobody listens, and
  // plain http to the port where the service speaks TLS.
  for (const std::string& base : {untrusted.base(), std::string("https://127.0.0.1:1"),
                                 "http://127.0.0.1:" + std::to_string(service.port)}) {
    SCOPED_TRACE(base);
    code->serviceAddress = base;
    type("BAD01");
    settle();
    EXPECT_EQ(wallet().coins, 100);
    EXPECT_FALSE(errShown()) << "not the refusal's notice";
    EXPECT_TRUE(code->err_connection->activeSelf());
    EXPECT_EQ(code->inputField->text(), "BAD01");
    EXPECT_TRUE(storedCodes().empty());
    // The kept code has to go before the next address is tried, or typing would start from five
    // characters and not from none.
    code->inputField->setText("");
  }
  // The connection ends in the TLS handshake, before a request is sent, so the typed code never
  // reaches the untrusted peer.
  EXPECT_EQ(untrusted.requests.load(), 0);
}

// The service counts the code but its reply comes after the client gave up: the check asks again with
// the same request id, is given the first answer and is paid once; under the cover after one lost reply,
// behind the refusal notice after more.
TEST_F(CoinsCodeTest, ARedemptionWhoseReplyWasLostIsAskedAgainWithItsRequestIdAndPaidOnce) {
  struct Case {
    const char* code;
    int lostReplies;
    bool noticeWhileAskingAgain;
  };
  for (const Case& c : {Case{"LOST1", 1, false}, Case{"LOST2", 2, true}}) {
    SCOPED_TRACE(c.code);
    service.book.add({c.code, 40, std::nullopt, 1, 0, false});
    // The mutex and the list are declared before the peer, so they outlive its handlers, which use
    // both.
    std::mutex mutex;
    std::vector<std::string> ids;
    testtls::ScriptedPeer peer(ca.issue("slow", {"127.0.0.1"}), [&](const httplib::Request& req, httplib::Response& res) {
      // The real book counts first, then the reply is late.
      const RedeemAnswer answer = service.book.redeem(req.get_param_value("code"), req.get_param_value("request_id"), 1);
      bool late = false;
      {
        std::lock_guard lock(mutex);
        ids.push_back(req.get_param_value("request_id"));
        // With lostReplies at 2, the first and second requests are answered late and the third in
        // time.
        late = static_cast<int>(ids.size()) <= c.lostReplies;
      }
      // Sleeps 700 ms, past the client's limit of 400, and does so after the lock is released, so
      // a repeated request can record its id meanwhile.
      if (late) std::this_thread::sleep_for(std::chrono::milliseconds(700));
      // Were a repeat taken for a new redemption, this one-time code would be refused here and the
      // player would never be paid.
      if (answer.outcome != RedeemAnswer::Outcome::Paid) {
        res.status = 404;
        return;
      }
      res.set_content(R"({"code":")" + std::string(c.code) + R"(","coins":"40"})", "application/json");
    });
    engine::webClient(world).setOptions({ca.caFile(), 1000, 400, 16 * 1024});
    code->serviceAddress = peer.base();
    code->coins_code_panel->setActive(true);
    const int before = wallet().coins;
    type(c.code);
    bool noticeSeen = false;
    // Steps the frames itself, because settle() would hide what the player sees between attempts.
    // The twenty-second limit ends the loop if a check never finishes.
    for (auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         (code->waiting() > 0 || code->retrying() > 0) && std::chrono::steady_clock::now() < giveUp;) {
      world.advanceFrames(1);
      if (code->retrying() > 0) {
        noticeSeen = noticeSeen || code->err_connection->activeSelf();
        EXPECT_FALSE(errShown()) << "no refusal while asking again";
        EXPECT_FALSE(loadingShown());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    world.advanceFrames(2);
    EXPECT_EQ(wallet().coins, before + 40);
    EXPECT_EQ(storedCodes().back(), c.code);
    EXPECT_FALSE(errShown());
    EXPECT_FALSE(code->err_connection->activeSelf()) << "the late answer takes the notice back";
    EXPECT_EQ(noticeSeen, c.noticeWhileAskingAgain);
    std::lock_guard lock(mutex);
    // One request for each lost reply and one that is answered: two for LOST1, three for LOST2.
    ASSERT_EQ(static_cast<int>(ids.size()), c.lostReplies + 1);
    EXPECT_EQ(ids.front().size(), 32u);
    for (const auto& id : ids) EXPECT_EQ(id, ids.front()) << "every attempt carries the same request id";
    for (const GiftCode& g : service.book.list()) {
      if (g.code == c.code) {
        // However many requests came, the book counts a single redemption.
        EXPECT_EQ(g.redemptions, 1);
      }
    }
  }
}

// Replies cut, spliced and flipped at random: reading one never throws, and an amount is always payable.
TEST(CoinsCodeItem, MangledRepliesAreReadSafely) {
  const std::string good = R"({"code":"AB123","coins":"50"})";
  ASSERT_TRUE(CoinsCodeItem::parse(good));
  EXPECT_EQ(CoinsCodeItem::parse(good)->amount(), 50);
  // 2147483647 is the largest 32-bit int. One more must give no amount at all, since wrapping
  // round would make it negative. Zero is a valid amount.
  EXPECT_EQ((CoinsCodeItem{"X", "2147483647"}.amount()), 2147483647);
  EXPECT_EQ((CoinsCodeItem{"X", "2147483648"}.amount()), std::nullopt);
  EXPECT_EQ((CoinsCodeItem{"X", "0"}.amount()), 0);
  // The fixed seed gives the same mangled replies on every run, so a failure can be repeated.
  std::mt19937 random(18);
  const std::string alphabet = "{}[]\":,-+0123456789eE.\\u nulltrue";
  for (int round = 0; round < 5000; ++round) {
    std::string body = good;
    const int edits = 1 + static_cast<int>(random() % 4);
    // Erasing can empty the body before the edits are used up, and the remainder by its size would
    // then divide by zero.
    for (int e = 0; e < edits && !body.empty(); ++e) {
      const std::size_t at = random() % body.size();
      switch (random() % 3) {
        // erase() stops at the end of the string, so a count reaching past it is harmless as long
        // as `at` lies inside.
        case 0: body.erase(at, 1 + random() % 3); break;
        case 1: body.insert(at, 1, alphabet[random() % alphabet.size()]); break;
        // Takes any byte value, so bodies that are not valid UTF-8 are tried too.
        default: body[at] = static_cast<char>(random() % 256); break;
      }
    }
    std::optional<CoinsCodeItem> item;
    ASSERT_NO_THROW(item = CoinsCodeItem::parse(body)) << body;
    // Some edits leave a readable reply, and reading one is allowed. What must hold is that an
    // amount, where there is one, is not negative.
    if (item) {
      const auto amount = item->amount();
      if (amount) {
        EXPECT_GE(*amount, 0) << body;
      }
    }
  }
}

}  // namespace
