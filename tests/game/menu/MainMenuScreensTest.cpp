// The home screen rendered headless at the design's size, for a new player and for one who has made
// progress (with the other-games panel and the privacy button), into the build folder (screenshots/).
// The checks catch a screen that draws nothing where its buttons are.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"
#include "game/Script_main/MainBtns.h"
#include "tests/game/GameFixture.h"

namespace {

class MainMenuScreensTest : public GameFixture {
 protected:
  void SetUp() override {
    world.platform().screenWidth = 414;
    world.platform().screenHeight = 896;
    std::filesystem::create_directories(folder);
  }
  // Renders the current frame and saves it; returns the pixel at a point in canvas units.
  std::array<int, 4> shoot(const std::string& name, engine::Vec2 at = {}) {
    world.advanceFrames(1);
    const auto mapping = engine::ViewMapping::of(world);
    renderer.render(world, mapping);
    EXPECT_TRUE(target.savePng(folder + "/" + name + ".png"));
    const auto pixels = target.rgba();
    const engine::Rect px = mapping.toPixels({at.x, at.y, 0, 0});
    const size_t i = (size_t(px.y) * target.width() + size_t(px.x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  engine::Vec2 centreOf(const std::string& name) {
    std::string error;
    engine::GameObject* o = engine::findObjectByPath(world, name, error);
    EXPECT_NE(o, nullptr) << error;
    return o ? o->worldRect().center() : engine::Vec2{};
  }
  static int brightness(const std::array<int, 4>& p) { return p[0] + p[1] + p[2]; }

  std::string folder = HURUF_BINARY_DIR "/screenshots";
  engine::OffscreenTarget target{414, 896};
  engine::Renderer renderer{target.renderer(), HURUF_SOURCE_DIR "/assets/fonts"};
};

TEST_F(MainMenuScreensTest, NewPlayerAndProgressedPlayer) {
  startGame();
  // The play key is green; beside the round buttons' pictures their white discs show.
  const auto play = shoot("menu_main_new", centreOf("btn_play") + engine::Vec2{-100, 0});
  EXPECT_GT(play[1], play[0] + 40) << "the play button is drawn";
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
