// The quick question's answers as data: the board's check of a spelled word and of a phrase's selection,
// for right answers and answers wrong in one letter at each position, and the same through the real
// controller.
#include <gtest/gtest.h>

#include "game/puzzles/quick_question/QuickQuestionBoard.h"
#include "tests/game/OneLetterWrong.h"
#include "tests/game/quick_question/QuickQuestionFixture.h"

namespace {

const std::u32string kWord = U"قمر";

// A board of one word whose buttons offer `letters`, each placed in turn.
QuickQuestionBoard spelled(const std::u32string& letters) {
  QuickQuestionBoard board({{kWord, true}}, letters.size());
  for (char32_t letter : letters) board.giveLetter(letter);
  for (size_t j = 0; j < letters.size(); ++j) board.place(j);
  return board;
}

TEST(QuickQuestionBoardDataTest, ASingleWordIsSpelledByItsOwnLettersInOrderOnly) {
  EXPECT_TRUE(spelled(kWord).spelled());
  int position = 0;
  for (const std::u32string& wrong : wrongInOneLetter(kWord, U'ب'))
    EXPECT_FALSE(spelled(wrong).spelled()) << "wrong only in letter " << position++;
  EXPECT_FALSE(spelled(U"رمق").spelled());
  EXPECT_FALSE(spelled(U"قم").spelled()) << "a square left empty";
  // A revealed square holds the word's letter and gives the letter it held back to its button.
  QuickQuestionBoard board = spelled(U"بمر");
  EXPECT_EQ(board.reveal(), 0);
  EXPECT_EQ(board.button(0).square, -1);
  EXPECT_EQ(board.square(0).letter, U'ق');
  EXPECT_TRUE(board.spelled());
  EXPECT_EQ(board.place(0), -1) << "every square is full";
}

// A phrase of a printed word and two words to find, the same text twice; a pool that spells them.
QuickQuestionBoard phraseBoard(const std::u32string& pool) {
  QuickQuestionBoard board({{U"في", false}, {U"وقت", true}, {U"وقت", true}}, pool.size());
  for (char32_t letter : pool) board.giveLetter(letter);
  return board;
}

TEST(QuickQuestionBoardDataTest, APhraseWordIsFoundWhenTheSelectionSpellsItExactly) {
  for (const std::u32string& wrong : wrongInOneLetter(std::u32string(U"وقت"), U'ب')) {
    QuickQuestionBoard board = phraseBoard(wrong);
    for (size_t j = 0; j < wrong.size(); ++j) board.select(j);
    EXPECT_EQ(board.match(), -1);
    EXPECT_EQ(board.selection().size(), 3u) << "a selection that matches nothing stays";
  }
  // The printed word is never found; the word plus one more letter, or backwards, is no match.
  QuickQuestionBoard board = phraseBoard(U"فيوقتتقووقت");
  board.select(0);
  board.select(1);
  EXPECT_EQ(board.match(), -1);
  board.clearSelection();
  for (size_t j : {2, 3, 4, 5}) board.select(j);
  EXPECT_EQ(board.match(), -1);
  board.deselect(5);
  // Deselected from the middle: the rest keep their order.
  EXPECT_EQ(board.selection(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(board.match(), 1) << "the first of the two same words";
  EXPECT_TRUE(board.button(2).used);
  board.select(2);
  EXPECT_TRUE(board.selection().empty()) << "a used-up button takes no selection";
  for (size_t j : {5, 6, 7}) board.select(j);
  EXPECT_EQ(board.match(), -1) << "backwards";
  board.clearSelection();
  for (size_t j : {8, 9, 10}) board.select(j);
  EXPECT_EQ(board.match(), 2);
  EXPECT_TRUE(board.allFound());
  EXPECT_FALSE(board.hintLeft());
  EXPECT_EQ(board.found(), (std::vector<int>{1, 2}));
}

class QuickQuestionAnswerTest : public QuickQuestionFixture {};

TEST_F(QuickQuestionAnswerTest, AWordWrongInOneLetterIsNotWonWhereverThatLetterIs) {
  const std::vector<std::string> right = Manger19::lettersOf("قمر");
  for (size_t position = 0; position < right.size(); ++position) {
    SCOPED_TRACE("wrong in letter " + std::to_string(position));
    store().setInt("step", 49);
    Manger19& m = open(singleWord("قمر"));
    // A filler: a letter the word does not hold.
    std::string filler;
    for (const std::string& letter : poolLetters())
      if (std::find(right.begin(), right.end(), letter) == right.end()) filler = letter;
    ASSERT_FALSE(filler.empty());
    std::vector<std::string> letters = right;
    letters[position] = filler;
    for (const std::string& letter : letters) tapLetters(letter);
    EXPECT_FALSE(m.isWon());
    EXPECT_FALSE(frame().won_panel->activeSelf());
    EXPECT_EQ(store().getInt("step"), 49);
  }
}

}  // namespace
