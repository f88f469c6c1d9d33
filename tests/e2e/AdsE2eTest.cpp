// Adverts played through the game binary with the local advert service: at frontier 3 the crossword's
// video hint is watched to the end and reveals a letter, and leaving the level for the map passes through
// an interstitial. The screenshots land in the run's folder and in the build folder (screenshots/).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/e2e/HeadlessRun.h"

namespace {

bool activeIn(const engine::Json& dump, const std::string& name) {
  const auto* node = e2e::findInDump(dump, name);
  return node && (*node)["active"].get<bool>();
}

// Cells of the crossword showing a letter (a cell's second child is its letter).
int lettersShown(const engine::Json& squares) {
  int count = 0;
  for (const auto& row : squares["children"])
    for (const auto& cell : row["children"])
      if (cell["children"].size() > 1 && !cell["children"][1].value("text", "").empty()) ++count;
  return count;
}

void keep(const e2e::HeadlessRun& run, const std::string& picture) {
  const std::filesystem::path folder = HURUF_BINARY_DIR "/screenshots";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(run.file(picture), folder / ("e2e_ads_" + picture),
                             std::filesystem::copy_options::overwrite_existing);
}

TEST(AdsE2e, AVideoHintRevealsALetterAndTheWayBackToTheMapPassesAnInterstitial) {
  e2e::HeadlessRun run;
  std::filesystem::create_directories(run.file("data"));
  engine::KeyValueStore::open(run.file("data/progress.db"))->setInt("step", 3);
  const std::string script =
      "frames 3\nwait 1.5\n"
      "tap Canvas/panel_squares_base/2/2\nwait 0.3\ndump before.json\n"
      "tap Canvas/help_panel/hint_btn_panel/btn_video\nwait 0.5\ndump offer.json\n"
      "tap Manger_base/panel_video/card/btn_watch\nwait 2\nscreenshot countdown.png\n"
      "wait 3.5\ndump paid.json\ntap local_advert/btn_close\nwait 1\ndump hinted.json\nscreenshot "
      "hinted.png\n"
      "tap Canvas/btn_back\nwait 1\n"
      "dump advert.json\nscreenshot interstitial.png\n"
      "wait 3\ntap local_advert/btn_close\nwait 1.5\ndump map.json\n";
  ASSERT_EQ(run.play(script, "--screen 414x896 --step 1 --ads video=5,close=3,latency=0.3,interval=0,grace=0"), 0)
      << run.errors();
  for (const char* picture : {"countdown.png", "hinted.png", "interstitial.png"}) keep(run, picture);

  const auto before = run.dump("before.json");
  ASSERT_EQ(before["scene"], "Game1");
  EXPECT_NE(run.errors().find("Rewarded ad loaded with response : "), std::string::npos) << run.errors();
  EXPECT_TRUE(activeIn(run.dump("offer.json"), "panel_video"));
  const auto paid = run.dump("paid.json");
  EXPECT_FALSE(activeIn(paid, "panel_video")) << "the reward hides the offer";
  const auto hinted = run.dump("hinted.json");
  EXPECT_EQ(e2e::findInDump(hinted, "local_advert"), nullptr);
  const auto* squaresBefore = e2e::findInDump(before, "panel_squares_base");
  const auto* squaresAfter = e2e::findInDump(hinted, "panel_squares_base");
  ASSERT_TRUE(squaresBefore && squaresAfter);
  EXPECT_EQ(lettersShown(*squaresAfter), lettersShown(*squaresBefore) + 1) << "one letter revealed";

  const auto advert = run.dump("advert.json");
  EXPECT_EQ(advert["scene"], "Game1") << "the map waits for the advert";
  EXPECT_NE(e2e::findInDump(advert, "local_advert"), nullptr);
  EXPECT_TRUE(activeIn(advert, "panel_loading"));
  const auto map = run.dump("map.json");
  EXPECT_EQ(map["scene"], "Map");
  EXPECT_EQ(e2e::findInDump(map, "local_advert"), nullptr);
}

// Frontier 5 and no coins: the refused letter hint opens the buy-coins panel, whose video offer takes its
// place; the watched video gives the letter without another tap. On the menu the offer is not there.
TEST(AdsE2e, AVideoWatchedFromTheBuyPanelGivesTheRefusedHint) {
  e2e::HeadlessRun run;
  std::filesystem::create_directories(run.file("data"));
  {
    auto store = engine::KeyValueStore::open(run.file("data/progress.db"));
    store->setInt("step", 5);
    store->setInt("coins", 0);
  }
  const std::string script =
      "frames 3\ntap wallet_balance/balance/btn_add\nwait 0.3\ndump menu.json\n"
      "tap CoinsManger/panel_buy_coins/card/btn_close\nwait 0.3\n"
      "tap btn_play\nwait 1\ntap Canvas/map_scroll/parent_btns/0\nwait 4\n"
      "tap Canvas/panel_squares_base/2/2\nwait 0.3\ndump before.json\n"
      "tap Canvas/help_panel/hint_btn_panel/btn_help_char\nwait 0.3\ndump refused.json\n"
      "tap CoinsManger/panel_buy_coins/card/video_offer/btn_video\nwait 0.3\ndump offer.json\n"
      "screenshot buy_video_offer.png\n"
      "tap Manger_base/panel_video/card/btn_watch\nwait 5.5\ntap local_advert/btn_close\nwait 1\n"
      "dump hinted.json\n";
  ASSERT_EQ(run.play(script, "--screen 414x896 --ads video=5,latency=0.3"), 0) << run.errors();
  keep(run, "buy_video_offer.png");

  const auto menu = run.dump("menu.json");
  ASSERT_EQ(menu["scene"], "Main");
  EXPECT_FALSE(activeIn(menu, "video_offer")) << "no level for a free hint";
  const auto refused = run.dump("refused.json");
  ASSERT_EQ(refused["scene"], "Game1");
  EXPECT_TRUE(activeIn(refused, "panel_buy_coins"));
  EXPECT_TRUE(activeIn(refused, "video_offer"));
  const auto offer = run.dump("offer.json");
  EXPECT_TRUE(activeIn(offer, "panel_video"));
  EXPECT_FALSE(activeIn(offer, "panel_buy_coins")) << "the card gives way to the offer";
  const auto before = run.dump("before.json");
  const auto hinted = run.dump("hinted.json");
  const auto* squaresBefore = e2e::findInDump(before, "panel_squares_base");
  const auto* squaresAfter = e2e::findInDump(hinted, "panel_squares_base");
  ASSERT_TRUE(squaresBefore && squaresAfter);
  EXPECT_EQ(lettersShown(*squaresAfter), lettersShown(*squaresBefore) + 1) << "the refused hint is given";
  EXPECT_FALSE(activeIn(hinted, "panel_buy_coins"));
}

// The interstitial unit allows one advert per 180 seconds (the build settings): of two departures from a
// level a minute apart, only the first passes through an advert.
TEST(AdsE2e, TwoDeparturesWithinTheIntervalShowOneInterstitial) {
  e2e::HeadlessRun run;
  std::filesystem::create_directories(run.file("data"));
  engine::KeyValueStore::open(run.file("data/progress.db"))->setInt("step", 3);
  const std::string script =
      "frames 3\nwait 1.5\ntap Canvas/btn_back\nwait 1\ndump first.json\n"
      "wait 3\ntap local_advert/btn_close\nwait 1.5\n"
      "tap Canvas/map_scroll/parent_btns/0\nwait 60\ntap Canvas/btn_back\nwait 1\ndump second.json\n";
  ASSERT_EQ(run.play(script, "--screen 414x896 --step 1 --ads grace=0,close=3,latency=0.3"), 0)
      << run.errors();
  const auto first = run.dump("first.json");
  EXPECT_NE(e2e::findInDump(first, "local_advert"), nullptr) << "the first departure shows an advert";
  const auto second = run.dump("second.json");
  EXPECT_EQ(second["scene"], "Map") << "the second goes straight to the map";
  EXPECT_EQ(e2e::findInDump(second, "local_advert"), nullptr);
}

}  // namespace
