// After a frontier win the map's pin travels from the passed step's button to the new frontier's; any
// other opening of the map shows it at the frontier at once.
#include <gtest/gtest.h>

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

}  // namespace
