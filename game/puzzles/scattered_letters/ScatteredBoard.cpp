/*
 * Applies the rules of tracing and hinting to plain tile indices. join builds the path, release
 * consumes it and reveal uncovers letters; the last two can end in find, which marks a word found
 * and its tiles solved. Solved tiles then drop out of joining and hinting, and allSolved reads the
 * same flags.
 */
#include "game/puzzles/scattered_letters/ScatteredBoard.h"

#include <algorithm>
#include <utility>

// found_ takes its size from words_, not from the moved-from parameter, which works because words_
// is declared first. Blanks start solved, so allSolved needs no case for them.
ScatteredBoard::ScatteredBoard(const std::vector<int>& letters, std::vector<std::vector<int>> words)
    : words_(std::move(words)), found_(words_.size(), false) {
  for (int letter : letters) tiles_.push_back({letter, letter == -1, false, false});
}

const ScatteredBoard::Tile* ScatteredBoard::at(int k) const {
  if (k < 0 || static_cast<std::size_t>(k) >= tiles_.size()) return nullptr;
  return &tiles_[static_cast<std::size_t>(k)];
}

bool ScatteredBoard::canJoin(int k) const {
  const Tile* t = at(k);
  return t && t->letter != -1 && !t->solved && !t->selected;
}

void ScatteredBoard::join(int k) {
  if (!canJoin(k)) return;
  tiles_[static_cast<std::size_t>(k)].selected = true;
  path_.push_back(k);
}

int ScatteredBoard::release() {
  const std::vector<int> path = std::exchange(path_, {});
  if (path.empty()) return -1;
  for (std::size_t i = 0; i < words_.size(); ++i)
    if (!found_[i] && words_[i] == path) {
      find(i);
      return static_cast<int>(i);
    }
  // A hint may have solved a tile while it was in the path; such a tile keeps its selected flag.
  // The indices need no check, since join admits only cells on the grid.
  for (int k : path)
    if (Tile& t = tiles_[static_cast<std::size_t>(k)]; !t.solved) t.selected = false;
  return -1;
}

int ScatteredBoard::firstToReveal(std::size_t word) const {
  for (int k : words_[word])
    if (const Tile* t = at(k); t && !t->solved && !t->revealed) return k;
  return -1;
}

ScatteredBoard::Reveal ScatteredBoard::reveal() {
  for (std::size_t i = 0; i < words_.size(); ++i) {
    const int k = firstToReveal(i);
    if (k == -1) continue;
    // Set before the test below, so that this tile counts: for a word on tiles 4, 5, 6, three
    // calls reveal 4, 5 and 6, and the third finds the word.
    tiles_[static_cast<std::size_t>(k)].revealed = true;
    // A tile solved through another word but never revealed keeps the word from being found this way.
    const bool all = std::all_of(words_[i].begin(), words_[i].end(), [this](int c) {
      const Tile* t = at(c);
      return t && t->revealed;
    });
    if (all) find(i);
    return {k, static_cast<int>(i), all};
  }
  return {};
}

bool ScatteredBoard::hasLetterToReveal() const {
  for (std::size_t i = 0; i < words_.size(); ++i)
    if (firstToReveal(i) != -1) return true;
  return false;
}

void ScatteredBoard::find(std::size_t i) {
  if (i >= words_.size()) return;
  found_[i] = true;
  for (int k : words_[i])
    if (at(k)) tiles_[static_cast<std::size_t>(k)].solved = true;
}

bool ScatteredBoard::allSolved() const {
  // Also true for a board without tiles, since all_of holds on an empty range.
  return std::all_of(tiles_.begin(), tiles_.end(), [](const Tile& t) { return t.solved; });
}
