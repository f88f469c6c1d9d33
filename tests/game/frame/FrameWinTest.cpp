// Ending a level: the frontier, the wipe, the reward, the last step and the review prompt.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/MapManger.h"
#include "game/Script_main/WonCelebration.h"
#include "tests/game/GameFixture.h"

namespace {

using Keys = std::vector<std::string>;

class FrameWinTest : public StartedGameFixture {
 protected:
  void winStep(int step) {
    frame().now_step = step;
    frame().won();
  }
};

TEST_F(FrameWinTest, FirstWinFromAnEmptyStoreAdvancesAndPays) {
  ASSERT_TRUE(store().keys().empty());
  EXPECT_EQ(wallet().coins, 100);
  winStep(1);
  EXPECT_EQ(store().keys(), (Keys{"coins", "follow", "review", "step"}));
  EXPECT_EQ(store().getInt("step"), 2);
  EXPECT_EQ(store().getInt("review", -1), 0);
  EXPECT_EQ(store().getInt("follow", -1), 0);
  EXPECT_GE(wallet().coins, 110);
  EXPECT_LE(wallet().coins, 129);
  EXPECT_EQ(store().getInt("coins"), wallet().coins);
  EXPECT_TRUE(frame().won_panel->activeSelf());
  EXPECT_FALSE(frame().panel_Review->activeSelf());
}

TEST_F(FrameWinTest, FrontierWinKeepsOnlyTheFourKeysAndTheirValues) {
  store().setInt("step", 7);
  store().setInt("review", 1);
  store().setInt("follow", 1);
  store().setInt("square12", 1);
  store().setInt("countcodes", 2);
  store().setString("code0", "HADIYA");
  winStep(7);
  EXPECT_EQ(store().keys(), (Keys{"coins", "follow", "review", "step"}));
  EXPECT_EQ(store().getInt("step"), 8);
  EXPECT_EQ(store().getInt("review"), 1);
  EXPECT_EQ(store().getInt("follow"), 1);
}

TEST_F(FrameWinTest, WinBelowTheFrontierChangesNothingAndPaysNothing) {
  store().setInt("step", 5);
  store().setInt("square3", 1);
  const int coins = wallet().coins;
  winStep(3);
  EXPECT_EQ(store().keys(), (Keys{"square3", "step"}));
  EXPECT_EQ(store().getInt("step"), 5);
  EXPECT_EQ(wallet().coins, coins);
  EXPECT_TRUE(frame().won_panel->activeSelf());
}

TEST_F(FrameWinTest, AFrontierStoredBelowOneIsWonAsStepOne) {
  // A damaged store: the map opens step 1, so winning it must advance the frontier, not leave it stuck.
  for (int stored : {0, -3}) {
    SCOPED_TRACE(stored);
    store().deleteAll();
    store().setInt("step", stored);
    winStep(1);
    EXPECT_EQ(store().getInt("step"), 2);
  }
}

// The reward is written in the win's own transaction: when its write fails, the advance and the wipe go
// with it, and the wallet shows the balance the store kept.
TEST_F(FrameWinTest, AWinWhoseRewardCannotBeSavedIsNotKeptAtAll) {
  store().setInt("step", 4);
  store().setInt("coins", 1000);
  store().setInt("square2", 1);
  wallet().loadBalance();
  // Another writer of the file refuses any balance above 1000.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(prefs.path().c_str(), &other), SQLITE_OK);
  for (const char* when : {"INSERT", "UPDATE"}) {
    const std::string sql = std::string("CREATE TRIGGER cap_") + when + " BEFORE " + when +
                            " ON kv WHEN NEW.key = 'coins' AND NEW.int_value > 1000 BEGIN"
                            " SELECT RAISE(ABORT, 'the balance is capped'); END";
    ASSERT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(other);
  }
  sqlite3_close(other);

  engine::LogCapture log;
  winStep(4);
  EXPECT_EQ(store().keys(), (Keys{"coins", "square2", "step"}));
  EXPECT_EQ(store().getInt("step"), 4);
  EXPECT_EQ(store().getInt("coins"), 1000);
  EXPECT_EQ(wallet().coins, 1000);
  EXPECT_EQ(wallet().text->text, "1000");
  EXPECT_EQ(log.count("the balance is capped"), 1);
  EXPECT_TRUE(frame().won_panel->activeSelf());
}

TEST_F(FrameWinTest, ReviewPromptFromFrontierElevenOnlyOnce) {
  struct Case {
    int frontier, played, review;
    bool shown;
  };
  const Case cases[] = {
      {10, 10, 0, false},  // the frontier value read before the win decides
      {11, 11, 0, true},
      {12, 12, 1, false},  // shown once per installation
      {15, 4, 0, true},    // a replay shows it too while it was never shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frontier);
    store().deleteAll();
    store().setInt("step", c.frontier);
    store().setInt("review", c.review);
    frame().panel_Review->setActive(false);
    winStep(c.played);
    EXPECT_FALSE(frame().panel_Review->activeSelf()) << "never over the burst";
    EXPECT_EQ(store().getInt("review"), c.shown || c.review ? 1 : 0) << "decided by the win";
    world.advanceSeconds(WonCelebration::kLongestWait + 1);
    EXPECT_EQ(frame().panel_Review->activeSelf(), c.shown) << "once the won card is up";
  }
}

TEST_F(FrameWinTest, LastStepOpensTheEndSceneAndNoPanel) {
  ASSERT_EQ(frame().total_step_count, 299);
  store().setInt("step", 299);
  winStep(299);
  EXPECT_EQ(store().getInt("step"), 300);
  EXPECT_GT(wallet().coins, 100);
  EXPECT_FALSE(frame().won_panel->activeSelf());
  world.advanceFrames(2);
  EXPECT_EQ(world.activeSceneName(), "finsh");
  EXPECT_EQ(frame().text_step_type->text(), "") << "the end scene names no step";

  // Replaying the last step later: the end scene again, the store as it was.
  const int coins = wallet().coins;
  const Keys keys = store().keys();
  winStep(299);
  world.advanceFrames(2);
  EXPECT_EQ(world.activeSceneName(), "finsh");
  EXPECT_EQ(store().keys(), keys);
  EXPECT_EQ(store().getInt("step"), 300);
  EXPECT_EQ(wallet().coins, coins);
}

// A settings file whose step count is below 1 would leave an empty map: the frame keeps its own, and says so.
class FrameSettingsTest : public GameFixture {
 protected:
  void TearDown() override { std::filesystem::remove_all(root); }
  std::filesystem::path root = prefs.directory() + "assets";
};

TEST_F(FrameSettingsTest, AStepCountBelowOneIsRefusedWithALogLine) {
  for (int count : {0, -5}) {
    SCOPED_TRACE(count);
    std::filesystem::create_directories(root / "game_data");
    std::ofstream(root / "game_data" / "gamedata.json") << R"({"total_step_count": )" << count << "}";
    world.service<engine::Resources>().setRoot(root.string());
    engine::LogCapture log;
    startGame();
    EXPECT_EQ(frame().total_step_count, 299);
    EXPECT_EQ(log.count("the settings' total_step_count is " + std::to_string(count)), 1);
    world.destroy(frame().gameObject());
    world.advanceFrames(1);
  }
}

}  // namespace

TEST_F(FrameWinTest, TheEndSceneLeadsBackToTheMapWhereTheLastStepCanBePlayedAgain) {
  store().setInt("step", 299);
  winStep(299);
  world.advanceFrames(2);
  ASSERT_EQ(world.activeSceneName(), "finsh");
  std::string error;
  auto* back = engine::findObjectByPath(world, "Canvas/card/btn_map", error);
  ASSERT_NE(back, nullptr) << error;
  back->getComponent<engine::Button>()->onClick.invoke();
  world.advanceFrames(3);
  ASSERT_EQ(world.activeSceneName(), "Map");
  auto* map = world.findObjectOfType<MapManger>();
  ASSERT_NE(map, nullptr);
  map->clickStep(299);
  world.advanceFrames(2);
  EXPECT_FALSE(map->panel_lock_step->activeSelf()) << "every step is open after the end";
}
