#include <gtest/gtest.h>

#include "tests/game/Screenshots.h"
#include "tests/game/scattered_letters/ScatteredFixture.h"

namespace {

class ScatteredScreensTest : public ScatteredFixture {
 protected:
  Screenshots screens;
};

TEST_F(ScatteredScreensTest, Smoke) {
  open(threeWords(), 30, world->service<engine::Resources>().texture("emoji/1f9e9"));
  world->advanceSeconds(0.5);
  screens.shoot(*world, "scattered_smoke_start");
  auto& input = world->service<engine::PointerInput>();
  auto px = [&](int i) {
    auto c = tile(i).gameObject().worldRect().center();
    auto r = engine::ViewMapping::of(*world).toPixels({c.x, c.y, 0, 0});
    return engine::Vec2{r.x, r.y};
  };
  input.press(px(0));
  world->advanceFrames(1);
  input.moveTo(px(1));
  world->advanceFrames(1);
  input.moveTo(px(4));
  world->advanceFrames(1);
  input.moveTo(px(8) + engine::Vec2{10, 20});
  world->advanceSeconds(0.3);
  screens.shoot(*world, "scattered_smoke_trace");
}

}  // namespace
