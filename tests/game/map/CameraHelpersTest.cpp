// The two camera helpers: the camera's size by the screen's shape, and dragging a camera vertically.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Camera.h"
#include "game/Script_main/CameraScript.h"
#include "game/Script_main/MainCameraScroll.h"
#include "tests/game/map/MapFixture.h"

namespace {

TEST(CameraScriptTest, SizeByAspect) {
  struct Case {
    int width, height;
    float size;
  };
  const Case cases[] = {
      {414, 896, 448},      // the design's screen: aspect 0.46205357 exactly
      {400, 1000, 517.5f},  // aspect 0.4: taller, the width stays 414
      {1080, 2400, 460},    // a common tall phone
      {768, 1024, 448},     // wider than the design: the height stays 896
      {414, 0, 448},        // no screen yet: the design's size, never infinite
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::World world;
    world.platform().screenWidth = c.width;
    world.platform().screenHeight = c.height;
    engine::GameObject& cameraObject = world.createObject("Main Camera");
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.orthographicSize = 1;
    cameraObject.addComponent<CameraScript>();
    world.advanceFrames(1);
    EXPECT_NEAR(camera.orthographicSize, c.size, 0.01f);
    if (c.height > 0) {
      const engine::Vec2 seen = camera.visibleSize(c.width, c.height);
      EXPECT_GE(seen.x, 414 - 0.01f);
      EXPECT_GE(seen.y, 896 - 0.01f);
    }
  }
  EXPECT_EQ(CameraScript::sizeFor(0.46205357f), 448.0f);
  EXPECT_NEAR(CameraScript::sizeFor(0.4f), 517.5f, 0.001f);
}

TEST(CameraScriptTest, FitsItsOwnCameraOnly) {
  engine::World world;
  world.platform().screenWidth = 400;
  world.platform().screenHeight = 1000;
  // Another camera comes first in the tree: it is not the script's to fit.
  auto& other = world.createObject("Other Camera").addComponent<engine::Camera>();
  other.orthographicSize = 100;
  engine::GameObject& ownObject = world.createObject("Main Camera");
  auto& own = ownObject.addComponent<engine::Camera>();
  ownObject.addComponent<CameraScript>();
  engine::LogCapture log;
  world.createObject("no camera here").addComponent<CameraScript>();
  world.advanceFrames(1);
  EXPECT_NEAR(own.orthographicSize, 517.5f, 0.01f);
  EXPECT_EQ(other.orthographicSize, 100);
  EXPECT_TRUE(log.containsError("'no camera here' has no camera to fit"));
}

TEST(MainCameraScrollTest, DragsAgainstThePointerOnlyWhileHeld) {
  engine::World world;
  world.platform().screenWidth = 414;
  world.platform().screenHeight = 896;
  auto& pointer = engine::PointerInput::of(world);
  engine::GameObject& cameraObject = world.createObject("Main Camera");
  cameraObject.addComponent<engine::Camera>();
  auto& scroll = cameraObject.addComponent<MainCameraScroll>();
  world.advanceFrames(1);
  const auto y = [&] { return cameraObject.rect().anchoredPosition.y; };

  pointer.moveTo({200, 300});  // moving without a press drags nothing
  world.advanceFrames(1);
  EXPECT_EQ(y(), 0);
  pointer.press({200, 500});
  world.advanceFrames(1);
  pointer.moveTo({200, 400});  // 100 units up the screen: the camera goes 100 down
  world.advanceFrames(1);
  EXPECT_FLOAT_EQ(y(), -100);
  world.advanceFrames(3);  // held still: no drift
  EXPECT_FLOAT_EQ(y(), -100);
  scroll.panSpeed = 25;
  pointer.moveTo({200, 480});  // 80 down at half the speed
  world.advanceFrames(1);
  EXPECT_FLOAT_EQ(y(), -60);
  EXPECT_EQ(cameraObject.rect().anchoredPosition.x, 0) << "only vertically";
  pointer.release();
  world.advanceFrames(1);
  pointer.moveTo({200, 100});
  world.advanceFrames(1);
  EXPECT_FLOAT_EQ(y(), -60);
}

class MapCameraTest : public MapFixture {};

TEST_F(MapCameraTest, TheMapFitsItsCameraToATallScreen) {
  world.platform().screenWidth = 400;
  world.platform().screenHeight = 1000;
  openMap(1);
  EXPECT_NEAR(engine::Camera::main()->orthographicSize, 517.5f, 0.01f);
  // One helper, on the camera itself.
  const auto helpers = world.findObjectsOfType<CameraScript>();
  ASSERT_EQ(helpers.size(), 1u);
  EXPECT_TRUE(helpers.front()->gameObject().getComponent<engine::Camera>());
}

}  // namespace
