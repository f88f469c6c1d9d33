// The crossword board: the grid's geometry in strips, gaps, and the letter stands drawn per question.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/JsonRecords.h"
#include "engine/core/Log.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/crossword/CrosswordFixture.h"

namespace {

using CrosswordBoardTest = CrosswordFixture;

TEST_F(CrosswordBoardTest, GridSizeAndCellSizeFollowTheStripCount) {
  // Without "hh" and "vv" the grid is 7 x 7 with 40-unit cells; the cell size is 280 / "hh" in whole units.
  auto defaults = engine::fromJson<web_item1>(
      R"({"chars": [23, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                    -1, -1, -1, -1, -1], "qus": [{"ans": [0], "hint": "حرف"}]})");
  ASSERT_TRUE(defaults) << defaults.error;
  struct Case {
    web_item1 level;
    int strips, cellsPerStrip;
    float size;
  };
  const Case cases[] = {
      {*defaults, 7, 7, 40}, {rowLevel(8), 8, 1, 35}, {rowLevel(9), 9, 1, 31}, {plusLevel(), 3, 3, 93}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strips);
    Manger1& m = open(c.level);
    ASSERT_EQ(m.squares.size(), static_cast<size_t>(c.strips * c.cellsPerStrip));
    ASSERT_EQ(m.panel_squares_base->childCount(), static_cast<size_t>(c.strips));
    for (int i = 0; i < c.strips; ++i) {
      engine::GameObject& strip = m.panel_squares_base->child(static_cast<size_t>(i));
      EXPECT_EQ(strip.rect().sizeDelta.x, c.size);
      ASSERT_EQ(strip.childCount(), static_cast<size_t>(c.cellsPerStrip));
      for (int j = 0; j < c.cellsPerStrip; ++j) {
        // Cell index = strip * cells per strip + position in the strip.
        Square1* square = strip.child(static_cast<size_t>(j)).getComponent<Square1>();
        EXPECT_EQ(square, m.squares[static_cast<size_t>(i * c.cellsPerStrip + j)].get());
        EXPECT_EQ(square->gameObject().rect().sizeDelta, (engine::Vec2{c.size, c.size}));
      }
    }
  }
}

TEST_F(CrosswordBoardTest, StripZeroIsOnTheRightAndAGapKeepsItsPlaceUnseenAndDeaf) {
  Manger1& m = open(plusLevel());
  // Gaps 0, 2, 6, 8; letter cells keep their index and letter.
  for (int k : {0, 2, 6, 8}) {
    Square1& gap = cell(k);
    EXPECT_TRUE(gap.isHide);
    EXPECT_FALSE(gap.background->enabled());
    EXPECT_FALSE(gap.text->enabled());
    EXPECT_EQ(gap.id, 0);
  }
  EXPECT_EQ(cell(4).id, 4);
  EXPECT_EQ(cell(4).char_num, letters::alef);
  EXPECT_EQ(cell(4).background->color, frame().black);

  // Laid out: strip 1 left of strip 0; in a strip, cell 0 above cell 1 above cell 2; the gap between
  // them takes a cell's room.
  const engine::Rect gapRect = cell(0).gameObject().worldRect();
  const engine::Rect below = cell(1).gameObject().worldRect();
  const engine::Rect left = cell(3).gameObject().worldRect();
  EXPECT_NEAR(gapRect.y - below.y, below.h, 0.01f);
  EXPECT_NEAR(cell(0).gameObject().worldRect().x - left.x, left.w, 0.01f) << "strip 0 is the rightmost";

  press(cell(0));
  EXPECT_EQ(m.nowQus, nullptr);
  EXPECT_FALSE(m.stand_btn->gameObject().activeSelf());
}

TEST_F(CrosswordBoardTest, TenLetterAnswerFillsTheStandInItsFixedOrder) {
  Manger1& m = open(rowLevel(10, 10));
  // Slot k shows answer letter order[k] (letter j has the code 10 + j).
  const int order[] = {7, 2, 1, 8, 5, 6, 4, 0, 3, 9};
  ASSERT_EQ(m.StandBtnsNum.size(), 1u);
  for (int k = 0; k < 10; ++k)
    EXPECT_EQ(m.StandBtnsNum[0][static_cast<size_t>(k)], 10 + order[k]) << "slot " << k;
}

// For shorter answers the letters take distinct slots among 1..9, and slot 0 and the other free slots
// get fillers below 35, none repeating another letter of the stand. Drawn many times over.
TEST_F(CrosswordBoardTest, ShorterAnswersLeaveSlotZeroToAFillerAndFillersNeverRepeat) {
  for (int n : {9, 5, 1}) {
    for (int round = 0; round < 8; ++round) {
      SCOPED_TRACE("answer of " + std::to_string(n) + ", round " + std::to_string(round));
      Manger1& m = open(rowLevel(n, 20));
      const std::vector<int>& stand = m.StandBtnsNum.at(0);
      ASSERT_EQ(stand.size(), 10u);
      std::multiset<int> answer;
      for (int j = 0; j < n; ++j) answer.insert(20 + j);
      std::multiset<int> inSlots1to9(stand.begin() + 1, stand.end());
      for (int letter : answer) EXPECT_EQ(inSlots1to9.count(letter), 1u) << "letter " << letter;
      EXPECT_EQ(answer.count(stand[0]), 0u) << "slot 0 holds a filler";
      std::set<int> distinct(stand.begin(), stand.end());
      EXPECT_EQ(distinct.size(), 10u) << "no letter of the stand repeats";
      for (int code : stand) {
        EXPECT_GE(code, 0);
        EXPECT_LT(code, 35);
      }
    }
  }
}

TEST_F(CrosswordBoardTest, AnAnswerWithARepeatedLetterKeepsBothOnTheStand) {
  Manger1& m = open(plusLevel());
  const std::vector<int>& stand = m.StandBtnsNum.at(0);
  EXPECT_EQ(std::count(stand.begin(), stand.end(), letters::baa), 2);
  EXPECT_EQ(std::count(stand.begin(), stand.end(), letters::alef), 1);
}

TEST_F(CrosswordBoardTest, ReselectingAQuestionShowsTheSameStand) {
  open(plusLevel());
  press(cell(1));
  ASSERT_TRUE(selected(0));
  const std::vector<int> first = standShown();
  EXPECT_EQ(first, controller().StandBtnsNum[0]);
  press(cell(3));
  ASSERT_TRUE(selected(1));
  EXPECT_EQ(standShown(), controller().StandBtnsNum[1]);
  press(cell(7));
  ASSERT_TRUE(selected(0));
  EXPECT_EQ(standShown(), first);
}

TEST_F(CrosswordBoardTest, TwoSolvedCellsWithTheSameLetterMarkOnlyTheFirstButton) {
  // Cells 1 and 7 of question 0 (both ب) saved as solved on the frontier step.
  store().setInt("step", 5);
  store().setInt("square1", 1);
  store().setInt("square7", 1);
  open(plusLevel(), 5);
  press(cell(4));
  ASSERT_TRUE(selected(0));
  std::vector<int> baaSlots;
  for (int k = 0; k < 10; ++k)
    if (slot(k).charNum == letters::baa) baaSlots.push_back(k);
  ASSERT_EQ(baaSlots.size(), 2u);
  Btn1& first = slot(baaSlots[0]);
  Btn1& second = slot(baaSlots[1]);
  EXPECT_TRUE(first.isBtnClicked);
  EXPECT_EQ(first.link_square, 7) << "the later cell marked the same first button";
  EXPECT_EQ(first.background->color, frame().select2);
  EXPECT_FALSE(second.isBtnClicked);
  EXPECT_EQ(second.background->color, engine::Color::white());
}

TEST_F(CrosswordBoardTest, AnUnplayableLevelBuildsNothingAndSaysWhy) {
  engine::LogCapture log;
  web_item1 tooLong = rowLevel(11);
  Manger1& m = open(tooLong);
  EXPECT_TRUE(m.squares.empty());
  EXPECT_TRUE(log.containsError("Manger1: the level cannot be built"));
  // The frame's canvas still looks through this scene's camera.
  EXPECT_TRUE(frame().canvas->worldCamera);
}

TEST_F(CrosswordBoardTest, GetRandomAvoidsTheGivenValuesAndGivesUpWhenNoneIsLeft) {
  Manger1& m = open(plusLevel());
  for (int i = 0; i < 50; ++i) {
    const int b = m.getRandom({0, 1, 2, 4}, 5);
    EXPECT_EQ(b, 3);
  }
  engine::LogCapture log;
  EXPECT_EQ(m.getRandom({0, 1, 2}, 3), -1);
  EXPECT_TRUE(log.containsError("getRandom has no value below 3"));
}

}  // namespace
