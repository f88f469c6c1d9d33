#include "game/puzzles/crossword/CrosswordValidation.h"

#include <cstddef>

#include "game/Script_main/LevelValidation.h"

// The helpers every kind's check shares.
using namespace validation;

std::string levelFault(const web_item1& w) {
  if (std::string fault = gridFault(w.hh, w.vv); !fault.empty()) return fault;
  if (std::string fault = gridCellsFault(w.chars, w.hh, w.vv, "a gap"); !fault.empty()) return fault;
  if (w.qus.empty()) return "the level has no questions";
  const int cells = w.hh * w.vv;
  std::vector<bool> covered(static_cast<std::size_t>(cells), false);
  for (std::size_t q = 0; q < w.qus.size(); ++q) {
    const std::vector<int>& ans = w.qus[q].ans;
    const std::string question = "question " + num(q + 1);
    if (ans.empty()) return question + " has no answer cells";
    // Longer answers leave the stand's slot draw with no free slot: it would never finish.
    if (ans.size() > static_cast<std::size_t>(kCrosswordStandSize))
      return question + " answer has " + num(ans.size()) + " letters; the stand holds at most " +
             num(kCrosswordStandSize);
    for (int cell : ans) {
      if (cell < 0 || cell >= cells)
        return question + " answer cell " + num(cell) + " is outside the " + gridText(w.hh, w.vv) + " grid";
      if (w.chars[cell] == -1) return question + " answer cell " + num(cell) + " is a gap";
      covered[cell] = true;
    }
  }
  // Only answers solve cells, and the level is won when every cell is solved.
  for (int k = 0; k < cells; ++k)
    if (w.chars[k] != -1 && !covered[k])
      return "cell " + num(k) + " is in no answer, so the level can never be won";
  return {};
}
