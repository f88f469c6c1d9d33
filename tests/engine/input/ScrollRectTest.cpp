// The scroll view driven by the real pointer: position 1 at the top going toward 0, clamping at both ends,
// a change event per change, the glide after a release, and clicks inside the content.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PointerTestUtil.h"
#include "engine/core/Log.h"
#include "engine/render/FrameSignature.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

struct Scroll : testing::Test, test::PointerWorld {
  // A 300 x 400 viewport at the centre; its content hangs from the top.
  GameObject& view = box("scroll", {0, 0}, {300, 400});
  GameObject& content = makeContent(1000);
  ScrollRect& scroll = makeScroll();
  std::vector<float> changes;

  GameObject& makeContent(float height) {
    auto& c = world.createObject("content", &view);
    c.rect().anchorMin = c.rect().anchorMax = c.rect().pivot = {0.5f, 1};
    c.rect().setSize({300, height});
    return c;
  }
  ScrollRect& makeScroll() {
    auto& s = view.addComponent<ScrollRect>();
    s.content = &content;
    s.onValueChanged.addListener([this](Vec2 v) { changes.push_back(v.y); });
    return s;
  }
  // Press at the centre, move up by dy in steps of 10 units, one step a frame; release in the last frame.
  void dragUp(float dy) {
    press({0, 0});
    const float step = dy > 0 ? 10.0f : -10.0f;
    for (float y = step; std::abs(y) <= std::abs(dy); y += step) {
      moveTo({0, y});
      world.advanceFrames(1);
    }
    input.release();
    world.advanceFrames(1);
  }
};

TEST_F(Scroll, DraggingUpRunsFromOneTowardZeroAndClampsAtBothEnds) {
  scroll.inertia = false;
  world.advanceFrames(1);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-6);

  struct Case {
    float dragUp;
    float expected;
  };
  // 600 units of content beyond the viewport.
  const Case cases[] = {{150, 0.75f}, {300, 0.25f}, {1000, 0}, {-2000, 1}, {60, 0.9f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dragUp);
    changes.clear();
    dragUp(c.dragUp);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), c.expected, 1e-4);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), c.expected, 1e-4);
    for (size_t i = 1; i < changes.size(); ++i)
      EXPECT_NE(changes[i], changes[i - 1]) << "fired without a change";
  }
  // Clamped: the content's edges never come inside the viewport's.
  dragUp(1000);
  EXPECT_NEAR(content.worldRect().y, view.worldRect().y, 1e-3);
  dragUp(-1000);
  EXPECT_NEAR(content.worldRect().y + 1000, view.worldRect().y + 400, 1e-3);
}

TEST_F(Scroll, GlidesAfterTheReleaseSlowingByTheRatePerSecondThenStops) {
  content.rect().setSize({300, 20000});
  world.advanceFrames(1);
  dragUp(100);  // 10 units a frame: 600 a second
  const float atRelease = scroll.verticalNormalizedPosition();
  const float speed = scroll.velocity().y;
  EXPECT_GT(speed, 300);
  EXPECT_FALSE(scroll.dragging());

  world.advanceSeconds(1);
  EXPECT_LT(scroll.verticalNormalizedPosition(), atRelease);
  EXPECT_NEAR(scroll.velocity().y, speed * 0.135f, speed * 0.01f);

  world.advanceSeconds(10);
  EXPECT_EQ(scroll.velocity().y, 0);
  const float rest = scroll.verticalNormalizedPosition();
  changes.clear();
  world.advanceSeconds(1);
  EXPECT_EQ(scroll.verticalNormalizedPosition(), rest);
  EXPECT_TRUE(changes.empty());
  // The glide covered about speed / ln(1 / rate) units beyond the drag.
  const float glided = (atRelease - rest) * (20000 - 400);
  EXPECT_NEAR(glided, speed / std::log(1 / 0.135f), speed * 0.05f);
}

TEST_F(Scroll, AGlideGetsEveryFrameAndThenTheScreenIsStill) {
  content.rect().setSize({300, 20000});
  world.advanceFrames(1);
  EXPECT_TRUE(std::isinf(world.idleFor())) << "nothing moves before the drag";
  dragUp(100);
  ASSERT_GT(scroll.velocity().y, 300);

  // While it glides every frame is asked for, and every frame shows the content somewhere new.
  const ViewMapping mapping = ViewMapping::of(world);
  int glideFrames = 0;
  uint64_t last = frameSignature(world, mapping);
  while (scroll.velocity().y != 0 && glideFrames < 2000) {
    EXPECT_EQ(world.idleFor(), 0) << "after " << glideFrames << " frames of the glide";
    world.advanceFrames(1);
    ++glideFrames;
    const uint64_t now = frameSignature(world, mapping);
    if (scroll.velocity().y != 0) {
      EXPECT_NE(now, last) << "frame " << glideFrames << " drew nothing new";
    }
    last = now;
  }
  EXPECT_GT(glideFrames, 60) << "a fling of 600 units a second glides for more than a second";
  EXPECT_LT(glideFrames, 2000) << "the glide comes to rest";

  // At rest: no frame is asked for and what a frame would draw stays the same.
  EXPECT_TRUE(std::isinf(world.idleFor()));
  const uint64_t still = frameSignature(world, mapping);
  world.advanceSeconds(2);
  EXPECT_TRUE(std::isinf(world.idleFor()));
  EXPECT_EQ(frameSignature(world, mapping), still);
}

TEST_F(Scroll, AGlideStopsAtTheEnd) {
  world.advanceFrames(1);
  press({0, 0});
  for (float y = 40; y <= 400; y += 40) {
    moveTo({0, y});
    world.advanceFrames(1);
  }
  input.release();
  world.advanceSeconds(3);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-5);
  EXPECT_EQ(scroll.velocity().y, 0);
  EXPECT_NEAR(changes.back(), 0, 1e-5);
}

TEST_F(Scroll, SettingThePositionMovesTheContentAndReportsIt) {
  world.advanceFrames(1);
  scroll.setVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(content.worldRect().y, view.worldRect().y - 0.25f * 600, 1e-3);
  EXPECT_EQ(changes, (std::vector<float>{scroll.verticalNormalizedPosition()}));
  scroll.setVerticalNormalizedPosition(0.25f);  // unchanged: no event
  scroll.setVerticalNormalizedPosition(7);
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-6);
}

TEST_F(Scroll, ButtonsInTheContentClickOnATapButNotAfterADrag) {
  scroll.inertia = false;
  int clicks = 0;
  auto& row = box("row", {0, -150}, {280, 60}, &content);
  row.rect().anchorMin = row.rect().anchorMax = {0.5f, 1};
  row.addComponent<Button>().onClick.addListener([&] { ++clicks; });
  world.advanceFrames(1);
  // The row's centre: 150 below the content's top, which is 200 above the centre.
  tap({0, 50});
  EXPECT_EQ(clicks, 1);
  press({0, 50});
  moveTo({0, 120});
  world.advanceFrames(1);
  input.release();
  world.advanceFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 70.0f / 600, 1e-4);
}

TEST_F(Scroll, ContentFollowsThePointerUnderAScaledParent) {
  scroll.inertia = false;
  view.rect().localScale = {0.5f, 0.5f};
  world.advanceFrames(1);
  const float top = content.worldRect().y;
  dragUp(100);
  EXPECT_NEAR(content.worldRect().y - top, 100, 1e-3);
  // 500 units of content beyond the viewport's 200, in canvas units.
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 100.0f / 300, 1e-4);
}

// A row of the content, `from` units below its top, where it stands now.
Rect rowBelow(const GameObject& content, float from, float height = 60) {
  const Rect c = content.worldRect();
  return {c.x, c.y + c.h - from - height, c.w, height};
}

TEST_F(Scroll, RevealMovesTheLeastThatShowsAnAreaAndNeverPastTheEnds) {
  world.advanceFrames(1);
  // Its lower edge comes to 10 above the window's: 270 units of the 600 there are to scroll.
  scroll.reveal(rowBelow(content, 600), 10);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 270.0f / 600, 1e-4);
  EXPECT_EQ(changes.size(), 1u);
  // Already shown: nothing moves, nothing is reported.
  scroll.reveal(rowBelow(content, 600), 10);
  EXPECT_EQ(changes.size(), 1u);
  // The last row, with more margin than there is content left: the content's end stops it.
  scroll.reveal(rowBelow(content, 940), 50);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-5);
  EXPECT_NEAR(content.worldRect().y, view.worldRect().y, 1e-3);
  // Back up to the first row: its top 10 below the window's.
  scroll.reveal(rowBelow(content, 0), 10);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-5);
}

TEST_F(Scroll, ARevealSlidesEasingOutAndAFingerTakesOver) {
  world.advanceFrames(1);
  scroll.reveal(rowBelow(content, 600), 0, 0.25);
  EXPECT_EQ(scroll.verticalNormalizedPosition(), 1) << "nothing moves before the next frame";
  world.advanceFrames(1);
  // Eased out: the first of 15 frames covers more than a fifteenth of the way.
  const float first = 1 - scroll.verticalNormalizedPosition();
  EXPECT_GT(first, 2.0f / 15 * 260 / 600);
  EXPECT_EQ(world.idleFor(), 0) << "a slide asks for every frame";
  world.advanceSeconds(0.3);
  EXPECT_FALSE(scroll.revealing());
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 260.0f / 600, 1e-4);

  // On the way back up, asked for a row still shown but which the slide would leave out: the area counts
  // where the slide leaves it, and the slide stops short with the row at the window's bottom.
  scroll.reveal(rowBelow(content, 0), 0, 0.25);
  world.advanceFrames(2);
  scroll.reveal(rowBelow(content, 400), 0, 0.25);
  world.advanceSeconds(0.3);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 60.0f / 600, 1e-4);

  // A press that drags stops the slide where it is.
  scroll.inertia = false;
  scroll.reveal(rowBelow(content, 600), 0, 0.25);
  world.advanceFrames(2);
  press({0, 0});
  moveTo({0, 20});
  world.advanceFrames(1);
  EXPECT_FALSE(scroll.revealing());
  const float held = scroll.verticalNormalizedPosition();
  world.advanceSeconds(0.3);
  EXPECT_EQ(scroll.verticalNormalizedPosition(), held);
  input.release();
  world.advanceFrames(1);
}

TEST_F(Scroll, ShortContentStaysAtTheTopAndMissingContentIsLogged) {
  content.rect().setSize({300, 300});
  world.advanceFrames(1);
  dragUp(100);
  EXPECT_EQ(scroll.verticalNormalizedPosition(), 1);
  EXPECT_NEAR(content.worldRect().y + 300, view.worldRect().y + 400, 1e-3);

  LogCapture log;
  auto& bare = box("bare", {0, 0}, {100, 100}).addComponent<ScrollRect>();
  world.advanceFrames(1);
  EXPECT_EQ(bare.normalizedPosition(), (Vec2{0, 1}));
  EXPECT_TRUE(log.containsError("'canvas/bare' has no content"));
}

}  // namespace
