// ScatteredBoard: the scattered letters as data, apart from their drawing. It holds each cell's letter code
// (from the level record; -1 for a blank), the hidden words as the cells they run through, and the play:
// the path being traced, the words found, and per tile whether it is solved, revealed by a hint or
// selected. The controller moves tiles through it, checks paths against the words on it and shows it;
// how far apart two tiles are is the scene's to say.
#pragma once

#include <cstddef>
#include <vector>

class ScatteredBoard {
 public:
  struct Tile {
    // The letter code; -1 for a blank cell.
    int letter = -1;
    // Part of a found word, or blank.
    bool solved = false;
    bool revealed = false;
    // Joined a path; stays set on the tiles of a traced word.
    bool selected = false;
  };
  // What a hint did: the tile it revealed (-1 when no tile is left to reveal), the word it belongs to,
  // and whether that word is now found.
  struct Reveal {
    int tile = -1;
    int word = -1;
    bool found = false;
  };

  ScatteredBoard() = default;
  // One letter code per cell, and each word's cells in reading order (without the spaces' markers).
  ScatteredBoard(const std::vector<int>& letters, std::vector<std::vector<int>> words);

  std::size_t tileCount() const { return tiles_.size(); }
  const Tile& tile(std::size_t k) const { return tiles_[k]; }
  std::size_t wordCount() const { return words_.size(); }
  const std::vector<int>& word(std::size_t i) const { return words_[i]; }
  bool found(std::size_t i) const { return found_[i]; }

  // Tile k may join the path: a letter, not solved, not in the path already.
  bool canJoin(int k) const;
  void join(int k);
  const std::vector<int>& path() const { return path_; }
  // The release: the first word not found yet whose cells the path follows exactly, in order, is found
  // and its tiles solved; else the path's unsolved tiles are no longer selected. Either way the path is
  // empty afterwards. The word found, or -1.
  int release();
  // Reveals the next letter of the first word with a tile neither solved nor revealed; the hint that
  // reveals a word's last letter finds the word.
  Reveal reveal();
  bool hasLetterToReveal() const;
  // Word i is found and its tiles solved (the frontier step's saved words).
  void find(std::size_t i);
  // Every tile is solved (blanks count as solved).
  bool allSolved() const;

 private:
  const Tile* at(int k) const;
  int firstToReveal(std::size_t word) const;

  std::vector<Tile> tiles_;
  std::vector<std::vector<int>> words_;
  std::vector<bool> found_;
  std::vector<int> path_;
};
