/*
 * Enters each question's answer by calling the press methods of the scene's own cells and buttons.
 * Progress is read back from the controller: `nowQus` confirms the selection, `nowSquareSelected`
 * gives the next letter wanted, and `isSquareSolve` on the cells tells a finished question. A
 * failed step names its question and ends the run.
 */
#include "tests/game/crossword/CrosswordSolver.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/puzzles/crossword/Btn1.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/crossword/Square1.h"

namespace {

// Null for an index outside the grid; negatives are ruled out before the cast to an unsigned type.
Square1* cellAt(Manger1& m, int index) {
  if (index < 0 || static_cast<size_t>(index) >= m.squares.size()) return nullptr;
  return m.squares[static_cast<size_t>(index)].get();
}

// A missing cell counts as unsolved, while an empty answer counts as solved and is skipped.
bool solved(Manger1& m, const Qus1& q) {
  return std::all_of(q.ans.begin(), q.ans.end(), [&](int i) {
    const Square1* c = cellAt(m, i);
    return c && c->isSquareSolve;
  });
}

}  // namespace

CrosswordSolve solveCrossword(engine::World& world) {
  CrosswordSolve out;
  Manger1* m = world.findObjectOfType<Manger1>();
  if (!m) {
    out.failure = "no Manger1 in the scene";
    return out;
  }
  // The selection is an entry of the controller's record; the loop ends as soon as a win takes the scene.
  for (size_t qi = 0; qi < m->w.qus.size(); ++qi) {
    // Must stay a reference: its address is compared with `nowQus` below, which a copy would never
    // match.
    const Qus1& q = m->w.qus[qi];
    const std::string name = "question " + std::to_string(qi) + " (" + q.hint + ")";
    if (solved(*m, q)) continue;
    Square1* start = nullptr;
    for (int i : q.ans)
      if (Square1* c = cellAt(*m, i); c && !c->isSquareSolve) {
        start = c;
        break;
      }
    if (!start) {
      out.failure = name + ": no cell to press";
      return out;
    }
    for (int tries = 0; tries < 2 && m->nowQus != &q; ++tries) {
      start->Click();
      ++out.cellPresses;
      world.advanceFrames(1);
    }
    if (m->nowQus != &q) {
      out.failure = name + ": pressing cell " + std::to_string(start->id) + " twice did not select it";
      return out;
    }
    // One letter per press, so an answer takes at most its length in presses.
    for (size_t n = 0; n <= q.ans.size() && m->nowSquareSelected; ++n) {
      // The bound leaves one spare press, so a three-letter answer stops after four even if the
      // selection never clears.
      const int letter = m->nowSquareSelected->char_num;
      Btn1* free = nullptr;
      for (auto& ref : m->btns)
        if (ref && !ref->isBtnClicked && ref->charNum == letter) {
          free = ref.get();
          break;
        }
      if (!free) {
        out.failure = name + ": no free stand button offers letter " + std::to_string(letter);
        return out;
      }
      free->click();
      ++out.buttonPresses;
      world.advanceFrames(1);
      // The won level may have replaced the scene.
      if (!world.findObjectOfType<Manger1>()) return out;
    }
    if (!solved(*m, q)) {
      out.failure = name + ": every letter entered, but the answer is not solved";
      return out;
    }
  }
  // A level already solved gets here with both counts at 0.
  return out;
}
