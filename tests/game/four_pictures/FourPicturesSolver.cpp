/*
 * Wins the open level by pressing buttons one at a time and checking after each press that the
 * letter landed in the expected cell. Buttons are picked by the label they show, and the loop ends
 * early once the level reports itself solved. The first thing to go wrong is returned as text, so
 * an empty failure means the won panel was seen open.
 */
#include "tests/game/four_pictures/FourPicturesSolver.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/Script_main/Chars.h"
#include "game/Script_main/Manger_base.h"
#include "game/puzzles/four_pictures/Btn4.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/puzzles/four_pictures/Square4.h"

namespace {

// The letter the button shows, read back from its label: what the player sees is what is matched.
Btn4* freeButtonShowing(Manger4& m, const std::string& letter) {
  // The first match in list order wins. A button already linked to a cell is passed over, so a
  // letter that occurs twice takes two different buttons.
  for (auto& ref : m.btns)
    if (ref && ref->gameObject().activeInHierarchy() && ref->id_square_link == -1 && ref->text &&
        ref->text->text == letter)
      return ref.get();
  return nullptr;
}

}  // namespace

FourPicturesSolve solveFourPictures(engine::World& world) {
  FourPicturesSolve out;
  Manger4* m = world.findObjectOfType<Manger4>();
  if (!m) {
    out.failure = "no Manger4 in the scene";
    return out;
  }
  for (size_t i = 0; i < m->squares.size() && !m->solved(); ++i) {
    Square4* cell = m->squares[i].get();
    if (!cell) {
      out.failure = "cell " + std::to_string(i) + " is missing";
      return out;
    }
    // A cell already filled is skipped without counting a press, so buttonPresses can be lower
    // than the number of cells.
    if (cell->num_char != -1) continue;
    const std::string& letter = Chars::letter(m->w.ans[i]);
    Btn4* btn = freeButtonShowing(*m, letter);
    if (!btn) {
      out.failure = "no free button shows " + letter + " for cell " + std::to_string(i);
      return out;
    }
    btn->click();
    ++out.buttonPresses;
    world.advanceFrames(1);
    if (btn->id_square_link != static_cast<int>(i)) {
      out.failure = "the button with " + letter + " did not go to cell " + std::to_string(i);
      return out;
    }
  }
  if (!m->solved()) {
    out.failure =
        "every letter entered, but the answer is not accepted: " + std::to_string(m->squares.size());
    return out;
  }
  // The extra 0.2 seconds carry the clock past the end of the celebration before the panel is
  // checked.
  world.advanceSeconds(Manger4::celebrationSeconds + 0.2);
  const Manger_base* frame = Manger_base::instance.get();
  if (!frame || !frame->won_panel || !frame->won_panel->activeSelf())
    out.failure = "the answer was accepted, but the won panel did not open";
  return out;
}
