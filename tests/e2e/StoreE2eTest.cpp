// The coin-pack store played through the game binary: a hint the player cannot pay for opens the buy-coins
// panel, a pack is bought on the local store's purchase sheet, the coins show and the gain closes the
// panel; the store's behaviour is chosen with --store. The screenshots land in the run's folder and, for a
// person to look at, in the build folder (screenshots/).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/e2e/DumpReading.h"
#include "tests/e2e/HeadlessRun.h"

namespace {

const char* const kScreen = "--screen 414x896";

bool activeIn(const engine::Json& dump, const std::string& name) {
  const auto* node = e2e::findInDump(dump, name);
  return node && (*node)["active"].get<bool>();
}

// Keeps the run's pictures where the build's other screenshots are.
void keep(const e2e::HeadlessRun& run, const std::string& picture) {
  const std::filesystem::path folder = HURUF_BINARY_DIR "/screenshots";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(run.file(picture), folder / ("e2e_" + picture),
                             std::filesystem::copy_options::overwrite_existing);
}

// Step 1 opened from the map with 10 coins left, its first question chosen, and the letter hint (10 coins)
// bought twice: the second asks for the buy-coins panel.
const std::string kHintsUntilBroke =
    "frames 3\ntap btn_play\nwait 1\ntap Canvas/map_scroll/parent_btns/0\nwait 4\n"
    "tap Canvas/panel_squares_base/2/2\nwait 0.3\n"
    "tap Canvas/help_panel/hint_btn_panel/btn_help_char\nwait 0.3\n"
    "tap Canvas/help_panel/hint_btn_panel/btn_help_char\nwait 0.3\n";

void startWithCoins(const e2e::HeadlessRun& run, int coins) {
  std::filesystem::create_directories(run.file("data"));
  engine::KeyValueStore::open(run.file("data/progress.db"))->setInt("coins", coins);
}

TEST(StoreE2e, AFailedHintOpensThePanelAndAPackBoughtOnTheSheetPaysAndClosesIt) {
  e2e::HeadlessRun run;
  startWithCoins(run, 10);
  const std::string script =
      kHintsUntilBroke +
      "wait 0.5\ndump broke.json\nscreenshot buy_coins.png\n"
      "tap CoinsManger/panel_buy_coins/card/packs/coin_250\nwait 0.5\n"
      "dump sheet.json\nscreenshot purchase_sheet.png\n"
      "tap purchase_sheet/card/btn_buy\nwait 1\ndump bought.json\nscreenshot bought.png\n";
  ASSERT_EQ(run.play(script, kScreen), 0) << run.errors();
  for (const char* picture : {"buy_coins.png", "purchase_sheet.png", "bought.png"}) keep(run, picture);

  const auto broke = run.dump("broke.json");
  ASSERT_EQ(broke["scene"], "Game1");
  EXPECT_TRUE(activeIn(broke, "panel_buy_coins")) << "the second hint could not be paid";
  EXPECT_EQ(e2e::readingText(e2e::findInDump(*e2e::findInDump(broke, "balance"), "text")), "0");
  const auto* buyCard = e2e::findInDump(*e2e::findInDump(broke, "panel_buy_coins"), "card");
  EXPECT_EQ(e2e::readingText(e2e::findInDump(*buyCard, "title")), "عملاتك لا تكفي لهذا التلميح");
  EXPECT_EQ(e2e::readingText(e2e::findInDump(*buyCard, "balance")), "رصيدك: 0");
  EXPECT_EQ(e2e::readingText(e2e::findInDump(*e2e::findInDump(broke, "coin_250"), "text")), "1.99 USD");

  const auto sheet = run.dump("sheet.json");
  const auto* card = e2e::findInDump(sheet, "purchase_sheet");
  ASSERT_NE(card, nullptr) << "the purchase sheet is up";
  EXPECT_EQ(e2e::readingText(e2e::findInDump(*card, "price")), "1.99 USD");
  EXPECT_EQ(e2e::readingText(e2e::findInDump(*card, "title")), "250 عملة");
  EXPECT_NE(run.errors().find("Purchasing product asychronously: 'kesh_coin_250'"), std::string::npos);

  const auto bought = run.dump("bought.json");
  EXPECT_EQ(e2e::findInDump(bought, "purchase_sheet"), nullptr);
  EXPECT_FALSE(activeIn(bought, "panel_buy_coins")) << "the gain closes the panel";
  // The hint that was refused is paid for out of the pack at once.
  EXPECT_EQ(e2e::readingText(e2e::findInDump(*e2e::findInDump(bought, "balance"), "text")), "240");
  EXPECT_EQ(engine::KeyValueStore::open(run.file("data/progress.db"))->getInt("coins"), 240);
  EXPECT_EQ(engine::KeyValueStore::open(run.file("data/purchases.db"))->keys().size(), 1u)
      << "the transaction is recorded as credited";
}

TEST(StoreE2e, TheStoreOptionReachesTheFailurePathsAndRefusesBadText) {
  e2e::HeadlessRun run;
  const std::string openPanel = "frames 3\ntap wallet_balance/balance/btn_add\nwait 0.3\n";
  ASSERT_EQ(
      run.play(openPanel + "dump waiting.json\ntap CoinsManger/panel_buy_coins/card/packs/coin_100\nwait 1\n",
               std::string(kScreen) + " --store init=never"),
      0)
      << run.errors();
  EXPECT_EQ(e2e::readingText(e2e::findInDump(*e2e::findInDump(run.dump("waiting.json"), "coin_100"), "text")),
            "—")
      << "no prices before the store answers";
  EXPECT_NE(run.errors().find("BuyProductID FAIL. Not initialized."), std::string::npos) << run.errors();

  ASSERT_EQ(run.play(openPanel + "tap CoinsManger/panel_buy_coins/card/packs/coin_100\nwait 1\n",
                     std::string(kScreen) + " --store purchase=decline,latency=0.2"),
            0);
  EXPECT_NE(run.errors().find(
                "OnPurchaseFailed: FAIL. Product: 'kesh_coin_100', PurchaseFailureReason: PaymentDeclined"),
            std::string::npos)
      << run.errors();

  EXPECT_EQ(run.play("frames 1\n", "--store latency=soon"), 2);
  EXPECT_NE(run.errors().find("--store: latency needs seconds"), std::string::npos) << run.errors();
}

}  // namespace
