// The crossword screen rendered headless at the design's size: a level at its start, with a question
// selected, and won. The pictures land in the build folder (screenshots/) for a person to look at; the
// test checks that the board, the stand and the clue card are really drawn where they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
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
    return at ? screens.colourAt(*at, where) : engine::Color{};
  }

  Screenshots screens;
};

TEST_F(CrosswordScreensTest, ALevelAtItsStartWithAQuestionChosenAndWon) {
  // The first shipped level after the tutorial with both a question shown by its picture and one told by
  // its clue.
  const auto mixed = [this] {
    const auto& pictures = controller().myTexture;
    return std::any_of(pictures.begin(), pictures.end(), [](const auto& p) { return p != nullptr; }) &&
           std::any_of(pictures.begin(), pictures.end(), [](const auto& p) { return p == nullptr; });
  };
  int step = 0;
  for (size_t n = 2; shippedStep(n) != 0 && !step; ++n)
    if (launch(shippedStep(n)) && mixed()) step = shippedStep(n);
  ASSERT_NE(step, 0) << "no shipped crossword mixes pictures and clues";
  Manger1& m = controller();
  // An empty letter cell is a muted slate on the deep board.
  Square1* letterCell = nullptr;
  for (auto& ref : m.squares)
    if (!ref->isHide) {
      letterCell = ref.get();
      break;
    }
  EXPECT_LT(Screenshots::brightness(shoot("crossword_start", &letterCell->gameObject())), 0.5f);

  size_t withPicture = 0, withClue = 0;
  while (!controller().myTexture.at(withPicture)) ++withPicture;
  while (controller().myTexture.at(withClue)) ++withClue;

  // A picture question, two letters in: the stand's keys are white, the clue card shows the picture.
  const Qus1& pictured = controller().w.qus[withPicture];
  press(cell(pictured.ans[0]));
  if (!selected(withPicture)) press(cell(pictured.ans[0]));
  ASSERT_TRUE(selected(withPicture));
  enter({controller().w.chars[static_cast<size_t>(pictured.ans[0])],
         controller().w.chars[static_cast<size_t>(pictured.ans[1])]});
  Btn1* freeKey = nullptr;
  for (auto& ref : m.btns)
    if (!ref->isBtnClicked) freeKey = ref.get();
  EXPECT_GT(Screenshots::brightness(shoot("crossword_picture_question", &freeKey->gameObject(), {0.12f, 0.6f})), 0.85f);

  // A question told by its clue.
  const Qus1& clued = controller().w.qus[withClue];
  press(cell(clued.ans.back()));
  if (!selected(withClue)) press(cell(clued.ans.back()));
  ASSERT_TRUE(selected(withClue));
  EXPECT_GT(Screenshots::brightness(shoot("crossword_clue_question", &m.hint_panel->gameObject(), {0.1f, 0.5f})), 0.85f);
  screens.expectMatchesReference("crossword_clue_question");

  EXPECT_EQ(solveCrossword(*world).failure, "");
  shoot("crossword_won");
  EXPECT_TRUE(frame().won_panel->activeSelf());
}

TEST_F(CrosswordScreensTest, TheTutorialStepOpensWithItsFirstPanel) {
  ASSERT_TRUE(launch(1));
  auto* overlay = world->findObjectOfType<LearnManger>(true);
  ASSERT_NE(overlay, nullptr);
  shoot("crossword_tutorial_start");
  EXPECT_TRUE(overlay->panel(1)->activeInHierarchy()) << "the board is built: the first panel";
  press(cell(controller().w.qus[0].ans[0]));
  shoot("crossword_tutorial_second");
  EXPECT_FALSE(overlay->panel(1)->activeInHierarchy());
  EXPECT_TRUE(overlay->panel(1, 1)->activeInHierarchy()) << "the first press: the second panel";
}

// The clue's ink, found by rendering the card with the clue and without it, stays inside the clue card
// whatever its length: long clues wrap and shrink instead of running over the hint keys.
TEST_F(CrosswordScreensTest, AClueOfAnyLengthStaysInsideItsCard) {
  const std::string longClue =
      "مكان واسع فيه أشجار عالية وأزهار ملونة وطيور تغني، يقصده الناس للراحة والتنزه في أيام العطلة";
  struct Case {
    const char* shot;
    std::string clue;
    bool picture;  // the clue bought on a picture question: a caption line above the picture
  };
  const Case cases[] = {
      {"crossword_clue_short", "سر الحياة", false},
      {"crossword_clue_medium", "تدخل منه إلى البيت وتخرج منه إلى الشارع كل صباح", false},
      {"crossword_clue_long", longClue, false},
      {"crossword_clue_short_caption", "حيوان أليف يموء", true},
      {"crossword_clue_long_caption", longClue, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    web_item1 level = plusLevel();
    level.qus[0].hint = c.clue;
    level.qus[0].isHintOpen = c.picture;
    std::vector<std::shared_ptr<const engine::Texture>> pictures;
    if (c.picture)
      pictures = {engine::Texture::fromRgba(256, 256, std::vector<std::uint8_t>(256 * 256 * 4, 200), "pic")};
    Manger1& m = open(level, 5, pictures);
    press(cell(1));
    ASSERT_TRUE(selected(0));
    ASSERT_EQ(m.txt_hint->text(), c.clue);

    shoot(c.shot);
    const auto withClue = screens.pixels();
    m.txt_hint->setText("");
    shoot("crossword_clue_none");
    const auto without = screens.pixels();
    // The box of every pixel the clue changed.
    const int width = screens.width();
    int x0 = width, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (size_t i = 0; i + 3 < withClue.size(); i += 4) {
      bool differs = false;
      for (size_t k = 0; k < 3; ++k) differs |= std::abs(int(withClue[i + k]) - int(without[i + k])) > 24;
      if (!differs) continue;
      const int x = int(i / 4) % width, y = int(i / 4) / width;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    ASSERT_GE(x1, x0) << "the clue is drawn";
    const engine::Rect card = screens.toPixels(m.hint_panel->gameObject().worldRect());
    EXPECT_GE(x0, card.x);
    EXPECT_LE(x1, card.x + card.w);
    EXPECT_GE(y0, card.y);
    EXPECT_LE(y1, card.y + card.h);
  }
}

// Every shipped grid, square or tall, stays clear of the clue row above it and the stand below it.
TEST_F(CrosswordScreensTest, EveryShippedGridFitsBetweenTheClueRowAndTheStand) {
  const StepRecords records = StepRecords::load(world->service<engine::Resources>());
  for (size_t i = 0; i < records.steps.size(); ++i) {
    if (records.steps[i].type != 1) continue;
    SCOPED_TRACE("step " + std::to_string(i + 1));
    ASSERT_TRUE(launch(static_cast<int>(i) + 1));
    Manger1& m = controller();
    press(cell(controller().w.qus[0].ans[0]));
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
    EXPECT_GE(grid.w / static_cast<float>(controller().w.hh), 40.0f) << "a cell stays easy to press";
    if (i + 1 == records.steps.size()) shoot("crossword_last_step");
  }
}

}  // namespace
