// Every label of every screen reads against what is behind it, in the normal palette and in high contrast:
// the menus and each panel of the frame, the map, the end screen, each puzzle kind on a shipped level, the
// store's purchase sheet, and the adverts and forms of the advertising service (ContrastMeter.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Appearance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/Script_main/StepRecords.h"
#include "game/daily/DailyLaunch.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "tests/game/LaunchShipped.h"
#include "tests/game/Screenshots.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/game/crossword/FirstQuestion.h"
#include "tests/game/scattered_letters/ScatteredSolver.h"
#include "tests/game/screens/ContrastMeter.h"
#include "tests/game/screens/FaceMeter.h"

namespace {

class ContrastTest : public AdsFixture {
 protected:
  // The screen as it stands, in both palettes; each picture is kept for a person to look at.
  void expectReadable(const std::string& screen) {
    engine::Appearance& appearance = world.service<engine::Appearance>();
    for (bool high : {false, true}) {
      appearance.setHighContrast(high);
      world.advanceFrames(1);
      const std::string name = "contrast_" + screen + (high ? "_high" : "");
      EXPECT_EQ(meter.failures(world), std::vector<std::string>{}) << name;
      screens.shoot(world, name);
    }
    appearance.setHighContrast(false);
  }
  void showPanel(engine::Ref<engine::GameObject> panel, const std::string& name) {
    ASSERT_TRUE(panel) << name;
    panel->setActive(true);
    world.advanceSeconds(1);
    expectReadable(name);
    panel->setActive(false);
    world.advanceFrames(1);
  }
  // The faces of the boards and their letters, in both palettes (FaceMeter.h).
  void expectFacesStandOut(const std::string& screen) {
    faces::expectFacesStandOut(world, screens, meter, screen);
  }

  Screenshots screens;
  contrast::Meter meter{screens};
};

TEST_F(ContrastTest, TheMenusTheFramesPanelsTheMapAndTheEndScreen) {
  startWith("");
  world.advanceSeconds(1);
  expectReadable("main");
  // The settings gear stands out from its key as icons must (3:1).
  std::string error;
  engine::GameObject* gear = engine::findObjectByPath(world, "Canvas/MainBtns/btn_settings/icon", error);
  ASSERT_NE(gear, nullptr) << error;
  for (bool high : {false, true}) {
    world.service<engine::Appearance>().setHighContrast(high);
    EXPECT_GE(meter.pictureContrast(world, *gear), 3.0) << (high ? "high contrast" : "normal");
  }
  world.service<engine::Appearance>().setHighContrast(false);
  for (const auto& [name, panel] : std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>>{
           {"won_panel", frame().won_panel},
           {"panel_Review", frame().panel_Review},
           {"panel_Qut", frame().panel_Qut},
           {"panel_video", frame().panel_video},
           {"panel_no_video", frame().panel_no_video},
           {"panel_loading", frame().panel_loading},
           {"panel_settings", frame().panel_settings},
           {"panel_buy_coins", wallet().panel_buy_coins},
       })
    showPanel(panel, name);

  store().setInt("step", 40);
  openScene("Map");
  world.advanceSeconds(2);
  expectReadable("map");

  // The daily puzzle's screen, today's puzzle with its calendar.
  openScene("Daily");
  world.advanceSeconds(2);
  ASSERT_EQ(world.activeSceneName(), "Daily");
  expectReadable("daily");
  // And today's puzzle itself: its grid and wheel.
  ASSERT_TRUE(openDailyPuzzle(world));
  world.advanceSeconds(2);
  ASSERT_EQ(world.activeSceneName(), "Game3");
  expectReadable("daily_puzzle");
  expectFacesStandOut("daily_puzzle");

  store().setInt("step", frame().total_step_count);
  frame().now_step = frame().total_step_count;
  frame().won();
  world.advanceSeconds(1);
  ASSERT_EQ(world.activeSceneName(), "finsh");
  expectReadable("finsh");
}

TEST_F(ContrastTest, EveryPuzzleKindOnAShippedLevel) {
  startWith("");
  for (const PuzzleKind& kind : world.service<PuzzleKinds>().all()) {
    SCOPED_TRACE(kind.scene);
    const int step = firstShippedStepOf(world, kind.type);
    if (step == 0) continue;
    store().setInt("step", step);
    frame().now_step = step;
    ASSERT_TRUE(launchShippedStep(world, step, kind.scene));
    world.advanceSeconds(2);
    expectReadable(kind.scene);
    expectFacesStandOut(kind.scene);
    // The crossword with a question chosen: its clue and the stand of letter keys.
    // The crossword with a question chosen and two letters typed into its cells.
    if (auto* crossword = world.findObjectOfType<Manger1>()) {
      ASSERT_TRUE(openFirstQuestion(world, *crossword));
      world.advanceSeconds(1);
      for (int typed = 0; typed < 2; ++typed)
        for (auto& key : crossword->btns)
          if (key && key->text && !key->text->text.empty() && !key->isBtnClicked) {
            key->click();
            world.advanceFrames(1);
            break;
          }
      world.advanceSeconds(1);
      expectReadable(kind.scene + "_question");
      expectFacesStandOut(kind.scene + "_question");
    }
    // The letter grid with its first word found.
    if (auto* grid = world.findObjectOfType<Manger2>()) {
      ASSERT_TRUE(traceTiles(world, grid->web.qus.at(0).ans));
      world.advanceSeconds(1);
      expectReadable(kind.scene + "_found");
      expectFacesStandOut(kind.scene + "_found");
    }
  }
}

TEST_F(ContrastTest, TheStoresPurchaseSheet) {
  startWith("");
  wallet().show_panel_coins();
  world.advanceFrames(2);
  std::string error;
  engine::GameObject* pack =
      engine::findObjectByPath(world, "CoinsManger/panel_buy_coins/card/packs/coin_1000", error);
  ASSERT_NE(pack, nullptr) << error;
  pack->getComponent<engine::Button>()->click();
  world.advanceSeconds(1);
  expectReadable("purchase_sheet");
}

TEST_F(ContrastTest, TheAdvertsAndTheConsentAndPrivacyForms) {
  startWith("consent=required,close=3,video=5", 3);
  expectReadable("ads_consent_form");
  press("card/btn_agree");
  ads().ShowPrivacyOptionsFormBtn();
  world.advanceFrames(2);
  expectReadable("ads_privacy_form");
  press("card/btn_agree");
  openScene("Game1");
  ads().showInterstitial();
  world.advanceSeconds(1);
  expectReadable("ads_interstitial");
  world.advanceSeconds(2.5);
  press("btn_close");
  world.advanceFrames(3);
  ads().playVideo();
  world.advanceSeconds(2);
  expectReadable("ads_rewarded");
}

}  // namespace
