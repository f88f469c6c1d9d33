#include "game/puzzles/scattered_letters/ScatteredValidation.h"

#include <cstddef>
#include <cstdlib>

#include "game/Script_main/LevelValidation.h"

// The helpers every kind's check shares.
using namespace validation;

std::string levelFault(const web_item2& web) {
  if (std::string fault = gridFault(web.hh, web.vv); !fault.empty()) return fault;
  const int cells = web.hh * web.vv;
  // Tiles 0 and 1 set how far apart neighbouring tiles of a path may be. Laid out row by row they are
  // always neighbours: side by side, or one above the other in a one-column grid.
  if (cells < 2) return "the grid has 1 tile; tracing a word needs at least 2";
  if (std::string fault = gridCellsFault(web.chars, web.hh, web.vv, "a blank tile"); !fault.empty())
    return fault;
  if (web.qus.empty()) return "the level has no words";
  auto neighbours = [&web](int a, int b) {
    return std::abs(a / web.vv - b / web.vv) <= 1 && std::abs(a % web.vv - b % web.vv) <= 1;
  };
  // The word each tile belongs to, from 1; 0 for none.
  std::vector<std::size_t> owner(static_cast<std::size_t>(cells), 0);
  for (std::size_t i = 0; i < web.qus.size(); ++i) {
    const std::string word = "word " + num(i + 1);
    int previous = -1;
    for (int cell : web.qus[i].ans) {
      if (cell == -3) continue;
      if (cell < 0 || cell >= cells)
        return word + " cell " + num(cell) + " is outside the " + gridText(web.hh, web.vv) + " grid";
      if (web.chars[cell] == -1) return word + " cell " + num(cell) + " is a blank tile";
      // A found word's tiles are solved, and a solved tile never joins a path nor takes a hint: the other
      // word could never be finished.
      if (owner[cell] == i + 1)
        return word + " takes tile " + num(cell) + " twice; a path never comes back to a tile";
      if (owner[cell] != 0)
        return "tile " + num(cell) + " is in word " + num(owner[cell]) + " and " + word +
               ", so once one is found the other can never be";
      if (previous >= 0 && !neighbours(previous, cell))
        return word + " goes from tile " + num(previous) + " to tile " + num(cell) +
               ", which are not neighbours, so it can never be traced";
      owner[cell] = i + 1;
      previous = cell;
    }
    // An empty path is never checked, so a word without letters is never found.
    if (previous < 0) return word + " has no letters";
  }
  for (int k = 0; k < cells; ++k)
    if (web.chars[k] != -1 && owner[k] == 0)
      return "tile " + num(k) + " is in no word, so the level can never be won";
  return {};
}
