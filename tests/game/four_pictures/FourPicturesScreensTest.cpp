// The four-pictures screen rendered headless at the design's size: a level at its start, a picture
// enlarged, a wrong answer, a revealed letter, the celebration and won. The pictures land in the build
// folder (screenshots/) for a person to look at; the test checks that what each state shows is really drawn.
#include <gtest/gtest.h>

#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "game/puzzles/four_pictures/PictureZoom.h"
#include "tests/game/Screenshots.h"
#include "tests/game/four_pictures/FourPicturesFixture.h"
#include "tests/game/four_pictures/FourPicturesSolver.h"

namespace {

class FourPicturesScreensTest : public FourPicturesFixture {
 protected:
  // Renders the current frame; returns the colour at a point of an object (by fractions of its size, from
  // its lower-left corner).
  engine::Color shoot(const std::string& name, engine::GameObject* at = nullptr,
                      engine::Vec2 where = {0.5f, 0.5f}) {
    // Past every clip that a press started.
    world.advanceSeconds(0.5);
    screens.shoot(world, name);
    return at ? screens.colourAt(*at, where) : engine::Color{};
  }
  // Red clearly above green and blue.
  static bool reddish(engine::Color c) { return c.r > 0.6f && c.g < 0.45f && c.b < 0.45f; }
  static bool greenish(engine::Color c) { return c.g > 0.35f && c.g > c.r + 0.2f && c.g > c.b + 0.1f; }

  Screenshots screens;
};

TEST_F(FourPicturesScreensTest, ALevelFromItsStartThroughAWrongAnswerAndAHintToWon) {
  // The kind's first step after the tutorial.
  const int step = shippedStep(2);
  store().setInt("step", step);
  // Rated already: the won panel alone at the end.
  store().setInt("review", 1);
  ASSERT_TRUE(launch(step));
  Manger4& m = controller();
  // An empty cell is a muted slate; a free key is white at its face's edge, away from its letter.
  EXPECT_LT(Screenshots::brightness(shoot("four_pictures_start", &cell(0).gameObject())), 0.5f);
  EXPECT_GT(Screenshots::brightness(shoot("four_pictures_start", &button(0).gameObject(), {0.12f, 0.6f})), 0.85f);
  const engine::Rect title = frame().text_step_type->gameObject().worldRect();
  const float titleShown = screens.brightestIn(title);
  EXPECT_GT(titleShown, 0.9f) << "the level's title in white";
  // The pictures' frames stand below the top bar and clear of the answer row.
  const engine::Rect frame4 = m.panel_img4->gameObject().worldRect();
  EXPECT_GT(frame4.y, m.parent_squares->worldRect().y + m.parent_squares->worldRect().h);

  // Enlarged: the card covers the middle of the screen, in white around the picture.
  m.panel_img1->gameObject().getComponent<engine::Button>()->click();
  auto* zoom = world.findObjectOfType<PictureZoom>();
  ASSERT_NE(zoom, nullptr);
  engine::GameObject* card = &zoom->card->gameObject();
  EXPECT_GT(Screenshots::brightness(shoot("four_pictures_enlarged", card, {0.03f, 0.5f})), 0.9f);
  EXPECT_LT(screens.brightestIn(title), titleShown * 0.6f) << "the title dims with the screen under the picture";
  zoom->gameObject().getComponent<engine::Button>()->click();
  world.advanceFrames(1);

  // A wrong answer: the answer's letters in reverse order.
  std::vector<int> reversed(controller().w.ans.rbegin(), controller().w.ans.rend());
  spell(reversed);
  EXPECT_TRUE(reddish(shoot("four_pictures_wrong", &cell(0).gameObject(), {0.5f, 0.15f})));

  // Taken back, and one letter revealed.
  for (size_t i = 0; i < m.squares.size(); ++i) press(cell(i));
  controller().useCoins();
  EXPECT_TRUE(greenish(shoot("four_pictures_hint", &cell(0).gameObject(), {0.5f, 0.15f})));

  // The right answer, celebrated, then the won panel.
  spell(std::vector<int>(controller().w.ans.begin() + 1, controller().w.ans.end()));
  world.advanceFrames(12);
  screens.shoot(world, "four_pictures_celebration");
  EXPECT_FALSE(frame().won_panel->activeSelf());
  celebrate();
  shoot("four_pictures_won");
  EXPECT_TRUE(frame().won_panel->activeSelf());
}

TEST_F(FourPicturesScreensTest, TheTutorialStepOpensWithItsPanel) {
  store().setInt("step", 3);
  ASSERT_TRUE(launch(3));
  shoot("four_pictures_tutorial");
  EXPECT_TRUE(frame().isLearnMood);
}

// Every shipped answer row fits the screen and every key is a comfortable target.
TEST_F(FourPicturesScreensTest, EveryShippedBoardFitsTheScreen) {
  const StepRecords records = StepRecords::load(world.service<engine::Resources>());
  for (size_t i = 0; i < records.steps.size(); ++i) {
    if (records.steps[i].type != 4) continue;
    SCOPED_TRACE("step " + std::to_string(i + 1));
    ASSERT_TRUE(launch(static_cast<int>(i) + 1));
    for (auto& ref : controller().squares) {
      const engine::Rect r = ref->gameObject().worldRect();
      EXPECT_GE(r.x, -207.0f);
      EXPECT_LE(r.x + r.w, 207.0f);
    }
    for (auto& ref : controller().btns) EXPECT_GE(ref->gameObject().worldRect().w, 44.0f);
    if (controller().w.ans.size() == 8) shoot("four_pictures_longest_answer");
  }
}

}  // namespace
