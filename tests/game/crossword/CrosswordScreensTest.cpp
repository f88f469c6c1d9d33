// The crossword screen rendered headless at the design's size: a level at its start, with a question
// selected, and won. The pictures land in the build folder (screenshots/) for a person to look at; the
// test checks that the board, the stand and the clue card are really drawn where they stand.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Animation.h"
#include "engine/ui/DrawList.h"
#include "game/Script_main/LearnManger.h"
#include "tests/game/Screenshots.h"
#include "tests/game/crossword/CrosswordFixture.h"
#include "tests/game/crossword/CrosswordSolver.h"

namespace {

class CrosswordScreensTest : public CrosswordFixture {
 protected:
  // Renders the current frame; returns the colour at a point of an object (by fractions of its size, from
  // its lower-left corner), away from its text.
  engine::Color shoot(const std::string& name, engine::GameObject* at = nullptr,
                      engine::Vec2 where = {0.5f, 0.5f}) {
    // Past every clip that a press started.
    world->advanceSeconds(0.5);
    screens.shoot(*world, name);
    if (!at) return {};
    const engine::Rect r = at->worldRect();
    const auto p = screens.pixelAt({r.x + r.w * where.x, r.y + r.h * where.y});
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  static float brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }

  Screenshots screens;
};

TEST_F(CrosswordScreensTest, ALevelAtItsStartWithAQuestionChosenAndWon) {
  ASSERT_TRUE(launch(11));
  Manger1& m = controller();
  // An empty letter cell is dark on the light board.
  Square1* letterCell = nullptr;
  for (auto& ref : m.squares)
    if (!ref->isHide) {
      letterCell = ref.get();
      break;
    }
  EXPECT_LT(brightness(shoot("crossword_start", &letterCell->gameObject())), 0.35f);

  size_t withPicture = 0, withClue = 0;
  while (!Manger1::myTexture.at(withPicture)) ++withPicture;
  while (Manger1::myTexture.at(withClue)) ++withClue;

  // A picture question, two letters in: the stand's keys are white, the clue card shows the picture.
  const Qus1& pictured = Manger1::w.qus[withPicture];
  press(cell(pictured.ans[0]));
  if (!selected(withPicture)) press(cell(pictured.ans[0]));
  ASSERT_TRUE(selected(withPicture));
  enter({Manger1::w.chars[static_cast<size_t>(pictured.ans[0])],
         Manger1::w.chars[static_cast<size_t>(pictured.ans[1])]});
  Btn1* freeKey = nullptr;
  for (auto& ref : m.btns)
    if (!ref->isBtnClicked) freeKey = ref.get();
  EXPECT_GT(brightness(shoot("crossword_picture_question", &freeKey->gameObject(), {0.12f, 0.6f})), 0.85f);

  // A question told by its clue.
  const Qus1& clued = Manger1::w.qus[withClue];
  press(cell(clued.ans.back()));
  if (!selected(withClue)) press(cell(clued.ans.back()));
  ASSERT_TRUE(selected(withClue));
  EXPECT_GT(brightness(shoot("crossword_clue_question", &m.hint_panel->gameObject(), {0.1f, 0.5f})), 0.85f);

  EXPECT_EQ(solveCrossword(*world).failure, "");
  shoot("crossword_won");
  EXPECT_TRUE(frame().won_panel->activeSelf());
}

TEST_F(CrosswordScreensTest, TheTutorialStepOpensWithItsFirstPanel) {
  ASSERT_TRUE(launch(1));
  auto* overlay = world->findObjectOfType<LearnManger>(true);
  ASSERT_NE(overlay, nullptr);
  shoot("crossword_tutorial_start");
  EXPECT_TRUE(overlay->type1panel1->activeInHierarchy()) << "the board is built: the first panel";
  press(cell(Manger1::w.qus[0].ans[0]));
  shoot("crossword_tutorial_second");
  EXPECT_FALSE(overlay->type1panel1->activeInHierarchy());
  EXPECT_TRUE(overlay->type1panel2->activeInHierarchy()) << "the first press: the second panel";
}

// Every shipped grid, square or tall, stays clear of the clue row above it and the stand below it.
TEST_F(CrosswordScreensTest, EveryShippedGridFitsBetweenTheClueRowAndTheStand) {
  const StepRecords records = StepRecords::load(world->service<engine::Resources>());
  for (size_t i = 0; i < records.steps.size(); ++i) {
    if (records.steps[i].type != 1) continue;
    SCOPED_TRACE("step " + std::to_string(i + 1));
    ASSERT_TRUE(launch(static_cast<int>(i) + 1));
    Manger1& m = controller();
    press(cell(Manger1::w.qus[0].ans[0]));
    engine::Rect grid{};
    bool first = true;
    for (auto& ref : m.squares) {
      const engine::Rect r = ref->gameObject().worldRect();
      if (first) grid = r;
      const float right = std::max(grid.x + grid.w, r.x + r.w), top = std::max(grid.y + grid.h, r.y + r.h);
      grid.x = std::min(grid.x, r.x);
      grid.y = std::min(grid.y, r.y);
      grid.w = right - grid.x;
      grid.h = top - grid.y;
      first = false;
    }
    const engine::Rect clueRow = m.help_panel->gameObject().worldRect();
    const engine::Rect stand = m.stand_btn->gameObject().worldRect();
    EXPECT_LT(grid.y + grid.h, clueRow.y);
    EXPECT_GT(grid.y, stand.y + stand.h);
    EXPECT_GE(grid.x, -207.0f);
    EXPECT_LE(grid.x + grid.w, 207.0f);
    EXPECT_GE(grid.w / static_cast<float>(Manger1::w.hh), 40.0f) << "a cell stays easy to press";
    if (i + 1 == records.steps.size()) shoot("crossword_last_step");
  }
}

}  // namespace
