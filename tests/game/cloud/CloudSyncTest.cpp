// The sync routine against the loopback stand-in of the service: accounts, the merge of two devices that
// played apart, offline queueing and retries, a lost reply, a revoked account, the transfer code.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LocalDate.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/Script_main/SyncMessages.h"
#include "game/puzzles/connect_letters/DailyRecord.h"
#include "tests/game/Screenshots.h"
#include "tests/game/cloud/CloudSaveFixture.h"

namespace {

// Runs one device's game world at a time. boot() replaces the world, so sync(), wallet() and
// progress() mean whichever device was booted last, while each device's stores last from boot to
// boot. A test changes the wallet or the stores, syncs, then compares three places: the device's
// balance and frontier, the changes still pending in its ledger, and the account the service
// holds. Booting with kOffline keeps changes on the device until a later boot with the service's
// address sends them. The reply-format test needs neither a world nor a service.
constexpr const char* kOffline = "https://127.0.0.1:1";

// The parse result is dereferenced unchecked, so pass only real dates written as year-month-day.
int dayOf(const char* text) { return engine::LocalDate::parse(text)->dayNumber(); }

class CloudSyncTest : public CloudSaveFixture {
 protected:
  // Device A with an account holding `coins` and frontier `step`; B joined to it with A's code.
  void twoDevices(int coins, int step) {
    // Leaves the world booted as B, so what a caller reads next is the joined device's state.
    boot(a);
    // These writes go past the wallet, which has to load the balance again before it and the sync
    // agree with the store.
    stored::coins.write(progress(), coins);
    stored::step.write(progress(), step);
    wallet().loadBalance();
    syncNow();
    sync().openTransfer();
    settle();
    const std::string code = sync().shownCode();
    // A failed ASSERT here returns from this helper only, and the calling test goes on. It also
    // guards the substr calls below.
    ASSERT_EQ(code.size(), 8u);
    boot(b);
    // B syncs before it joins, so it has made an account of its own by the time the code is typed.
    syncNow();
    // The code is typed with a space after its fourth character, the way the transfer panel shows
    // it.
    sync().input_transfer->setText(code.substr(0, 4) + " " + code.substr(4));
    settle();
    // settle() ends with two more frames, and a sync started in those is not waited for; the
    // second call waits for it.
    settle();
  }
  std::string statusText() { return sync().txt_transfer_status->text(); }

  Device a, b;
};

// The service's 140 is the 100 coins a new game starts with plus an opening change of 40. That
// change must be acknowledged too, or the pending list would not be empty.
TEST_F(CloudSyncTest, TheFirstSyncMakesAnAccountThatHoldsTheProgressMadeBefore) {
  boot(a);
  stored::coins.write(progress(), 140);
  stored::step.write(progress(), 6);
  wallet().loadBalance();
  syncNow();
  ASSERT_EQ(service.accountIds().size(), 1u);
  const std::string id = service.accountIds().front();
  EXPECT_EQ(accountId(), id);
  EXPECT_EQ(service.balance(id), 140);
  EXPECT_EQ(service.account(id).frontier, 6);
  EXPECT_TRUE(coin_ledger::pending(*world).empty());
  // The secret is kept in the settings store, outside the progress a frontier win wipes.
  EXPECT_FALSE(engine::settings(*world).getString("cloud_secret", "").empty());
  EXPECT_FALSE(progress().hasKey("cloud_secret"));
  // Masks out the owner's bits: one read, write or execute bit for the group or for others fails
  // the check.
  const auto perms = std::filesystem::status(a.prefs.settingsPath()).permissions();
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none)
      << "the file holding the secret is for its user alone";
}

TEST_F(CloudSyncTest, AJoinedDeviceShowsTheAccountsFrontierAndBalance) {
  twoDevices(175, 4);
  EXPECT_EQ(statusText(), "تم نقل التقدم إلى هذا الجهاز");
  EXPECT_EQ(frontier(), 4);
  // 175 and not 275: the 100 coins B started with are not carried into the account it joins.
  EXPECT_EQ(balance(), 175);
  EXPECT_EQ(service.accountIds().size(), 2u) << "B's own first account stays, empty";
}

// Both devices play offline, then sync in one order or the other: the same frontier and balance on both
// and on the service, nothing counted twice.
class CloudSyncOrderTest : public CloudSyncTest, public ::testing::WithParamInterface<bool> {};

// Three syncs are needed. The first device sends its changes, the second sends its own and takes
// in the first's, and only another sync shows the first what the second sent.
TEST_P(CloudSyncOrderTest, TwoDevicesThatPlayedApartAgreeAfterSyncingInEitherOrder) {
  twoDevices(150, 3);
  const std::string id = accountId();
  boot(a, kOffline);
  wallet().addCoins(20, CoinKind::win);
  wallet().removeCoins(10);
  DailyRecord(engine::settings(*world)).addDates({dayOf("2027-01-01")});
  boot(b, kOffline);
  wallet().addCoins(75, CoinKind::gift);
  // Only B moves the frontier, from 3 to 5, and sets the flag. With A first, A also syncs last,
  // and its older values must not undo B's.
  stored::step.write(progress(), 5);
  stored::follow.write(progress(), 1);
  DailyRecord(engine::settings(*world)).addDates({dayOf("2027-01-02")});
  Device& first = GetParam() ? a : b;
  Device& second = GetParam() ? b : a;
  for (Device* device : {&first, &second, &first}) {
    boot(*device);
    syncNow();
  }
  // Comes to 235; a win, gift or spend counted twice or lost would change it.
  const int expected = 150 + 20 - 10 + 75;
  EXPECT_EQ(service.balance(id), expected);
  for (Device* device : {&a, &b}) {
    // Booted offline, so the values checked come from the device's own stores and not from a fresh
    // reply.
    boot(*device, kOffline);
    EXPECT_EQ(balance(), expected);
    EXPECT_EQ(frontier(), 5);
    EXPECT_EQ(stored::follow.read(progress()), 1);
    // The daily dates are a union, and the streak follows from them.
    const DailyRecord daily(engine::settings(*world));
    EXPECT_EQ(daily.datesWon(), (std::vector<int>{dayOf("2027-01-01"), dayOf("2027-01-02")}));
    // Each device won a single day; the streak of 2 exists only once both dates are in one record.
    EXPECT_EQ(daily.streakOn(dayOf("2027-01-02")), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, CloudSyncOrderTest, ::testing::Values(true, false),
                         [](const auto& test) { return test.param ? "AFirst" : "BFirst"; });

// The same two devices against the real service on loopback (its SQLite in memory).
class RealServiceSyncTest : public CloudSyncTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Runs after `real` is constructed and before boot() reads serviceAddress, so a boot without an
  // address reaches this service and not the fake one.
  RealServiceSyncTest() { serviceAddress = real.base(); }
  // Its certificate comes from the fixture's CA, the one boot() gives the web client to trust.
  testtls::LoopbackGiftService real{ca};
};

TEST_P(RealServiceSyncTest, TwoDevicesThatPlayedApartAgreeAndAChangeSentTwiceCountsOnce) {
  twoDevices(150, 3);
  EXPECT_EQ(frontier(), 3);
  EXPECT_EQ(balance(), 150);
  boot(a, kOffline);
  wallet().addCoins(20, CoinKind::win);
  wallet().removeCoins(10);
  boot(b, kOffline);
  wallet().addCoins(75, CoinKind::gift);
  stored::step.write(progress(), 5);
  Device& first = GetParam() ? a : b;
  Device& second = GetParam() ? b : a;
  for (Device* device : {&first, &second, &first}) {
    boot(*device);
    syncNow();
  }
  // A's change sent again, as after a reply that never came: the service counts it once.
  boot(a);
  wallet().addCoins(5, CoinKind::bonus);
  // Copied before the sync, which clears the entry; the id is needed afterwards to put the same
  // change back.
  const auto lost = coin_ledger::pending(*world);
  ASSERT_EQ(lost.size(), 1u);
  syncNow();
  // Rebuilds the pending entry under its old id, in the ledger's form of kind and amount. A new id
  // would make it a new change, and the service would rightly count it again.
  engine::settings(*world).setString("cloud_change_" + lost[0].id, "bonus 5");
  syncNow();
  EXPECT_TRUE(coin_ledger::pending(*world).empty());
  // Comes to 240; counting the repeated bonus twice would give 245.
  const int expected = 150 + 20 - 10 + 75 + 5;
  for (Device* device : {&b, &a}) {
    boot(*device);
    syncNow();
    EXPECT_EQ(balance(), expected);
    EXPECT_EQ(frontier(), 5);
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, RealServiceSyncTest, ::testing::Values(true, false),
                         [](const auto& test) { return test.param ? "AFirst" : "BFirst"; });

TEST_F(CloudSyncTest, OfflineTheChangesWaitAndASyncIsTriedAgainLaterLeavingProgressAlone) {
  boot(a);
  syncNow();
  const std::string id = accountId();
  sync().serviceAddress = kOffline;
  wallet().addCoins(30, CoinKind::win);
  stored::step.write(progress(), 7);
  syncNow();
  // The failed sync is counted, yet the 30 coins, the new frontier and the pending change all stay
  // on the device.
  EXPECT_EQ(sync().syncsFailed(), 1);
  EXPECT_EQ(balance(), 130);
  EXPECT_EQ(frontier(), 7);
  EXPECT_EQ(coin_ledger::pending(*world).size(), 1u);
  // Back online: the retry comes by itself after its wait.
  sync().serviceAddress = service.base();
  // Nothing below asks for a sync, so a count exactly one higher shows that the retry came by
  // itself and came once.
  const int done = sync().syncsDone();
  // 660 frames, or eleven seconds at sixty frames a second, to outlast the retry's wait.
  world->advanceFrames(60 * 11);
  settle();
  EXPECT_EQ(sync().syncsDone(), done + 1);
  EXPECT_TRUE(coin_ledger::pending(*world).empty());
  EXPECT_EQ(service.balance(id), 130);
  EXPECT_EQ(service.account(id).frontier, 7);
}

TEST_F(CloudSyncTest, AChangeWhoseReplyWasLostIsSentAgainAndCountedOnce) {
  boot(a);
  syncNow();
  const std::string id = accountId();
  wallet().addCoins(25, CoinKind::win);
  // Cuts the third limit from 4000 to 300, below the 800 ms reply delay set next, so the client
  // gives up on a request the service has received. It is set after the first sync so that making
  // the account is not cut off too.
  engine::webClient(*world).setOptions({ca.caFile(), 2000, 300, 64 * 1024});
  service.replyDelayMs = 800;
  syncNow();
  EXPECT_EQ(sync().syncsFailed(), 1) << "the reply came too late";
  EXPECT_EQ(coin_ledger::pending(*world).size(), 1u);
  service.replyDelayMs = 0;
  syncNow();
  // 100 plus 25; counting both deliveries would give 150.
  EXPECT_EQ(service.balance(id), 125);
  EXPECT_EQ(service.account(id).changes.size(), 1u);
  EXPECT_EQ(balance(), 125);
}

TEST_F(CloudSyncTest, ARevokedAccountKeepsItsProgressStopsSyncingAndSaysSoOnce) {
  boot(a);
  syncNow();
  wallet().addCoins(40, CoinKind::win);
  // Revoked while the 40 coins are still pending, so the refusal meets a change not yet sent, and
  // the balance must keep it.
  service.revoke(accountId());
  syncNow();
  EXPECT_TRUE(coin_ledger::revoked(*world));
  EXPECT_TRUE(sync().panel_revoked->activeSelf());
  world->advanceFrames(30);
  Screenshots().shoot(*world, "cloud_revoked");
  EXPECT_EQ(balance(), 140);
  const auto requests = service.log().size();
  // 36,000 frames, ten minutes at sixty a second: far longer than the wait after an ordinary
  // failed sync, so a retry still scheduled would show up in the service's log.
  world->advanceFrames(60 * 600);
  EXPECT_EQ(service.log().size(), requests) << "no sync after the refusal";
  // A new world on the same stores: that the notice was already given has to survive the restart.
  boot(a);
  world->advanceFrames(120);
  EXPECT_FALSE(sync().panel_revoked->activeSelf()) << "said once";
  EXPECT_EQ(balance(), 140);
}

TEST_F(CloudSyncTest, EachRefusalIsLoggedOnceAndNoSecretEver) {
  // Starts before boot(), so the lines logged while the account and its secret are made are
  // searched as well.
  engine::LogCapture log;
  boot(a);
  syncNow();
  const std::string secret = coin_ledger::account(*world).secret;
  // A secret the service does not know (of the right form): every sync is refused.
  engine::settings(*world).setString("cloud_secret", std::string(43, 'Z'));
  wallet().addCoins(30, CoinKind::win);
  for (int i = 0; i < 3; ++i) syncNow();
  // All three syncs fail, but the refusal may stand in the log only once.
  EXPECT_EQ(sync().syncsFailed(), 3);
  EXPECT_EQ(log.count("\"unauthorized\""), 1);
  EXPECT_EQ(balance(), 130);
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(std::string(43, 'Z')), std::string::npos) << line.text;
  }
}

TEST_F(CloudSyncTest, TransferCodesRefusedOrMistypedSayWhy) {
  boot(a);
  syncNow();
  sync().openTransfer();
  settle();
  const std::string own = sync().shownCode();
  ASSERT_EQ(sync().txt_code->text, own.substr(0, 4) + " " + own.substr(4));
  struct Case {
    std::string typed;
    std::string said;
  };
  // The first entry is the device's own valid code; the second has the right form, with a dash
  // between its halves, but was never given out.
  const Case cases[] = {
      {own, "هذا رمز هذا الجهاز، اكتبه في جهازك الآخر"},
      {"2345-6789", "الرمز غير صحيح أو انتهت صلاحيته"},
  };
  for (const Case& c : cases) {
    // Setting the text is enough to send a complete code; no button is pressed.
    sync().input_transfer->setText(c.typed);
    settle();
    EXPECT_EQ(statusText(), c.said) << c.typed;
    EXPECT_EQ(sync().input_transfer->text(), "");
  }
  // Not yet a code (too short, a look-alike letter): nothing is sent.
  const auto requests = service.log().size();
  // Seven characters, then eight ending in the letter O. Neither may cause a request, so the log's
  // length is compared after settling.
  for (const char* typed : {"2345678", "2345678O"}) sync().input_transfer->setText(typed);
  settle();
  EXPECT_EQ(service.log().size(), requests);
}

TEST(SyncMessages, RepliesNotOfTheAgreedFormAreRefusedWhole) {
  const std::string good = R"({"frontier":4,"flags":{"review":0,"follow":1},"daily_won":["2027-01-02"],)"
                           R"("changes":[{"id":"a-1","amount":-10,"kind":"hint","seq":7}],"cursor":7})";
  // The accepted reply comes first; without it, a parser that refused everything would pass the
  // loop below.
  ASSERT_TRUE(sync_messages::parseSyncReply(good));
  // Includes a frontier of 301, a flag of 2, a thirteenth month, an id with a space and a negative
  // cursor. The amount 4294967296 is 2 to the 32nd, which would turn into 0 if cut to 32 bits.
  const char* bad[] = {
      "",
      "[]",
      R"({"frontier":4})",
      R"({"frontier":301,"flags":{"review":0,"follow":0},"daily_won":[],"changes":[],"cursor":0})",
      R"({"frontier":4,"flags":{"review":2,"follow":0},"daily_won":[],"changes":[],"cursor":0})",
      R"({"frontier":4,"flags":{"review":0,"follow":0},"daily_won":["2027-13-01"],"changes":[],"cursor":0})",
      R"({"frontier":4,"flags":{"review":0,"follow":0},"daily_won":[],"changes":[{"id":"a b","amount":1,"seq":1}],"cursor":1})",
      R"({"frontier":4,"flags":{"review":0,"follow":0},"daily_won":[],"changes":[{"id":"a","amount":4294967296,"seq":1}],"cursor":1})",
      R"({"frontier":4,"flags":{"review":0,"follow":0},"daily_won":[],"changes":[],"cursor":-1})",
  };
  for (const char* body : bad) EXPECT_FALSE(sync_messages::parseSyncReply(body)) << body;
  // An account whose secret could carry a second header line is no account.
  EXPECT_FALSE(sync_messages::parseAccount(R"({"account":"0123456789ABCDEFGHJKMNPQRS","secret":")" +
                                           std::string(41, 'x') + "\\r\\n\"}"));
  // The refused secret above is 43 characters long as well, 41 plus the decoded carriage return
  // and line feed, so its characters and not its length are what rule it out.
  EXPECT_TRUE(sync_messages::parseAccount(R"({"account":"0123456789ABCDEFGHJKMNPQRS","secret":")" +
                                          std::string(43, 'x') + "\"}"));
}

}  // namespace
