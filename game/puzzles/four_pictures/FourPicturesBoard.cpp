/*
 * Keeps two records in step: each cell names the button its letter came from, and buttonCell_
 * names the cell each button fills. Placing, taking back and revealing update both; the queries
 * change neither. A fixed cell refuses takeBack and reveal, so its letter stays.
 */
#include "game/puzzles/four_pictures/FourPicturesBoard.h"

#include <algorithm>
#include <utility>

// The sizes come from the members because the parameters are already moved from; this relies on
// answer_ and buttons_ being declared first.
FourPicturesBoard::FourPicturesBoard(std::vector<int> answer, std::vector<int> buttons)
    : answer_(std::move(answer)),
      buttons_(std::move(buttons)),
      cells_(answer_.size()),
      buttonCell_(buttons_.size(), -1) {}

int FourPicturesBoard::place(std::size_t j) {
  if (j >= buttons_.size() || buttonCell_[j] != -1) return -1;
  const auto empty = std::find_if(cells_.begin(), cells_.end(), [](const Cell& c) { return c.letter == -1; });
  if (empty == cells_.end()) return -1;
  const int i = static_cast<int>(empty - cells_.begin());
  *empty = {buttons_[j], static_cast<int>(j), false};
  buttonCell_[j] = i;
  return i;
}

int FourPicturesBoard::takeBack(std::size_t i) {
  if (i >= cells_.size() || cells_[i].fixed) return -1;
  const int j = cells_[i].button;
  cells_[i] = {};
  if (j < 0) return -1;
  buttonCell_[static_cast<std::size_t>(j)] = -1;
  return j;
}

int FourPicturesBoard::reveal(std::size_t i) {
  if (i >= cells_.size() || cells_[i].fixed) return -1;
  // Must run before the cell is overwritten, or the button's number is lost and the button stays
  // taken.
  const int freed = takeBack(i);
  cells_[i] = {answer_[i], fixedLetter, true};
  return freed;
}

int FourPicturesBoard::nextToReveal() const {
  for (std::size_t i = 0; i < cells_.size(); ++i)
    if (!cells_[i].fixed && cells_[i].letter != answer_[i]) return static_cast<int>(i);
  return -1;
}

int FourPicturesBoard::buttonForNextLetter() const {
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i].letter != -1) continue;
    for (std::size_t j = 0; j < buttons_.size(); ++j)
      if (buttonCell_[j] == -1 && buttons_[j] == answer_[i]) return static_cast<int>(j);
    // Only the first empty cell counts, even if a free button would suit a later one.
    return -1;
  }
  return -1;
}

bool FourPicturesBoard::full() const {
  return std::none_of(cells_.begin(), cells_.end(), [](const Cell& c) { return c.letter == -1; });
}

bool FourPicturesBoard::right() const {
  for (std::size_t i = 0; i < cells_.size(); ++i)
    if (cells_[i].letter != answer_[i]) return false;
  return true;
}

bool FourPicturesBoard::anyUnfixed() const {
  return std::any_of(cells_.begin(), cells_.end(), [](const Cell& c) { return !c.fixed; });
}

void FourPicturesBoard::fixAll() {
  // Button links stay, so placed buttons still count as used.
  for (Cell& c : cells_) c.fixed = true;
}
