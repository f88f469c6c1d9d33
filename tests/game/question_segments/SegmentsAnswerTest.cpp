// The question segments as data: which selections solve which questions, the buttons they use up, the
// hint's two steps and what the frontier step brings back.
#include <gtest/gtest.h>

#include "game/puzzles/question_segments/SegmentsBoard.h"

namespace {

// Segments ب ا ر ي س, the same answer twice and a third; button 5 an empty place.
SegmentsBoard board() {
  return SegmentsBoard({"ب", "ا", "ريس", "س", "اري", "", "ر"},
                       {{"باريس", false, false}, {"باريس", false, false}, {"بر", false, false}});
}

TEST(SegmentsBoardDataTest, ASelectionSolvesEveryUnsolvedQuestionItSpellsAndUsesItsButtons) {
  SegmentsBoard b = board();
  b.select(0);
  b.select(4);
  EXPECT_TRUE(b.solveBy(b.selectionText()).empty());
  EXPECT_EQ(b.selection().size(), 2u) << "a selection that spells nothing stays";
  b.select(3);
  EXPECT_EQ(b.selectionText(), "باريس");
  EXPECT_EQ(b.solveBy(b.selectionText()), (std::vector<int>{0, 1}));
  EXPECT_TRUE(b.selection().empty());
  for (size_t k : {0, 3, 4}) EXPECT_TRUE(b.used(k)) << k;
  EXPECT_TRUE(b.used(5)) << "an empty place is never a button";
  EXPECT_FALSE(b.used(1));
  // A used button takes no selection; deselecting keeps the others' order.
  b.select(0);
  b.select(1);
  b.select(6);
  b.select(2);
  b.deselect(1);
  EXPECT_EQ(b.selection(), (std::vector<int>{6, 2}));
  EXPECT_TRUE(b.solveBy(b.selectionText()).empty()) << "رريس";
  EXPECT_FALSE(b.allSolved());
}

TEST(SegmentsBoardDataTest, TheEmptyTextSolvesOnlyAnEmptyAnswer) {
  SegmentsBoard b({"ب"}, {{"ب", false, false}, {"", false, false}});
  EXPECT_EQ(b.solveBy(""), std::vector<int>{1});
  EXPECT_FALSE(b.question(0).solved);
}

TEST(SegmentsBoardDataTest, TheHintShowsHalfThenSolvesLeavingTheSegmentsAndTheSelection) {
  SegmentsBoard b = board();
  b.select(0);
  EXPECT_EQ(b.hint().solved, false);
  EXPECT_TRUE(b.question(0).hintOpen);
  const SegmentsBoard::Hint second = b.hint();
  EXPECT_EQ(second.question, 0);
  EXPECT_TRUE(second.solved);
  EXPECT_EQ(b.selection(), std::vector<int>{0});
  EXPECT_FALSE(b.used(0));
  b.restoreSolved(1);
  b.restoreSolved(2);
  EXPECT_TRUE(b.allSolved());
  EXPECT_EQ(b.hint().question, -1);
  b.restoreUsed(6);
  b.select(6);
  EXPECT_EQ(b.selection(), std::vector<int>{0});
}

}  // namespace
