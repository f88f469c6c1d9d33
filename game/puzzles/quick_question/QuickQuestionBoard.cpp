/*
 * Keeps the state and rules of both kinds of play, without drawing. The constructor settles which
 * kind applies: a lone word gets squares, between which and the buttons place(), takeBack() and
 * reveal() move letters, while a phrase collects buttons with select() and tests them with
 * match(). Letters must be dealt with giveLetter() before play, since 0 stands for empty. Where a
 * move returns an index, -1 means that nothing changed.
 */
#include "game/puzzles/quick_question/QuickQuestionBoard.h"

#include <algorithm>
#include <utility>

QuickQuestionBoard::QuickQuestionBoard(std::vector<Word> words, std::size_t buttons)
    : words_(std::move(words)), buttons_(buttons) {
  // One square per letter, so square k always pairs with letter k; reveal() and spelled() index
  // both by the same k.
  if (singleWord()) squares_.resize(words_.front().letters.size());
}

bool QuickQuestionBoard::giveLetter(char32_t letter) {
  const auto free =
      std::find_if(buttons_.begin(), buttons_.end(), [](const Button& b) { return b.letter == 0; });
  if (free == buttons_.end()) return false;
  free->letter = letter;
  return true;
}

// --- A single word

int QuickQuestionBoard::place(std::size_t j) {
  if (j >= buttons_.size() || buttons_[j].square != -1) return -1;
  const auto empty =
      std::find_if(squares_.begin(), squares_.end(), [](const Square& s) { return s.letter == 0; });
  if (empty == squares_.end()) return -1;
  // The link is stored on both sides, square to button and button to square, and takeBack() has to
  // undo both.
  empty->letter = buttons_[j].letter;
  empty->button = static_cast<int>(j);
  buttons_[j].square = static_cast<int>(empty - squares_.begin());
  return buttons_[j].square;
}

int QuickQuestionBoard::takeBack(std::size_t j) {
  if (j >= buttons_.size() || buttons_[j].square == -1) return -1;
  const int k = buttons_[j].square;
  squares_[static_cast<std::size_t>(k)] = {};
  buttons_[j].square = -1;
  return k;
}

int QuickQuestionBoard::reveal() {
  const auto hidden =
      std::find_if(squares_.begin(), squares_.end(), [](const Square& s) { return !s.revealed; });
  if (hidden == squares_.end()) return -1;
  const auto k = static_cast<std::size_t>(hidden - squares_.begin());
  // Must precede the overwrite below: otherwise the button would still point at this square, and a
  // later takeBack() would wipe the revealed letter.
  if (hidden->button != -1) takeBack(static_cast<std::size_t>(hidden->button));
  squares_[k] = {words_.front().letters[k], -1, true};
  return static_cast<int>(k);
}

bool QuickQuestionBoard::spelled() const {
  if (!singleWord()) return false;
  const std::u32string& word = words_.front().letters;
  for (std::size_t k = 0; k < squares_.size(); ++k)
    if (squares_[k].letter != word[k]) return false;
  return true;
}

bool QuickQuestionBoard::full() const {
  return singleWord() &&
         std::all_of(squares_.begin(), squares_.end(), [](const Square& s) { return s.letter != 0; });
}

// --- A phrase

void QuickQuestionBoard::select(std::size_t j) {
  if (j >= buttons_.size() || buttons_[j].selected || buttons_[j].used) return;
  buttons_[j].selected = true;
  selection_.push_back(static_cast<int>(j));
}

void QuickQuestionBoard::deselect(std::size_t j) {
  if (j >= buttons_.size()) return;
  buttons_[j].selected = false;
  // Erases by value and keeps the order of the rest: 4, 7, 2 without 7 is 4, 2.
  std::erase(selection_, static_cast<int>(j));
}

void QuickQuestionBoard::clearSelection() {
  for (int j : selection_) buttons_[static_cast<std::size_t>(j)].selected = false;
  selection_.clear();
}

int QuickQuestionBoard::match() {
  // An empty selection is no word, whatever the record holds.
  if (selection_.empty()) return -1;
  std::u32string spelled;
  for (int j : selection_) spelled += buttons_[static_cast<std::size_t>(j)].letter;
  for (std::size_t i = 0; i < words_.size(); ++i) {
    // Skipping found words lets a word that occurs twice in the phrase be found twice, the earlier
    // one first.
    if (!words_[i].toFind || words_[i].letters != spelled || isFound(i)) continue;
    found_.push_back(static_cast<int>(i));
    for (int j : selection_) {
      buttons_[static_cast<std::size_t>(j)].selected = false;
      buttons_[static_cast<std::size_t>(j)].used = true;
    }
    selection_.clear();
    return static_cast<int>(i);
  }
  return -1;
}

int QuickQuestionBoard::revealWord() {
  for (std::size_t i = 0; i < words_.size(); ++i)
    if (words_[i].toFind && !isFound(i)) {
      found_.push_back(static_cast<int>(i));
      return static_cast<int>(i);
    }
  return -1;
}

bool QuickQuestionBoard::allFound() const {
  // With no word to find the loop rejects nothing and the answer is true.
  for (std::size_t i = 0; i < words_.size(); ++i)
    if (words_[i].toFind && !isFound(i)) return false;
  return true;
}

bool QuickQuestionBoard::hintLeft() const {
  if (singleWord())
    return std::any_of(squares_.begin(), squares_.end(), [](const Square& s) { return !s.revealed; });
  return !allFound();
}

bool QuickQuestionBoard::isFound(std::size_t word) const {
  return std::find(found_.begin(), found_.end(), static_cast<int>(word)) != found_.end();
}
