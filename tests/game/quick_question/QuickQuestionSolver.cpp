/*
 * Spells the answers of an open level by tapping its buttons, reading the controller's live state
 * before each step so that it can start in mid-play. The mode picks the path: squares filled from
 * first to last, or whole words selected one by one. Both paths look up a free button by its
 * letter and tap it. The first problem stops the run and is kept as the failure text.
 */
#include "tests/game/quick_question/QuickQuestionSolver.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/puzzles/quick_question/Btn19.h"
#include "game/puzzles/quick_question/Manger19.h"
#include "game/puzzles/quick_question/Square19.h"

namespace {

// A letter in a square is marked by id_square_link and a selected one by isBtnClicked, so testing
// both serves either mode. For باب the second ب gets another button, as the first is already
// taken.
Btn19* freeButton(Manger19& m, const std::string& letter) {
  for (size_t i = 0; i < m.BtnsPanel->childCount(); ++i) {
    Btn19* btn = m.BtnsPanel->child(i).getComponent<Btn19>();
    if (btn && btn->text && btn->text->text == letter && btn->id_square_link == -1 && !btn->isBtnClicked &&
        !btn->usedUp())
      return btn;
  }
  return nullptr;
}

// False means the controller is gone, and references into its scene with it: callers must return
// without touching them.
bool tap(engine::World& world, Btn19& btn, QuickQuestionSolve& out) {
  btn.clickBtn();
  ++out.taps;
  world.advanceFrames(1);
  // The won level may have opened another scene.
  return world.findObjectOfType<Manger19>() != nullptr;
}

// Squares before k already hold their letters, so square k is the first empty one once cleared.
// With رم placed for قمر, ر is taken back, ق fills square 0, م stays and ر goes last.
void solveWord(engine::World& world, Manger19& m, QuickQuestionSolve& out) {
  const std::vector<std::string> letters = Manger19::lettersOf(m.web.ans.front().str);
  for (size_t k = 0; k < m.squares.size() && !m.isWon(); ++k) {
    Square19* square = m.squares[k].get();
    if (!square || square->isCharShown) continue;
    if (square->text->text == letters[k]) continue;
    if (Btn19* placed = square->btn_link.get()) {
      if (!tap(world, *placed, out)) return;
      // A take-back repaints; the next tap fills the first empty square, which is this one.
    }
    Btn19* btn = freeButton(m, letters[k]);
    if (!btn) {
      out.failure = "no free button shows letter " + std::to_string(k + 1) + " (" + letters[k] + ")";
      return;
    }
    if (!tap(world, *btn, out)) return;
    if (square->text->text != letters[k]) {
      out.failure = "letter " + std::to_string(k + 1) + " did not go to its square";
      return;
    }
  }
}

void solvePhrase(engine::World& world, Manger19& m, QuickQuestionSolve& out) {
  // Letters left selected would keep the first word from matching.
  m.removeSelect();
  world.advanceFrames(1);
  // A copy: the won level's scene may go before the loop ends.
  const std::vector<WordRamadan> words = m.web.ans;
  for (size_t i = 0; i < words.size() && !m.isWon(); ++i) {
    const WordRamadan& word = words[i];
    if (word.isOpen != 1 || std::find(m.SolvedAns.begin(), m.SolvedAns.end(), int(i)) != m.SolvedAns.end())
      continue;
    for (const std::string& letter : Manger19::lettersOf(word.str)) {
      Btn19* btn = freeButton(m, letter);
      if (!btn) {
        out.failure = "word " + std::to_string(i + 1) + " (" + word.str + "): no free button shows " + letter;
        return;
      }
      if (!tap(world, *btn, out)) return;
    }
    // Equal words are found in order: with باب at 0 and 2, the first spelling records 0, the
    // second 2.
    if (std::find(m.SolvedAns.begin(), m.SolvedAns.end(), int(i)) == m.SolvedAns.end()) {
      out.failure = "word " + std::to_string(i + 1) + " (" + word.str + ") was spelled but not found";
      return;
    }
  }
}

}  // namespace

QuickQuestionSolve solveQuickQuestion(engine::World& world) {
  QuickQuestionSolve out;
  Manger19* m = world.findObjectOfType<Manger19>();
  if (!m) {
    out.failure = "no Manger19 in the scene";
    return out;
  }
  if (m->MODE == 1)
    solveWord(world, *m, out);
  else
    solvePhrase(world, *m, out);
  // The lookup comes first because m dangles once a win has replaced the scene.
  if (out.failure.empty() && world.findObjectOfType<Manger19>() && !m->isWon()) out.failure = "not won";
  return out;
}
