// The map rendered headless at the design's size, for a person to look at (screenshots/ in the build
// folder): a new player, the first step of each later part, a player in the middle of the first part,
// the stage animation, the lock notice, the notice of a refused step.
#include <gtest/gtest.h>

#include "tests/game/Screenshots.h"
#include "tests/game/map/MapFixture.h"

namespace {

class MapScreensTest : public MapFixture {
 protected:
  void shoot(const std::string& name) {
    world.advanceFrames(1);
    screens.shoot(world, name);
  }

  Screenshots screens;
};

TEST_F(MapScreensTest, FrontiersStageAndLockNotice) {
  openMap(1);
  shoot("map_frontier_1");
  // The first step of the second and the third part: each part has a landscape of its own.
  openMap(101);
  shoot("map_frontier_101");
  openMap(201);
  shoot("map_frontier_201");
  openMap(37);
  shoot("map_frontier_37");
  // The landscape, the road and the buttons around the frontier against their committed picture.
  screens.expectMatchesReference("map_frontier_37");
  button(40).click();
  shoot("map_lock_notice");
  map().panel_lock_step->setActive(false);
  button(36).click();
  world.advanceSeconds(0.5);
  shoot("map_stage_caption");
  world.advanceSeconds(1.2);
  shoot("map_stage_flag");
}

TEST_F(MapScreensTest, RefusedStepNotice) {
  openMap(37);
  useSteps(40, 99);
  button(36).click();
  world.advanceSeconds(3.2);
  ASSERT_TRUE(map().panel_refused->activeSelf());
  shoot("map_refused_notice");
}

}  // namespace
