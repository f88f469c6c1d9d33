// ConnectBoard: the connect-letters puzzle as data, apart from its drawing. It holds the grid's cells (a
// letter, or none), the words as the cells they run through, the wheel's letters in their current places,
// and the play: the path traced across the wheel, the words found and the cells a hint revealed. The
// controller moves the path through it, asks it what a release spelled and shows it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/puzzles/connect_letters/web_item3.h"

class ConnectBoard {
 public:
  struct Cell {
    // Empty: no cell here.
    std::string letter;
    // Part of a found word, or revealed by a hint.
    bool shown = false;
    bool revealed = false;
  };
  // What a release spelled.
  enum class Spelled { Nothing, TooShort, Found, FoundBefore, NotInGrid };
  struct Release {
    Spelled spelled = Spelled::Nothing;
    // The grid word (Found, FoundBefore), or -1.
    int word = -1;
    std::string text;
    std::vector<int> path;
  };
  // What a hint did: the cell it revealed (-1: nothing left), and the words it completed.
  struct Reveal {
    int cell = -1;
    std::vector<int> found;
  };

  ConnectBoard() = default;
  // The record must have passed levelFault.
  explicit ConnectBoard(const web_item3& web);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  const Cell& cell(int r, int c) const { return cells_[static_cast<size_t>(r * cols_ + c)]; }
  const Cell& cell(int k) const { return cells_[static_cast<size_t>(k)]; }
  std::size_t cellCount() const { return cells_.size(); }
  std::size_t wordCount() const { return words_.size(); }
  const std::string& wordText(std::size_t i) const { return texts_[i]; }
  const std::vector<int>& wordCells(std::size_t i) const { return words_[i]; }
  bool found(std::size_t i) const { return found_[i]; }
  bool allFound() const;

  std::size_t wheelSize() const { return wheel_.size(); }
  const std::string& wheelLetter(std::size_t tile) const { return wheel_[tile]; }
  // Tile t may join the path: on the wheel and not in the path yet (a path never goes back).
  bool canJoin(int tile) const;
  void join(int tile);
  const std::vector<int>& path() const { return path_; }
  std::string traced() const;
  // The tiles that spell `word` on the wheel as it stands (the first free tile of each letter); empty when
  // the wheel cannot spell it.
  std::vector<int> tilesSpelling(const std::string& word) const;
  // Ends the path and says what it spelled; a grid word not found yet is found and its cells shown.
  Release release();
  // The wheel's letters in a new order: tile i takes the letter of tile order[i]. A path in progress ends.
  void shuffle(const std::vector<int>& order);

  // Shows the next hidden cell of the first word not found; a word whose cells are all shown is found.
  Reveal reveal();
  bool hasLetterToReveal() const;
  // Saved play coming back: word i found, cell k revealed.
  void find(std::size_t i);
  void revealCell(int k);

 private:
  // Finds every word whose cells are all shown; the words newly found.
  std::vector<int> findCompleted();

  int rows_ = 0;
  int cols_ = 0;
  std::vector<Cell> cells_;
  std::vector<std::vector<int>> words_;
  std::vector<std::string> texts_;
  std::vector<bool> found_;
  std::vector<std::string> wheel_;
  std::vector<int> path_;
};
