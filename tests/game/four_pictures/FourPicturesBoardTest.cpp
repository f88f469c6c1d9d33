// The four-pictures board as data: placing and taking back letters, the hint's cell, and the answer check
// for right answers and answers wrong in one letter at each position.
#include <gtest/gtest.h>

#include <vector>

#include "game/puzzles/four_pictures/FourPicturesBoard.h"
#include "tests/game/OneLetterWrong.h"

namespace {

// Spells `letters` from buttons that offer exactly them, in order.
FourPicturesBoard spelled(const std::vector<int>& answer, const std::vector<int>& letters) {
  FourPicturesBoard board(answer, letters);
  for (std::size_t j = 0; j < letters.size(); ++j) board.place(j);
  return board;
}

TEST(FourPicturesBoardTest, OnlyTheAnswerItselfIsRight) {
  const std::vector<int> answer = {26, 10, 34, 0, 22};
  EXPECT_TRUE(spelled(answer, answer).right());
  int position = 0;
  for (const std::vector<int>& wrong : wrongInOneLetter(answer, 35)) {
    const FourPicturesBoard board = spelled(answer, wrong);
    EXPECT_TRUE(board.full());
    EXPECT_FALSE(board.right()) << "wrong only in letter " << position++;
  }
  // The right letters in another order, and a full row of one letter the answer holds.
  EXPECT_FALSE(spelled(answer, {10, 26, 34, 0, 22}).right());
  EXPECT_FALSE(spelled(answer, {26, 26, 26, 26, 26}).right());
  // One letter short is neither full nor right.
  const FourPicturesBoard shortOne = spelled(answer, {26, 10, 34, 0});
  EXPECT_FALSE(shortOne.full());
  EXPECT_FALSE(shortOne.right());
}

TEST(FourPicturesBoardTest, LettersGoToTheFirstEmptyCellAndComeBackToTheirButtons) {
  FourPicturesBoard board({1, 2, 3}, {3, 2, 1, 9});
  EXPECT_EQ(board.place(2), 0);
  EXPECT_EQ(board.place(1), 1);
  EXPECT_EQ(board.place(1), -1) << "a placed button is not placed twice";
  EXPECT_EQ(board.takeBack(0), 2);
  EXPECT_EQ(board.cellOf(2), -1);
  EXPECT_EQ(board.cell(0).letter, -1);
  // The gap is filled first, then the row is full and nothing more fits.
  EXPECT_EQ(board.place(3), 0);
  EXPECT_EQ(board.place(0), 2);
  EXPECT_EQ(board.place(2), -1);
  EXPECT_TRUE(board.full());
  EXPECT_FALSE(board.right());
}

TEST(FourPicturesBoardTest, TheHintFixesTheFirstCellNotRightYetAndFreesItsButton) {
  FourPicturesBoard board({1, 2, 3}, {1, 9, 3});
  board.place(0);  // cell 0: 1, right
  board.place(1);  // cell 1: 9, wrong
  EXPECT_EQ(board.nextToReveal(), 1);
  EXPECT_EQ(board.reveal(1), 1);
  EXPECT_EQ(board.cellOf(1), -1);
  EXPECT_EQ(board.cell(1).letter, 2);
  EXPECT_EQ(board.cell(1).button, FourPicturesBoard::fixedLetter);
  EXPECT_TRUE(board.cell(1).fixed);
  EXPECT_EQ(board.takeBack(1), -1) << "a fixed letter stays";
  EXPECT_EQ(board.cell(1).letter, 2);
  EXPECT_EQ(board.nextToReveal(), 2);
  board.reveal(2);
  EXPECT_TRUE(board.right());
  EXPECT_EQ(board.nextToReveal(), -1);
  EXPECT_TRUE(board.anyUnfixed()) << "cell 0 holds its letter from a button";
  board.fixAll();
  EXPECT_FALSE(board.anyUnfixed());
}

}  // namespace

namespace {

TEST(FourPicturesBoardTest, TheNextLetterIsTheFirstEmptyCellsOnAFreeButton) {
  // Answer 1 2 3; the buttons 3 1 2 1.
  FourPicturesBoard board({1, 2, 3}, {3, 1, 2, 1});
  EXPECT_EQ(board.buttonForNextLetter(), 1) << "a fresh board: the answer's first letter";
  board.place(3);
  EXPECT_EQ(board.buttonForNextLetter(), 2) << "half-solved: the first empty cell's letter";
  board.place(0);
  board.takeBack(0);
  EXPECT_EQ(board.buttonForNextLetter(), 1) << "a cell emptied again comes first, its letter on a free key";
  board.place(1);
  EXPECT_EQ(board.buttonForNextLetter(), -1) << "cell 2 needs 3, whose only key sits in cell 1";
}

}  // namespace
