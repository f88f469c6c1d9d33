// QuickQuestionBoard: the quick question as data, apart from its drawing. It holds the record's words as
// letters (Unicode code points, as the record spells them), the letter of each pool button, and the play:
// for a single word, which button's letter sits in which square and which squares a hint revealed; for a
// phrase, the buttons selected in order, the buttons used up and the words found. The controller moves
// letters through it, checks answers on it and shows it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class QuickQuestionBoard {
 public:
  struct Word {
    std::u32string letters;
    // A word to be found (else printed in full).
    bool toFind = false;
  };
  struct Square {
    // 0 when empty.
    char32_t letter = 0;
    // The button whose letter it holds; -1 when none (empty, or revealed).
    int button = -1;
    bool revealed = false;
  };
  struct Button {
    // 0 until the board is built.
    char32_t letter = 0;
    // The square holding its letter (single word); -1 when none.
    int square = -1;
    bool selected = false;
    // Used up by a found word (phrase).
    bool used = false;
  };

  QuickQuestionBoard() = default;
  // Exactly one word is a single word spelled into squares; any other number is a phrase.
  QuickQuestionBoard(std::vector<Word> words, std::size_t buttons);

  bool singleWord() const { return words_.size() == 1; }
  std::size_t squareCount() const { return squares_.size(); }
  std::size_t buttonCount() const { return buttons_.size(); }
  const Square& square(std::size_t k) const { return squares_[k]; }
  const Button& button(std::size_t j) const { return buttons_[j]; }

  // Building: the first button without a letter gets `letter`; false when every button has one.
  bool giveLetter(char32_t letter);

  // --- A single word
  // Button j's letter goes to the first empty square; that square, or -1 when none is empty.
  int place(std::size_t j);
  // Button j's placed letter comes back from its square; that square, or -1 when it was not placed.
  int takeBack(std::size_t j);
  // The first square not revealed yet shows the word's letter, its placed letter (if any) back on its
  // button; that square, or -1 when every square is revealed.
  int reveal();
  // The squares spell the word.
  bool spelled() const;
  // Every square holds a letter (spelled or not).
  bool full() const;

  // --- A phrase
  void select(std::size_t j);
  void deselect(std::size_t j);
  void clearSelection();
  // The selected buttons in the order they were selected.
  const std::vector<int>& selection() const { return selection_; }
  // The first word to be found, not found yet, that the selection spells exactly: it is found, the
  // selected buttons are used up and the selection is empty. The word's index, or -1 (nothing changes).
  int match();
  // The first word to be found that is not found yet is found; its index, or -1 when none is left.
  int revealWord();
  // Word indices in the order they were found.
  const std::vector<int>& found() const { return found_; }
  bool allFound() const;

  // A hint would reveal something: a square not revealed (single word) or a word not found (phrase).
  bool hintLeft() const;

 private:
  bool isFound(std::size_t word) const;

  std::vector<Word> words_;
  std::vector<Square> squares_;
  std::vector<Button> buttons_;
  std::vector<int> selection_;
  std::vector<int> found_;
};
