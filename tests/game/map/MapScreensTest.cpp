// The map rendered headless at the design's size, for a person to look at (screenshots/ in the build
// folder): a new player, a player in the middle of the first part, the stage animation, the lock notice.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"
#include "tests/game/map/MapFixture.h"

namespace {

class MapScreensTest : public MapFixture {
 protected:
  void SetUp() override {
    world.platform().screenWidth = 414;
    world.platform().screenHeight = 896;
    std::filesystem::create_directories(folder);
  }
  void shoot(const std::string& name) {
    world.advanceFrames(1);
    renderer.render(world, engine::ViewMapping::of(world));
    EXPECT_TRUE(target.savePng(folder + "/" + name + ".png"));
  }

  std::string folder = HURUF_BINARY_DIR "/screenshots";
  engine::OffscreenTarget target{414, 896};
  engine::Renderer renderer{target.renderer(), HURUF_SOURCE_DIR "/assets/fonts"};
};

TEST_F(MapScreensTest, FrontiersStageAndLockNotice) {
  openMap(1);
  shoot("map_frontier_1");
  openMap(37);
  shoot("map_frontier_37");
  button(40).click();
  shoot("map_lock_notice");
  map().panel_lock_step->setActive(false);
  button(36).click();
  world.advanceSeconds(0.5);
  shoot("map_stage_caption");
  world.advanceSeconds(1.2);
  shoot("map_stage_flag");
}

}  // namespace
