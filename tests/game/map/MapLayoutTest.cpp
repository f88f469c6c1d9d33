// Which step buttons the map shows for a frontier, how each looks, how far the map scrolls to the
// frontier, and how far up the player may scroll.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/ScrollRect.h"
#include "tests/game/map/MapFixture.h"

namespace {

class MapLayoutTest : public MapFixture {};

enum class Look { Passed, Open, Locked };

TEST_F(MapLayoutTest, ButtonsAndLooksByFrontier) {
  struct Case {
    int frontier;
    int first, shown;  // the first number shown and how many buttons
    int inMap;         // now_step_in_map
    float offset;      // how far parent_btns is lowered
  };
  const Case cases[] = {
      {1, 1, 6, 1, 0},            // 1 open, 2 to 6 locked
      {10, 1, 15, 10, 0},         // below 11: no offset
      {11, 1, 16, 11, 440},       // 11 x 40
      {35, 1, 40, 35, 1400},      // 35 x 40
      {36, 1, 41, 36, 1872},      // 36 x 52
      {96, 1, 100, 96, 4992},     // the 100-button limit cuts the locked ones short
      {100, 1, 100, 100, 5200},   // 99 passed, 100 open
      {101, 101, 6, 1, 0},        // the first hundred is not shown
      {297, 201, 99, 97, 5044},   // 298 and 299 locked, nothing past the last step
      {300, 201, 99, 100, 5200},  // every step solved
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("frontier " + std::to_string(c.frontier));
    openMap(c.frontier);
    const engine::Color green = MapManger::passedColor;
    EXPECT_EQ(map().step, c.frontier);
    EXPECT_EQ(map().now_step_in_map, c.inMap);
    EXPECT_FLOAT_EQ(buttons().rect().anchoredPosition.y, -c.offset);
    EXPECT_FLOAT_EQ(map().last_pos.y, -c.offset);

    for (int i = 0; i < MapManger::kStepsPerPart; ++i) {
      SCOPED_TRACE("button " + std::to_string(i));
      Step_btn& b = button(size_t(i));
      const bool shown = i < c.shown;
      ASSERT_EQ(b.gameObject().activeSelf(), shown);
      if (!shown) continue;
      const int number = c.first + i;
      EXPECT_EQ(b.id->text, std::to_string(number));
      const Look look = number < c.frontier ? Look::Passed : number == c.frontier ? Look::Open : Look::Locked;
      EXPECT_EQ(b.lock_img->activeSelf(), look == Look::Locked);
      EXPECT_EQ(b.id->gameObject().activeSelf(), look != Look::Locked);
      if (look == Look::Passed) {
        EXPECT_EQ(b.background->color, green);
        EXPECT_EQ(b.id->color, engine::Color::white());
      } else if (look == Look::Open) {
        EXPECT_EQ(b.background->color, engine::Color::white());
      } else {
        EXPECT_NE(b.background->color, green);
        EXPECT_NE(b.background->color, engine::Color::white());
      }
    }
    // The marker stands on the open step; with every step solved there is none.
    const bool marked = c.frontier <= frame().total_step_count;
    ASSERT_EQ(map().frontier_marker->activeSelf(), marked);
    if (marked) {
      EXPECT_EQ(map().frontier_marker->rect().anchoredPosition,
                buttons().child(size_t(c.frontier - c.first)).rect().anchoredPosition);
    }
  }
}

TEST_F(MapLayoutTest, AFrontierOutOfRangeReadsAsTheNearestValidOneAndIsLoggedOnce) {
  // A damaged or hand-edited store, or one from a build with more steps.
  struct Case {
    int stored, readAs, first;
  };
  const Case cases[] = {{0, 1, 1}, {-7, 1, 1}, {INT_MIN, 1, 1}, {305, 300, 201}, {INT_MAX, 300, 201}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    engine::LogCapture log;
    openMap(c.stored);
    EXPECT_EQ(map().step, c.readAs);
    EXPECT_EQ(button(0).id->text, std::to_string(c.first)) << "the part of the frontier is laid out";
    EXPECT_EQ(log.count("The stored frontier \"step\" is " + std::to_string(c.stored)), 1);
    // Read again (the main menu, the map once more): no second line.
    openScene("Main");
    openScene("Map");
    EXPECT_EQ(log.count("The stored frontier"), 1);
  }
}

TEST_F(MapLayoutTest, FrontiersAtTheEndsOfTheIntegerRangeStayInRange) {
  // The sanitizer build checks the arithmetic; what shows still follows the usual rules.
  startGame();
  frame().total_step_count = std::numeric_limits<int>::max();
  openMap(std::numeric_limits<int>::max());
  EXPECT_EQ(map().now_step_in_map, 0);
  for (int i = 0; i < MapManger::kStepsPerPart; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(button(size_t(i)).gameObject().activeSelf());
    EXPECT_EQ(button(size_t(i)).id->text, std::to_string(301 + i));
    EXPECT_EQ(button(size_t(i)).background->color, MapManger::passedColor);
  }
  EXPECT_FALSE(map().frontier_marker->activeSelf()) << "the frontier is far past this part";

  openMap(std::numeric_limits<int>::min());
  for (int i = 0; i < MapManger::kStepsPerPart; ++i)
    EXPECT_NE(button(size_t(i)).background->color, MapManger::passedColor) << "nothing is passed below step 1";
}

TEST_F(MapLayoutTest, ScrollingStopsAtTheShareOfThePartReached) {
  openMap(20);  // may scroll up to 20% of the part
  auto& scroll = *world.findObjectOfType<engine::ScrollRect>();
  const float start = buttons().rect().anchoredPosition.y;
  EXPECT_LT(scroll.verticalNormalizedPosition(), 0.2f);

  scroll.setVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(buttons().rect().anchoredPosition.y, start) << "past the progress: undone";
  scroll.setVerticalNormalizedPosition(0.19f);
  const float accepted = buttons().rect().anchoredPosition.y;
  EXPECT_LT(accepted, start);
  EXPECT_FLOAT_EQ(map().last_pos.y, accepted);
  scroll.setVerticalNormalizedPosition(0.21f);
  EXPECT_FLOAT_EQ(buttons().rect().anchoredPosition.y, accepted) << "back to the last accepted place";
  scroll.setVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(map().last_pos.y, 0) << "down to the first step is always allowed";
}

TEST_F(MapLayoutTest, AFingerDragsTheMapAndTheLandscapeWithIt) {
  openMap(50);
  auto& pointer = engine::PointerInput::of(world);
  engine::GameObject& art = *buttons().parent()->childNamed("map_art");
  const float start = buttons().rect().anchoredPosition.y;
  // Finger up the screen: the map follows it, towards the first steps.
  pointer.press({40, 700});
  world.advanceFrames(1);
  for (float y = 650; y >= 400; y -= 50) {
    pointer.moveTo({40, y});
    world.advanceFrames(1);
  }
  EXPECT_FLOAT_EQ(buttons().rect().anchoredPosition.y, start + 300);
  EXPECT_FLOAT_EQ(art.rect().anchoredPosition.y, buttons().rect().anchoredPosition.y);
  // Back down and further, past the player's progress: the map stops where it was allowed.
  for (float y = 450; y <= 890; y += 40) {
    pointer.moveTo({40, y});
    world.advanceFrames(1);
  }
  pointer.release();
  world.advanceSeconds(1);
  auto& scroll = *world.findObjectOfType<engine::ScrollRect>();
  EXPECT_LE(scroll.verticalNormalizedPosition(), 0.5f);
  EXPECT_LE(buttons().rect().anchoredPosition.y, start + 60);
  EXPECT_FLOAT_EQ(art.rect().anchoredPosition.y, buttons().rect().anchoredPosition.y);
}

}  // namespace
