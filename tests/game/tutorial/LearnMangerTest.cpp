// The tutorial overlay: created by the frame on its steps, kept through the change to the puzzle scene,
// stepped by the events a puzzle reports, gone at the end of its sequence or when the level is left; and
// the hint never takes the presses meant for the board under it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Script_main/LearnManger.h"
#include "tests/game/GameFixture.h"

namespace {

class LearnMangerTest : public StartedGameFixture {
 protected:
  void SetUp() override {
    StartedGameFixture::SetUp();
    // A puzzle scene stand-in: a board that takes presses everywhere, and a letter stand low on it.
    world.registerScene("Board", [this](engine::World& w) {
      auto& canvas = w.createObject("Canvas");
      canvas.rect().stretch();
      canvas.addComponent<engine::Canvas>();
      auto& board = w.createObject("board", &canvas);
      board.rect().stretch();
      board.addComponent<engine::Image>();
      board.addComponent<engine::Button>().onClick.addListener([this] { ++boardPresses; });
      auto& stand = w.createObject("stand_btn", &canvas);
      stand.rect().anchoredPosition = {90, -280};
      stand.rect().sizeDelta = {300, 120};
    });
  }

  // What a puzzle does on a tutorial event: report it only while the frame says a tutorial runs.
  bool report(int type) {
    if (!frame().isLearnMood) return false;
    auto* overlay = world.findObjectOfType<LearnManger>();
    if (!overlay) return false;
    overlay->learn(type);
    world.advanceFrames(1);
    return true;
  }
  // Opens a tutorial step as the launcher does, then the puzzle's scene.
  engine::Ref<LearnManger> openStep(int step) {
    frame().now_step = step;
    frame().checkLearn();
    openScene("Board");
    return engine::Ref<LearnManger>(world.findObjectOfType<LearnManger>());
  }
  // The visible panels of every type, by name.
  static std::vector<std::string> shown(LearnManger& overlay) {
    std::vector<std::string> out;
    for (const auto& [type, panels] : overlay.panels)
      for (const auto& panel : panels)
        if (panel && panel->activeSelf()) out.push_back(panel->name());
    return out;
  }
  void tapAt(engine::Vec2 canvasPoint) {
    auto& input = engine::PointerInput::of(world);
    input.press({canvasPoint.x + 207, 448 - canvasPoint.y});
    input.release();
    world.advanceFrames(1);
  }

  int boardPresses = 0;
};

using Panels = std::vector<std::string>;

TEST_F(LearnMangerTest, CrosswordShowsTwoPanelsThenEnds) {
  auto overlay = openStep(frame().LearnGame1);
  ASSERT_TRUE(overlay) << "the overlay survives the change to the puzzle scene";
  EXPECT_TRUE(frame().isLearnMood);
  EXPECT_EQ(shown(*overlay), Panels{});

  ASSERT_TRUE(report(1));  // board built
  EXPECT_EQ(shown(*overlay), Panels{"type1panel1"});
  ASSERT_TRUE(report(1));  // first press
  EXPECT_EQ(shown(*overlay), Panels{"type1panel2"});
  ASSERT_TRUE(report(1));  // second press
  EXPECT_FALSE(overlay);
  EXPECT_FALSE(frame().isLearnMood);
  EXPECT_FALSE(report(1)) << "later presses report nothing";
}

TEST_F(LearnMangerTest, OtherPuzzlesShowTheirPanelThenEndAtTheFirstPress) {
  struct Case {
    int type;
    int step;  // 0: made directly, no step opens it
    const char* panel;
  };
  const Case cases[] = {{2, frame().LearnGame2, "type2panel"},
                        {4, frame().LearnGame4, "type4panel"},
                        {6, frame().LearnGame6, "type6panel"},
                        {3, 0, "type3panel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    ASSERT_GT(c.step + (c.step == 0), 0);
    engine::Ref<LearnManger> overlay;
    if (c.step) {
      overlay = openStep(c.step);
    } else {
      openScene("Board");
      world.instantiate(frame().LearnMangerPref);
      overlay = engine::Ref<LearnManger>(world.findObjectOfType<LearnManger>());
    }
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(report(c.type));
    EXPECT_EQ(shown(*overlay), Panels{c.panel});
    ASSERT_TRUE(report(c.type));
    EXPECT_FALSE(overlay);
    EXPECT_FALSE(frame().isLearnMood);
  }
}

TEST_F(LearnMangerTest, OtherTypesOnlyCountAndTheCountIsShared) {
  auto overlay = openStep(frame().LearnGame1);
  ASSERT_TRUE(overlay);
  // The quick question (19) has no tutorial, and 5 is no kind's type.
  for (int type : {0, 5, 7, 19, -1}) ASSERT_TRUE(report(type));
  EXPECT_EQ(overlay->nowLearnStep, 5);
  EXPECT_EQ(shown(*overlay), Panels{});
  EXPECT_TRUE(frame().isLearnMood);
  // The counter is the overlay's, not the type's: the crossword now ends at its first event.
  ASSERT_TRUE(report(1));
  EXPECT_FALSE(overlay);
}

TEST_F(LearnMangerTest, LeavingTheLevelRemovesTheOverlayAndAReplayStartsAfresh) {
  auto overlay = openStep(frame().LearnGame1);
  ASSERT_TRUE(report(1));
  ASSERT_TRUE(report(1));
  openScene("Board");  // a second scene load: still there
  ASSERT_TRUE(overlay);
  EXPECT_EQ(shown(*overlay), Panels{"type1panel2"});

  frame().Qut_btn(true);
  world.advanceFrames(2);
  EXPECT_FALSE(overlay);
  EXPECT_FALSE(frame().isLearnMood);
  EXPECT_EQ(world.activeSceneName(), "Map");

  auto replay = openStep(frame().LearnGame1);
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->nowLearnStep, 0);
  ASSERT_TRUE(report(1));
  EXPECT_EQ(shown(*replay), Panels{"type1panel1"});
}

TEST_F(LearnMangerTest, TheHintPointsAtItsControlAndLetsPressesThrough) {
  auto overlay = openStep(frame().LearnGame1);
  ASSERT_TRUE(report(1));
  // No grid in this scene: the hand stays at the grid's usual place, the card below the hand.
  engine::GameObject* hand = overlay->panel(1)->childNamed("hand");
  engine::GameObject* card = overlay->panel(1)->childNamed("card");
  ASSERT_TRUE(hand && card);
  EXPECT_EQ(hand->rect().anchoredPosition, (engine::Vec2{0, 60}));
  EXPECT_LE(card->worldRect().y + card->worldRect().h, 60 - 88);
  tapAt(hand->rect().anchoredPosition);
  tapAt(card->rect().anchoredPosition);
  EXPECT_EQ(boardPresses, 2) << "the hand and the card let the press reach the board";

  ASSERT_TRUE(report(1));
  hand = overlay->panel(1, 1)->childNamed("hand");
  card = overlay->panel(1, 1)->childNamed("card");
  ASSERT_TRUE(hand && card);
  EXPECT_EQ(hand->rect().anchoredPosition, (engine::Vec2{90, -280})) << "at the scene's stand";
  EXPECT_GE(card->worldRect().y, -280 + 60) << "the card stands above the stand, not over it";
  tapAt({90, -280});
  EXPECT_EQ(boardPresses, 3);
}

}  // namespace
