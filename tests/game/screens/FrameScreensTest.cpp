// The home screen and each of the frame's panels over it, rendered headless at the design's size. The
// pictures land in the build folder (screenshots/) for a person to look at; the test checks that each
// panel's card is really drawn in the middle of the screen, over the dimmed scene.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/game/GameScreensFixture.h"

namespace {

class FrameScreensTest : public GameScreensFixture {
 protected:
  void SetUp() override { startGame(); }
};

TEST_F(FrameScreensTest, HomeScreenAndEachFramePanel) {
  // Beside the play button, where only the background is.
  const auto home = shoot("main", {-180, 60});
  EXPECT_LT(home[0] + home[1] + home[2], 3 * 250) << "the background gradient is drawn";

  const std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> panels = {
      {"won_panel", frame().won_panel},
      {"panel_Review", frame().panel_Review},
      {"panel_Qut", frame().panel_Qut},
      {"panel_video", frame().panel_video},
      {"panel_no_video", frame().panel_no_video},
      {"panel_loading", frame().panel_loading},
      {"panel_buy_coins", wallet().panel_buy_coins},
  };
  for (const auto& [name, panel] : panels) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(panel);
    panel->setActive(true);
    world.advanceFrames(1);
    // Inside the white card's margin, beside its buttons; outside it, the dimmed scene.
    const engine::Rect card = panel->child(0).worldRect();
    const auto inside = shoot(name, {card.x + 12, card.center().y});
    EXPECT_GT(inside[0] + inside[1] + inside[2], 3 * 240);
    const auto outside = shoot(name, {0, card.y - 20});
    EXPECT_LT(outside[0] + outside[1] + outside[2], 3 * 120);
    // The panels players see most, against their committed pictures: a layout fault fails here.
    if (name == "won_panel" || name == "panel_buy_coins") screens.expectMatchesReference(name);
    panel->setActive(false);
  }

  // The end screen after the last step.
  store().setInt("step", frame().total_step_count);
  frame().now_step = frame().total_step_count;
  frame().won();
  world.advanceFrames(2);
  ASSERT_EQ(world.activeSceneName(), "finsh");
  const auto end = shoot("finsh", {-168, 40});
  EXPECT_GT(end[0] + end[1] + end[2], 3 * 240) << "the end card is drawn";
}

}  // namespace
