/*
 * Keeps two linked tables, the grid's cells and the stand's slots, and moves letter codes between
 * them. Entering a letter writes the link on both sides, and taking it back or releasing it clears
 * both. Solving a cell only sets a flag, after which its right letter shows whatever was entered.
 * Lookups go through one check that answers null for gaps and positions off the grid.
 */
#include "game/puzzles/crossword/CrosswordBoard.h"

#include <algorithm>

CrosswordBoard::CrosswordBoard(const std::vector<int>& letters) {
  cells_.reserve(letters.size());
  for (int letter : letters) cells_.push_back({letter, -1, -1, false});
}

const CrosswordBoard::Cell* CrosswordBoard::cell(int k) const {
  if (k < 0 || static_cast<std::size_t>(k) >= cells_.size() ||
      cells_[static_cast<std::size_t>(k)].letter == -1)
    return nullptr;
  return &cells_[static_cast<std::size_t>(k)];
}

CrosswordBoard::Cell* CrosswordBoard::at(int k) {
  return const_cast<Cell*>(static_cast<const CrosswordBoard&>(*this).cell(k));
}

// Only the stand is rewritten: cells keep their entered letters and slot numbers, so clearEntries
// has to run first or takeBack could free a slot of the new question.
void CrosswordBoard::loadStand(const std::vector<int>& letters, const std::vector<int>& answer) {
  for (std::size_t s = 0; s < stand_.size(); ++s) stand_[s] = {s < letters.size() ? letters[s] : -1, -1};
  for (int k : answer)
    if (const Cell* c = cell(k); c && c->solved) markFirstSlotFor(k);
}

// A cell that already holds a letter needs takeBack first, since its former slot's link is not
// cleared here.
void CrosswordBoard::enter(int k, std::size_t s) {
  Cell* c = at(k);
  if (!c || s >= stand_.size()) return;
  c->entered = stand_[s].letter;
  c->slot = static_cast<int>(s);
  stand_[s].cell = k;
}

int CrosswordBoard::takeBack(int k) {
  Cell* c = at(k);
  if (!c) return -1;
  const int s = c->slot;
  c->entered = -1;
  c->slot = -1;
  if (s >= 0 && static_cast<std::size_t>(s) < stand_.size()) stand_[static_cast<std::size_t>(s)].cell = -1;
  return s;
}

bool CrosswordBoard::release(std::size_t s) {
  if (s >= stand_.size()) return false;
  // A free slot has cell -1, for which at gives null, so releasing it returns false.
  Cell* c = at(stand_[s].cell);
  // A letter that sits in a solved cell stays there.
  if (!c || c->solved) return false;
  c->entered = -1;
  c->slot = -1;
  stand_[s].cell = -1;
  return true;
}

void CrosswordBoard::clearEntries() {
  for (Cell& c : cells_)
    if (!c.solved) {
      c.entered = -1;
      c.slot = -1;
    }
}

void CrosswordBoard::solve(int k) {
  if (Cell* c = at(k)) c->solved = true;
}

void CrosswordBoard::markFirstSlotFor(int k) {
  const Cell* c = cell(k);
  if (!c) return;
  for (Slot& s : stand_)
    if (s.letter == c->letter) {
      s.cell = k;
      return;
    }
}

int CrosswordBoard::shown(int k) const {
  const Cell* c = cell(k);
  if (!c) return -1;
  return c->solved ? c->letter : c->entered;
}

bool CrosswordBoard::complete(const std::vector<int>& answer) const {
  return std::all_of(answer.begin(), answer.end(), [this](int k) { return shown(k) != -1; });
}

bool CrosswordBoard::right(const std::vector<int>& answer) const {
  return std::all_of(answer.begin(), answer.end(), [this](int k) {
    // A blank cell fails: it shows -1, while a cell found here has a real letter.
    const Cell* c = cell(k);
    return c && shown(k) == c->letter;
  });
}

bool CrosswordBoard::solved(const std::vector<int>& answer) const {
  return std::all_of(answer.begin(), answer.end(), [this](int k) {
    const Cell* c = cell(k);
    // Gaps and positions off the grid count as solved here, though complete and right fail on
    // them.
    return !c || c->solved;
  });
}

int CrosswordBoard::firstEmpty(const std::vector<int>& answer) const {
  for (int k : answer)
    if (cell(k) && shown(k) == -1) return k;
  return -1;
}

bool CrosswordBoard::allSolved() const {
  return std::all_of(cells_.begin(), cells_.end(), [](const Cell& c) { return c.letter == -1 || c.solved; });
}
