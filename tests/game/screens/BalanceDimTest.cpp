// The balance belongs to the screen: a panel that dims the screen dims it too (the map's notices, the
// frame's panels over a level and over the menu), while without a panel it is drawn over the screen. On
// the map it sits on a band of its own, so no step ever scrolls under it or takes a press meant for it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/MapManger.h"
#include "game/Script_main/CoinsManger.h"
#include "tests/game/GameScreensFixture.h"

namespace {

class BalanceDimTest : public GameScreensFixture {
 protected:
  static engine::GameObject* named(engine::GameObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    for (size_t i = 0; i < o.childCount(); ++i)
      if (engine::GameObject* found = named(o.child(i), name)) return found;
    return nullptr;
  }
  // The coin on the balance pill, a bright yellow while nothing covers it.
  engine::Vec2 coin() {
    return wallet().balance_bar->childNamed("balance")->childNamed("coin")->worldRect().center();
  }
};

TEST_F(BalanceDimTest, EveryPanelDimsTheBalanceWithTheRestOfTheScreen) {
  startGame();
  struct Case {
    const char* scene;
    const char* panel;
  };
  const Case cases[] = {{"Map", "panel_lock_step"},
                        {"Map", "panel_refused"},
                        {"Game1", "panel_Qut"},
                        {"Game1", "won_panel"},
                        {"Main", "panel_settings"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.panel);
    openScene(c.scene);
    const int bright = Screenshots::channelSum(shoot(std::string("balance_") + c.scene, coin()));
    EXPECT_GT(bright, 400) << "the coin shows";
    engine::GameObject* panel = nullptr;
    for (engine::GameObject* root : world.roots())
      if (!panel) panel = named(*root, c.panel);
    ASSERT_NE(panel, nullptr);
    panel->setActive(true);
    const int dimmed =
        Screenshots::channelSum(shoot(std::string("balance_") + c.scene + "_" + c.panel, coin()));
    EXPECT_LT(dimmed, bright * 0.5) << "dimmed like the screen under the panel";
    panel->setActive(false);
  }
}

TEST_F(BalanceDimTest, OnTheMapTheBalanceSitsOnABandThatStepsScrollUnder) {
  startGame();
  store().setInt("step", 1);
  openScene("Map");
  engine::GameObject* bar = nullptr;
  for (engine::GameObject* root : world.roots())
    if (root->name() == "Canvas") bar = root->childNamed("top_bar");
  ASSERT_NE(bar, nullptr);
  const engine::Rect band = bar->worldRect();
  const engine::Rect pill = wallet().balance_bar->childNamed("balance")->worldRect();
  EXPECT_LE(band.y, pill.y) << "the band reaches below the balance";

  // The first step as if scrolled up under the band: a press there does not open it.
  auto* map = world.findObjectOfType<MapManger>();
  engine::GameObject& first = map->parent_btns->child(0);
  const engine::Vec2 under{0, band.y + 12};
  engine::Vec2& at = first.rect().anchoredPosition;
  at = at + (under - first.worldRect().center());
  world.advanceFrames(1);
  ASSERT_TRUE(first.worldRect().contains(under));
  const auto press = [this](engine::Vec2 point) {
    auto& input = engine::PointerInput::of(world);
    const engine::Vec2 half = world.canvasSize() * 0.5f;
    input.press({point.x + half.x, half.y - point.y});
    input.release();
    world.advanceFrames(1);
  };
  press(under);
  EXPECT_FALSE(map->stageRunning()) << "the band took the press";
  // Below the band the same button opens its step.
  at = at + (engine::Vec2{0, 0} - first.worldRect().center());
  world.advanceFrames(1);
  press({0, 0});
  EXPECT_TRUE(map->stageRunning());
}

}  // namespace
