/*
 * Keeps the state of one letter wheel level: the grid's cells, the words as lists of cell indices,
 * the wheel, and the path of tiles being traced. A trace grows through join and ends in release,
 * which compares its text with the words and clears the path. A hint goes through reveal, which
 * opens one cell and then marks the words this completes. words_, texts_ and found_ share one
 * index, so a word's number means the same in all three.
 */
#include "game/puzzles/connect_letters/ConnectBoard.h"

#include <algorithm>

#include "game/puzzles/connect_letters/ConnectValidation.h"

ConnectBoard::ConnectBoard(const web_item3& web) : rows_(web.rows), cols_(web.cols), wheel_(web.letters) {
  cells_.resize(static_cast<size_t>(rows_ * cols_));
  for (const Word3& w : web.words) {
    const std::vector<std::string> letters = lettersOf(w.word);
    std::vector<int> cells;
    for (size_t k = 0; k < letters.size(); ++k) {
      const int r = w.row + (w.dir == "down" ? static_cast<int>(k) : 0);
      const int c = w.col + (w.dir == "down" ? 0 : static_cast<int>(k));
      // Cells are numbered row by row: with 5 columns, a three letter word from row 1, column 2
      // takes 7, 8, 9 across or 7, 12, 17 down.
      const int index = r * cols_ + c;
      // The column needs its own check, because a column past the edge would give the index of a
      // cell in the next row.
      if (r < 0 || c < 0 || r >= rows_ || c >= cols_) continue;
      // Crossing words share the cell; the letter written last stays.
      cells_[static_cast<size_t>(index)].letter = letters[k];
      cells.push_back(index);
    }
    words_.push_back(std::move(cells));
    texts_.push_back(w.word);
  }
  found_.assign(words_.size(), false);
}

bool ConnectBoard::allFound() const {
  return std::all_of(found_.begin(), found_.end(), [](bool f) { return f; });
}

bool ConnectBoard::canJoin(int tile) const {
  // The path holds places on the wheel, not letters, so two tiles with the same letter can both
  // join, but one tile cannot join twice.
  return tile >= 0 && static_cast<size_t>(tile) < wheel_.size() &&
         std::find(path_.begin(), path_.end(), tile) == path_.end();
}

void ConnectBoard::join(int tile) {
  if (canJoin(tile)) path_.push_back(tile);
}

std::string ConnectBoard::traced() const {
  std::string word;
  for (int tile : path_) word += wheel_[static_cast<size_t>(tile)];
  return word;
}

// Takes the first unused tile for each letter, so a repeated letter needs a second tile: on a
// wheel of A, B, A the word ABA gives 0, 1, 2. If a letter has no tile left, the result is empty.
std::vector<int> ConnectBoard::tilesSpelling(const std::string& word) const {
  std::vector<int> tiles;
  std::vector<bool> used(wheel_.size(), false);
  for (const std::string& letter : lettersOf(word)) {
    size_t t = 0;
    while (t < wheel_.size() && (used[t] || wheel_[t] != letter)) ++t;
    if (t == wheel_.size()) return {};
    used[t] = true;
    tiles.push_back(static_cast<int>(t));
  }
  return tiles;
}

ConnectBoard::Release ConnectBoard::release() {
  Release out;
  // Copied before the path is cleared, so the caller still learns which tiles were traced.
  out.path = path_;
  out.text = traced();
  path_.clear();
  if (out.path.empty()) return out;
  if (out.path.size() < 3) {
    out.spelled = Spelled::TooShort;
    return out;
  }
  const auto word = std::find(texts_.begin(), texts_.end(), out.text);
  if (word == texts_.end()) {
    out.spelled = Spelled::NotInGrid;
    return out;
  }
  out.word = static_cast<int>(word - texts_.begin());
  const auto i = static_cast<size_t>(out.word);
  // Read before find sets the flag; the other way round every word would look found before.
  out.spelled = found_[i] ? Spelled::FoundBefore : Spelled::Found;
  find(i);
  return out;
}

void ConnectBoard::shuffle(const std::vector<int>& order) {
  if (order.size() != wheel_.size()) return;
  std::vector<std::string> next;
  // Each entry names the old place a letter comes from: A, B, C with order 2, 0, 1 becomes C, A,
  // B.
  for (int from : order) {
    if (from < 0 || static_cast<size_t>(from) >= wheel_.size()) return;
    next.push_back(wheel_[static_cast<size_t>(from)]);
  }
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  // Sorted, a true permutation reads 0, 1, 2 and so on. A repeated place fails here, before the
  // wheel or the path has changed.
  for (size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i] != static_cast<int>(i)) return;
  wheel_ = std::move(next);
  // The path's places refer to the old arrangement.
  path_.clear();
}

ConnectBoard::Reveal ConnectBoard::reveal() {
  Reveal out;
  // The outer loop stops once a cell is chosen, so hints follow the order of the words and open
  // each from its first hidden letter.
  for (size_t i = 0; i < words_.size() && out.cell < 0; ++i) {
    if (found_[i]) continue;
    for (int k : words_[i])
      if (!cells_[static_cast<size_t>(k)].shown) {
        out.cell = k;
        break;
      }
  }
  if (out.cell < 0) return out;
  revealCell(out.cell);
  // One opened cell can complete two words that cross there, hence a list.
  out.found = findCompleted();
  return out;
}

bool ConnectBoard::hasLetterToReveal() const {
  for (size_t i = 0; i < words_.size(); ++i)
    if (!found_[i] && std::any_of(words_[i].begin(), words_[i].end(),
                                  [&](int k) { return !cells_[static_cast<size_t>(k)].shown; }))
      return true;
  return false;
}

void ConnectBoard::find(std::size_t i) {
  if (i >= words_.size()) return;
  found_[i] = true;
  for (int k : words_[i]) cells_[static_cast<size_t>(k)].shown = true;
}

void ConnectBoard::revealCell(int k) {
  if (k < 0 || static_cast<size_t>(k) >= cells_.size() || cells_[static_cast<size_t>(k)].letter.empty())
    return;
  Cell& cell = cells_[static_cast<size_t>(k)];
  // Marks only letters a hint opened; a cell already shown by a found word stays unmarked.
  if (!cell.shown) cell.revealed = true;
  cell.shown = true;
}

std::vector<int> ConnectBoard::findCompleted() {
  std::vector<int> newly;
  for (size_t i = 0; i < words_.size(); ++i) {
    if (found_[i]) continue;
    if (std::all_of(words_[i].begin(), words_[i].end(),
                    [&](int k) { return cells_[static_cast<size_t>(k)].shown; })) {
      // The word's cells are all shown already, so this opens nothing new and a single pass over
      // the words is enough.
      find(i);
      newly.push_back(static_cast<int>(i));
    }
  }
  return newly;
}
