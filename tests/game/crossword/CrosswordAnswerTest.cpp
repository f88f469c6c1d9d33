// The crossword's answers as data: the board's check for right answers and answers wrong in one letter at
// each position, its stand, and the same check through the real controller.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/puzzles/crossword/CrosswordBoard.h"
#include "tests/game/OneLetterWrong.h"
#include "tests/game/crossword/CrosswordFixture.h"

namespace {

// A 2 x 3 grid with one gap: cells 0, 1, 2 across the first strip, the gap at 3.
const std::vector<int> kLetters = {26, 10, 34, -1, 22, 0};
const std::vector<int> kAnswer = {0, 1, 2};

// Enters `letters` into the answer's cells from a stand that offers them in slots 0, 1, ...
CrosswordBoard entered(const std::vector<int>& letters) {
  CrosswordBoard board(kLetters);
  std::vector<int> stand = letters;
  stand.resize(CrosswordBoard::standSize, 5);
  board.loadStand(stand, kAnswer);
  for (size_t j = 0; j < letters.size(); ++j) board.enter(kAnswer[j], j);
  return board;
}

TEST(CrosswordBoardDataTest, OnlyTheRightLettersInTheirCellsAreRight) {
  EXPECT_TRUE(entered({26, 10, 34}).right(kAnswer));
  int position = 0;
  for (const std::vector<int>& wrong : wrongInOneLetter(std::vector<int>{26, 10, 34}, 35)) {
    const CrosswordBoard board = entered(wrong);
    EXPECT_TRUE(board.complete(kAnswer));
    EXPECT_FALSE(board.right(kAnswer)) << "wrong only in letter " << position++;
  }
  EXPECT_FALSE(entered({34, 10, 26}).right(kAnswer)) << "the letters backwards";
  const CrosswordBoard partly = entered({26, 10});
  EXPECT_FALSE(partly.complete(kAnswer));
  EXPECT_EQ(partly.firstEmpty(kAnswer), 2);

  // A solved cell shows its own letter, whatever was entered there.
  CrosswordBoard board = entered({26, 99, 34});
  board.solve(1);
  EXPECT_TRUE(board.right(kAnswer));
  EXPECT_FALSE(board.solved(kAnswer));
  for (int k : kAnswer) board.solve(k);
  EXPECT_FALSE(board.allSolved()) << "cells 4 and 5 are not";
  board.solve(4);
  board.solve(5);
  board.solve(3);
  EXPECT_TRUE(board.allSolved()) << "the gap needs nothing";
}

TEST(CrosswordBoardDataTest, TheStandKnowsWhereEachLetterWent) {
  CrosswordBoard board(kLetters);
  board.solve(0);
  // Two slots offer the solved cell's letter: only the first is marked.
  board.loadStand({1, 26, 3, 26, 10, 5, 6, 7, 8, 9}, kAnswer);
  EXPECT_EQ(board.slot(1).cell, 0);
  EXPECT_EQ(board.slot(3).cell, -1);
  EXPECT_FALSE(board.release(1)) << "a letter in a solved cell stays";

  board.enter(1, 4);
  EXPECT_EQ(board.slot(4).cell, 1);
  EXPECT_EQ(board.shown(1), 10);
  EXPECT_TRUE(board.release(4));
  EXPECT_EQ(board.shown(1), -1);
  EXPECT_EQ(board.slot(4).cell, -1);

  board.enter(2, 3);
  EXPECT_EQ(board.takeBack(2), 3);
  EXPECT_EQ(board.slot(3).cell, -1);
  board.enter(2, 3);
  board.clearEntries();
  EXPECT_EQ(board.shown(2), -1);
  EXPECT_EQ(board.shown(0), 26) << "solved letters stay";
  EXPECT_EQ(board.cell(3), nullptr) << "a gap has no cell";
}

class CrosswordAnswerTest : public CrosswordFixture {};

TEST_F(CrosswordAnswerTest, AnAnswerWrongInOneLetterIsRefusedWhereverThatLetterIs) {
  const web_item1 level = rowLevel(4);
  std::vector<int> right;
  for (int k : level.qus[0].ans) right.push_back(level.chars[static_cast<size_t>(k)]);
  for (size_t position = 0; position < right.size(); ++position) {
    SCOPED_TRACE("wrong in letter " + std::to_string(position));
    Manger1& m = open(level);
    press(cell(0));
    // A filler of the stand: a letter the answer does not hold.
    int filler = -1;
    for (auto& ref : m.btns)
      if (std::find(right.begin(), right.end(), ref->charNum) == right.end()) filler = ref->charNum;
    ASSERT_NE(filler, -1);
    std::vector<int> letters = right;
    letters[position] = filler;
    enter(letters);
    for (int k = 0; k < 4; ++k) {
      EXPECT_FALSE(cell(k).isSquareSolve) << "cell " << k;
      EXPECT_EQ(cell(k).background->color, frame().red) << "cell " << k;
    }
    EXPECT_FALSE(frame().won_panel->activeSelf());
  }
}

}  // namespace
