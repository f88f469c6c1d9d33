// The coin-pack store in the running game: packs bought through the buy-coins panel and the purchase
// sheet, the price on each pack, and every failure, which is only logged.
#include <gtest/gtest.h>

#include "engine/core/Platform.h"
#include "tests/game/store/StoreFixture.h"

namespace {

using engine::purchasing::Product;
using engine::purchasing::PurchaseProcessingResult;

class PurchaserTest : public StoreFixture {};

// The list names coin_100 twice so that one product is bought again after its first purchase
// completed. From a balance of 100 the expected totals run 200, 450, 1450, 1550.
TEST_F(PurchaserTest, EachPackCreditsItsCoinsOnceBoughtAndTheGainClosesThePanel) {
  startGame();
  const std::vector<std::pair<std::string, int>> packs = {
      {"coin_100", 100}, {"coin_250", 250}, {"coin_1000", 1000}, {"coin_100", 100}};
  int expected = wallet().coins;
  for (const auto& [name, coins] : packs) {
    SCOPED_TRACE(name);
    // Needed in every round, because the gain from the round before has closed the panel.
    openPanel();
    // A new capture for each pack: with a shared one, the last round would find the line logged by
    // the first coin_100 purchase.
    engine::LogCapture log;
    tap(pack(name));
    EXPECT_TRUE(log.contains("Purchasing product asychronously: 'kesh_" + name + "'"));
    EXPECT_EQ(wallet().coins, expected) << "nothing before the player says yes";
    ASSERT_TRUE(panelOpen());
    tap(find("purchase_sheet/card/btn_buy"));
    world.advanceFrames(1);
    expected += coins;
    EXPECT_EQ(wallet().coins, expected) << "the same pack bought twice is credited twice";
    EXPECT_EQ(store().shared().coin_100, "kesh_coin_100");
    // Four purchases still leave three products, as buying a pack again adds none.
    EXPECT_EQ(this->store().shared().m_StoreController->products().all().size(), 3u);
    EXPECT_EQ(prefs.store().getInt("coins"), expected);
    EXPECT_FALSE(panelOpen());
  }
  EXPECT_EQ(localStore().chargedCount(), 4);
  EXPECT_TRUE(localStore().pendingTransactions().empty()) << "every purchase was completed";
}

TEST_F(PurchaserTest, PacksLookNeutralUntilTheStoreAnswersThenShowTheirPrices) {
  useStore("latency=1");
  startGame();
  openPanel();
  EXPECT_EQ(priceOn("coin_100"), "—");
  EXPECT_FALSE(store().IsInitialized());
  // Just past the latency of 1, so the answer has come but the open panel may still need the next
  // frame to show it.
  world.advanceSeconds(1.1);
  EXPECT_TRUE(store().IsInitialized());
  world.advanceFrames(1);
  EXPECT_EQ(priceOn("coin_100"), "0.99 USD") << "an open panel lights up when the store answers";
  EXPECT_EQ(priceOn("coin_250"), "1.99 USD");
  EXPECT_EQ(priceOn("coin_1000"), "4.99 USD");
}

TEST_F(PurchaserTest, APackTappedBeforeTheStoreAnswersClicksTwiceAndLogsOnly) {
  useStore("latency=1");
  startGame();
  openPanel();
  engine::LogCapture log;
  // clicksFrom counts the voices started while the tap runs, and one tap on a pack starts two. The
  // capture is already open, so the single log line comes from this same tap.
  EXPECT_EQ(clicksFrom([&] { tap(pack("coin_250")); }), 2);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "BuyProductID FAIL. Not initialized.");
  // Waits well beyond the latency, so a purchase kept back until the store answered would have
  // brought up its sheet by now.
  world.advanceSeconds(3);
  EXPECT_EQ(localStore().sheet(), nullptr) << "nothing was started, also once the store is up";
  EXPECT_EQ(wallet().coins, 100);
}

TEST_F(PurchaserTest, AProductNotOfferedOrNotForSaleGivesTheNotFoundLogAndStartsNothing) {
  useStore("unavailable=kesh_coin_250,latency=0.5");
  startGame();
  world.advanceSeconds(1);
  openPanel();
  EXPECT_EQ(priceOn("coin_250"), "غير متوفر");
  // The first product is marked unavailable by the options, the second is none of the three packs;
  // both must end in the same log line. Calling BuyProductID directly reaches the second without a
  // pack button.
  for (const std::string id : {"kesh_coin_250", "kesh_coin_5000"}) {
    SCOPED_TRACE(id);
    engine::LogCapture log;
    store().BuyProductID(id);
    world.advanceSeconds(1);
    EXPECT_EQ(
        log.count("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
                  "purchase"),
        1);
    // The capital P matters: the failure line itself contains "Not purchasing product", so this
    // check relies on the search respecting letter case.
    EXPECT_FALSE(log.contains("Purchasing product")) << "no purchase starts";
    EXPECT_FALSE(log.contains("OnPurchaseFailed")) << "the store was never asked";
    EXPECT_EQ(localStore().sheet(), nullptr);
  }
}

TEST_F(PurchaserTest, AnIdentifierThatDiffersOnlyInLetterCaseIsNotAPack) {
  startGame();
  // The last identifier differs by a trailing space rather than by case, so the match has to be
  // exact in length too.
  for (const std::string id : {"KESH_COIN_100", "Kesh_coin_250", "kesh_coin_1000 "}) {
    SCOPED_TRACE(id);
    engine::LogCapture log;
    // Built by hand and passed straight to ProcessPurchase, so neither the sheet nor the local
    // store takes part and the coins can only change through the identifier match.
    Product product{{id, id, engine::purchasing::ProductType::Consumable}, {}, true, "t-" + id, {}};
    EXPECT_EQ(store().ProcessPurchase({product}), PurchaseProcessingResult::Complete)
        << "completed all the same";
    EXPECT_TRUE(log.containsError("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'"));
    EXPECT_EQ(wallet().coins, 100);
  }
}

// Each case is a fresh game: the store initialises once per world.
class StoreFailureTest : public StoreFixture,
                         public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

// The capture opens before the game starts because the initialisation failures are logged during
// startup. The purchase failures need only the tap on the pack: the decline and cancel options
// answer without a tap on the sheet's buy button.
TEST_P(StoreFailureTest, IsOnlyLogged) {
  const auto& [options, line] = GetParam();
  engine::LogCapture log;
  useStore(options);
  startGame();
  openPanel();
  tap(pack("coin_100"));
  world.advanceFrames(1);
  EXPECT_EQ(log.count(line), 1);
  EXPECT_EQ(wallet().coins, 100);
  EXPECT_TRUE(panelOpen()) << "the player sees no message from the store";
}

// The first value of each pair goes to useStore, the second is the line that must appear exactly
// once. The first two fail while the store starts, the last two when the pack is bought.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreFailureTest,
    ::testing::Values(
        std::pair{"init=unavailable", "OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"},
        std::pair{"init=appunknown", "OnInitializeFailed InitializationFailureReason:AppNotKnown"},
        std::pair{"purchase=decline",
                  "OnPurchaseFailed: FAIL. Product: 'kesh_coin_100', PurchaseFailureReason: PaymentDeclined"},
        std::pair{"purchase=cancel",
                  "OnPurchaseFailed: FAIL. Product: 'kesh_coin_100', PurchaseFailureReason: UserCancelled"}));

TEST_F(PurchaserTest, RestoreOnAndroidAndWindowsLogsNotSupportedWithThePlatformsName) {
  // Set before the game starts, so the panel is built for Android when the missing restore button
  // is checked.
  world.platform().platform = engine::RuntimePlatform::Android;
  startGameAndStore();
  std::string error;
  EXPECT_EQ(engine::findObjectByPath(world, "CoinsManger/panel_buy_coins/card/btn_restore", error), nullptr)
      << "no restore button where the store has no restore";
  for (auto [platform, line] :
       {std::pair{engine::RuntimePlatform::Android,
                  "RestorePurchases FAIL. Not supported on this platform. Current = Android"},
        std::pair{engine::RuntimePlatform::WindowsPlayer,
                  "RestorePurchases FAIL. Not supported on this platform. Current = WindowsPlayer"}}) {
    // Changed in the running game without a restart, so RestorePurchases has to read the platform
    // at each call to log WindowsPlayer in the second round.
    world.platform().platform = platform;
    engine::LogCapture log;
    store().RestorePurchases();
    world.advanceFrames(1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsError(line)) << line;
  }
}

TEST_F(PurchaserTest, RestoreOnIosAsksTheStoreAndLogsItsAnswer) {
  world.platform().platform = engine::RuntimePlatform::IPhonePlayer;
  startGameAndStore();
  openPanel();
  engine::LogCapture log;
  tap(find("CoinsManger/panel_buy_coins/card/btn_restore"));
  world.advanceFrames(1);
  EXPECT_EQ(log.count("RestorePurchases started ..."), 1);
  EXPECT_EQ(log.count("RestorePurchases continuing: True. If no further messages, no purchases available to "
                      "restore."),
            1);
  EXPECT_EQ(wallet().coins, 100) << "consumables are not restored";
}

TEST_F(PurchaserTest, RestoreBeforeTheStoreAnswersSaysSo) {
  // With a store that never answers, no time has to pass: the refusal is logged within the call
  // itself.
  useStore("init=never");
  startGame();
  engine::LogCapture log;
  store().RestorePurchases();
  EXPECT_EQ(log.count("RestorePurchases FAIL. Not initialized."), 1);
}

}  // namespace
