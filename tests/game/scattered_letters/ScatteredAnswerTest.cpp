// The scattered letters as data: which traced paths find which words (right ones, and paths wrong in one
// tile at each position), what a refused path leaves, and the hints' letters.
#include <gtest/gtest.h>

#include "game/puzzles/scattered_letters/ScatteredBoard.h"
#include "tests/game/OneLetterWrong.h"

namespace {

// A 3 x 3 grid, cell 8 blank:
//   0 ب  1 ح  2 ر
//   3 ب  4 ا  5 ب
//   6 ن  7 ر  8 -
// word 0: بحر over 0, 1, 2; word 1: باب over 3, 4, 5; word 2: نار over 6, 4, 7 (crossing word 1 at 4).
const std::vector<int> kLetters = {26, 10, 34, 26, 0, 26, 23, 34, -1};

ScatteredBoard board() {
  return ScatteredBoard(kLetters, {{0, 1, 2}, {3, 4, 5}, {6, 4, 7}});
}

int trace(ScatteredBoard& b, const std::vector<int>& path) {
  for (int k : path) b.join(k);
  return b.release();
}

TEST(ScatteredBoardDataTest, APathFindsAWordOnlyByFollowingItsOwnCellsInOrder) {
  {
    ScatteredBoard b = board();
    EXPECT_EQ(trace(b, {0, 1, 2}), 0);
    EXPECT_TRUE(b.found(0));
    for (int k : {0, 1, 2})
      EXPECT_TRUE(b.tile(static_cast<size_t>(k)).solved && b.tile(static_cast<size_t>(k)).selected);
    EXPECT_TRUE(b.path().empty());
  }
  // Wrong in one tile at each position: a neighbour, or the same letter in another cell (7 is a ر).
  for (const std::vector<int>& wrong : wrongInOneLetter(std::vector<int>{0, 1, 2}, 4)) {
    ScatteredBoard b = board();
    EXPECT_EQ(trace(b, wrong), -1) << ::testing::PrintToString(wrong);
  }
  for (const std::vector<int>& wrong :
       std::vector<std::vector<int>>{{0, 1, 7}, {2, 1, 0}, {0, 1}, {0, 1, 2, 5}, {5, 4, 3, 0}}) {
    ScatteredBoard b = board();
    EXPECT_EQ(trace(b, wrong), -1) << ::testing::PrintToString(wrong);
    EXPECT_FALSE(b.found(0));
    for (size_t k = 0; k < 8; ++k) EXPECT_FALSE(b.tile(k).selected) << "a refused path lets go of " << k;
  }
}

TEST(ScatteredBoardDataTest, ASolvedTileJoinsNoPathAndTheLevelEndsWithEveryTileSolved) {
  ScatteredBoard b = board();
  EXPECT_EQ(trace(b, {3, 4, 5}), 1);
  EXPECT_FALSE(b.canJoin(4));
  EXPECT_FALSE(b.canJoin(8)) << "a blank";
  b.join(6);
  EXPECT_FALSE(b.canJoin(6)) << "already in the path";
  b.join(4);
  b.join(7);
  EXPECT_EQ(b.path(), (std::vector<int>{6, 7}));
  EXPECT_EQ(b.release(), -1) << "نار can no longer be traced";
  EXPECT_EQ(trace(b, {0, 1, 2}), 0);
  EXPECT_FALSE(b.allSolved());
  b.find(2);
  EXPECT_TRUE(b.allSolved());
}

TEST(ScatteredBoardDataTest, HintsRevealTheFirstUnfinishedWordLetterByLetterAndFindIt) {
  ScatteredBoard b = board();
  EXPECT_EQ(trace(b, {3, 4, 5}), 1);
  for (int k : {0, 1}) {
    const ScatteredBoard::Reveal r = b.reveal();
    EXPECT_EQ(r.tile, k);
    EXPECT_FALSE(r.found);
  }
  const ScatteredBoard::Reveal last = b.reveal();
  EXPECT_EQ(last.tile, 2);
  EXPECT_TRUE(last.found);
  EXPECT_TRUE(b.found(0));
  // نار shares its solved ا with باب: its other letters are revealed, yet it is never found by hints.
  EXPECT_EQ(b.reveal().tile, 6);
  const ScatteredBoard::Reveal r = b.reveal();
  EXPECT_EQ(r.tile, 7);
  EXPECT_FALSE(r.found);
  EXPECT_FALSE(b.hasLetterToReveal());
  EXPECT_EQ(b.reveal().tile, -1);
}

}  // namespace
