// FourPicturesBoard: the four-pictures board as data, apart from its drawing. It knows the answer's letter
// codes and the buttons' letter codes from the level record, which letter each answer cell holds and from
// which button, and which cells are fixed; the controller moves letters through it and shows the result.
#pragma once

#include <cstddef>
#include <vector>

class FourPicturesBoard {
 public:
  // A cell's `button` when its letter came from no button: revealed by a hint, restored, or solved.
  static constexpr int noButton = -1;
  static constexpr int fixedLetter = -2;

  struct Cell {
    // The letter code in the cell; -1 when empty.
    int letter = -1;
    // The button that put it there, noButton when empty, fixedLetter when fixed without one.
    int button = noButton;
    bool fixed = false;
  };

  FourPicturesBoard() = default;
  FourPicturesBoard(std::vector<int> answer, std::vector<int> buttons);

  std::size_t cellCount() const { return cells_.size(); }
  std::size_t buttonCount() const { return buttons_.size(); }
  const Cell& cell(std::size_t i) const { return cells_[i]; }
  int buttonLetter(std::size_t j) const { return buttons_[j]; }
  // The answer's letter code at cell i.
  int answerLetter(std::size_t i) const { return answer_[i]; }
  // The free button that holds the right letter of the first empty cell; -1 when there is none.
  int buttonForNextLetter() const;
  // The cell that holds button j's letter; -1 when the button is free.
  int cellOf(std::size_t j) const { return buttonCell_[j]; }

  // Puts free button j's letter into the first empty cell; that cell, or -1 when no cell is empty (or
  // the button is already placed).
  int place(std::size_t j);
  // Takes cell i's letter back to its button; the button freed, or -1 when the cell held no button's
  // letter (empty or fixed: a fixed letter stays).
  int takeBack(std::size_t i);
  // Fixes cell i with its right letter, first freeing the button whose letter was there; that button,
  // or -1 when none was.
  int reveal(std::size_t i);
  // The cell the letter hint fixes: the first that is neither fixed nor holds its right letter already;
  // -1 when none is left.
  int nextToReveal() const;
  // Every cell holds a letter.
  bool full() const;
  // Every cell holds the answer's letter at its position.
  bool right() const;
  bool anyUnfixed() const;
  // The answer was found: every cell is fixed with the letter it holds.
  void fixAll();

 private:
  std::vector<int> answer_;
  std::vector<int> buttons_;
  std::vector<Cell> cells_;
  std::vector<int> buttonCell_;
};
