// After a frontier win the map's pin travels from the passed step's button to the new frontier's; any
// other opening of the map shows it at the frontier at once. Wherever it stands it covers no step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/map/MapFixture.h"

namespace {

class MapPinTravelTest : public MapFixture {
 protected:
  engine::Vec2 pin() { return map().frontier_marker->rect().anchoredPosition; }
  engine::Vec2 at(size_t index) { return buttons().child(index).rect().anchoredPosition; }
  void winFrontier(int step) {
    store().setInt("step", step);
    frame().now_step = step;
    frame().won();
    frame().won_panel->setActive(false);
  }
};

TEST_F(MapPinTravelTest, AFrontierWinMovesThePinFromThePassedStepToTheNewOne) {
  startGame();
  winFrontier(5);
  openScene("Map");
  ASSERT_TRUE(map().frontier_marker->activeSelf());
  EXPECT_NE(pin(), at(5)) << "on its way";
  world.advanceSeconds(1);
  EXPECT_EQ(pin(), at(5)) << "at step 6";

  // The next opening shows it in place.
  openScene("Map");
  EXPECT_EQ(pin(), at(5));
}

TEST_F(MapPinTravelTest, AWinBelowTheFrontierLeavesThePinInPlace) {
  startGame();
  store().setInt("step", 6);
  frame().now_step = 3;
  frame().won();
  frame().won_panel->setActive(false);
  openScene("Map");
  EXPECT_EQ(pin(), at(5));
}

// Along the whole road (its bends and its crossings of the middle), the pin and its bounce cover neither
// the frontier's button nor a neighbour's.
TEST_F(MapPinTravelTest, ThePinCoversNoStepButton) {
  for (int frontier = 1; frontier <= 40; ++frontier) {
    SCOPED_TRACE("frontier " + std::to_string(frontier));
    openMap(frontier);
    engine::GameObject* pinObject = map().frontier_marker->childNamed("pin");
    ASSERT_NE(pinObject, nullptr);
    const engine::Vec2 centre = pin() + pinObject->rect().anchoredPosition + engine::Vec2{0, 5};
    for (size_t i = 0; i < buttons().childCount(); ++i) {
      const engine::GameObject& other = buttons().child(i);
      if (!other.activeSelf() || !other.getComponent<Step_btn>()) continue;
      const engine::Vec2 d = other.rect().anchoredPosition - centre;
      EXPECT_FALSE(std::abs(d.x) < (42 + 64) / 2.0f && std::abs(d.y) < (52 + 64) / 2.0f) << "step " << i + 1;
    }
  }
}

}  // namespace
