// CrosswordBoard: the crossword's letters as data, apart from their drawing. Each grid position knows its
// right letter code (from the level record; gaps have none), the letter entered into it and the stand slot
// it came from, and whether it is solved; the stand knows the selected question's ten letters and which
// cell each one went to. The controller moves letters through it, checks answers on it and shows it.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

class CrosswordBoard {
 public:
  static constexpr int standSize = 10;

  struct Cell {
    // The right letter code; -1 for a gap.
    int letter = -1;
    // The letter code entered from the stand; -1 when none.
    int entered = -1;
    // The stand slot the entered letter came from; -1 when none.
    int slot = -1;
    bool solved = false;
  };
  struct Slot {
    int letter = -1;
    // The cell that holds the slot's letter; -1 when the slot is free.
    int cell = -1;
  };

  CrosswordBoard() = default;
  // One entry per grid position: a letter code, or -1 for a gap.
  explicit CrosswordBoard(const std::vector<int>& letters);

  std::size_t cellCount() const { return cells_.size(); }
  // Position k, or null off the grid and for a gap.
  const Cell* cell(int k) const;
  const Slot& slot(std::size_t s) const { return stand_[s]; }

  // The stand of a question: its ten letters, every slot free, then for each solved cell of `answer` the
  // first slot with its letter marked as used by it.
  void loadStand(const std::vector<int>& letters, const std::vector<int>& answer);
  // Slot s's letter goes into cell k.
  void enter(int k, std::size_t s);
  // Cell k's entered letter goes back to its slot; that slot, or -1 when it held none.
  int takeBack(int k);
  // Frees slot s and empties the cell its letter is in, unless that cell is solved (false then).
  bool release(std::size_t s);
  // Every cell that is not solved loses its entered letter (another question was chosen).
  void clearEntries();
  // Cell k holds its right letter for good.
  void solve(int k);
  // The first slot offering cell k's letter is marked as used by it, even if another cell holds its letter.
  void markFirstSlotFor(int k);

  // The letter the cell shows: solved, its right letter; else the entered one; -1 for none.
  int shown(int k) const;
  // Every cell of the answer shows a letter.
  bool complete(const std::vector<int>& answer) const;
  // Every cell of the answer shows its own right letter.
  bool right(const std::vector<int>& answer) const;
  bool solved(const std::vector<int>& answer) const;
  // The first cell of the answer that shows no letter; -1 when none.
  int firstEmpty(const std::vector<int>& answer) const;
  bool allSolved() const;

 private:
  Cell* at(int k);

  std::vector<Cell> cells_;
  std::array<Slot, standSize> stand_{};
};
