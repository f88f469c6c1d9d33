// The home screen rendered headless at the design's size, for a new player and for one who has made
// progress (with the other-games panel and the privacy button), into the build folder (screenshots/).
// The checks catch a screen that draws nothing where its buttons are.
#include <gtest/gtest.h>

#include "engine/app/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "game/Script_main/MainBtns.h"
#include "tests/game/GameScreensFixture.h"

namespace {

class MainMenuScreensTest : public GameScreensFixture {
 protected:
  engine::Vec2 centreOf(const std::string& name) {
    std::string error;
    engine::GameObject* o = engine::findObjectByPath(world, name, error);
    EXPECT_NE(o, nullptr) << error;
    return o ? o->worldRect().center() : engine::Vec2{};
  }
  static int brightness(const Screenshots::Pixel& p) { return Screenshots::channelSum(p); }
};

TEST_F(MainMenuScreensTest, NewPlayerAndProgressedPlayer) {
  startGame();
  // The play key is green; beside the round buttons' pictures their white discs show.
  const auto play = shoot("menu_main_new", centreOf("btn_play") + engine::Vec2{-100, 0});
  EXPECT_GT(play[1], play[0] + 40) << "the play button is drawn";
  screens.expectMatchesReference("menu_main_new");
  EXPECT_GT(brightness(shoot("menu_main_new", centreOf("btn_store") + engine::Vec2{0, 30})), 3 * 230);

  store().setInt("step", 8);
  openScene("Main");
  auto* menu = world.findObjectOfType<MainBtns>();
  ASSERT_NE(menu, nullptr);
  const auto card = shoot("menu_panel_my_game", centreOf("panel_my_game/card") + engine::Vec2{-150, 0});
  EXPECT_GT(brightness(card), 3 * 240) << "the other-games card is drawn";
  menu->panel_my_game->setActive(false);
  menu->AdsBtn->setActive(true);
  EXPECT_GT(brightness(shoot("menu_main_progress", centreOf("btn_group") + engine::Vec2{0, 30})), 3 * 230);
}

}  // namespace
