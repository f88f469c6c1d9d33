#include "game/puzzles/crossword/CrosswordTutorial.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/RawImage.h"
#include "game/puzzles/crossword/Btn1.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/crossword/Square1.h"
#include "game/scenes/CardPlacement.h"
#include "game/scenes/LearnTemplate.h"

using namespace engine;

namespace {

// The crossword on the scene the pointer's target belongs to, once that scene has built its controls.
class CrosswordPointer : public LearnPointer {
 protected:
  Manger1* crossword() {
    if (targetFound() && !lookedForCrossword_) {
      lookedForCrossword_ = true;
      crossword_ = Ref<Manger1>(world().findObjectOfType<Manger1>());
    }
    return crossword_.get();
  }

  // The grid's shown cells, those of `answer` (if any) weighing as needed, the rest as useful.
  static void keepCells(const Manger1& m, const Qus1* answer, std::vector<learn::KeepClear>& keep) {
    for (const auto& ref : m.squares) {
      const Square1* cell = ref.get();
      // A panned grid's cells out of its window are hidden already.
      if (!cell || cell->isHide || !m.inView(*cell)) continue;
      const bool inAnswer = answer && std::find(answer->ans.begin(), answer->ans.end(), cell->id) != answer->ans.end();
      keep.push_back({cell->gameObject().worldRect(), !answer || inAnswer ? kNeeded : kUseful});
    }
  }

 private:
  Ref<Manger1> crossword_;
  bool lookedForCrossword_ = false;
};

// The first card aims at a cell that opens a question still to answer: on a board resumed half-solved the
// grid's middle may be a solved cell, which a press does nothing with. It stands clear of the whole grid.
class UnsolvedCellPointer : public CrosswordPointer {
 protected:
  void aim(Rect& area, Vec2& point) override {
    Manger1* m = crossword();
    if (!m) return;
    // The hand points at a cell the player can see: on a panned grid the first such, and only when the
    // player has panned every one out of sight does the grid slide back to one, once the finger lifts (the
    // hand follows the cell as the grid moves).
    const Square1* cell = firstUnsolvedCell(*m, true);
    if (!cell && (cell = firstUnsolvedCell(*m, false))) m->bringIntoView(*cell);
    if (!cell || !cell->gameObject().activeInHierarchy()) return;
    area = cell->gameObject().worldRect();
    point = area.center();
  }

  bool placeCard(Vec2 fingertip, Vec2 half) override {
    const Manger1* m = crossword();
    if (!m) return false;
    std::vector<learn::KeepClear> keep;
    keepCells(*m, nullptr, keep);
    // Where the prompt to choose a square shows, later the clue.
    if (m->hint_panel && m->hint_panel->gameObject().activeInHierarchy())
      keep.push_back({m->hint_panel->gameObject().worldRect(), kUseful});
    placeCardClearOf(std::move(keep), fingertip, half);
    return true;
  }

 private:
  // The first cell of the first question not yet answered that is itself not solved (`shownOnly`: of those
  // in the grid's window).
  static const Square1* firstUnsolvedCell(const Manger1& m, bool shownOnly) {
    for (const Qus1& q : m.w.qus) {
      if (m.board().solved(q.ans)) continue;
      for (int index : q.ans)
        if (const CrosswordBoard::Cell* data = m.board().cell(index);
            data && !data->solved && static_cast<size_t>(index) < m.squares.size())
          if (const Square1* cell = m.squares[static_cast<size_t>(index)].get(); cell && (!shownOnly || m.inView(*cell)))
            return cell;
    }
    return nullptr;
  }
};

// The second card aims at the key that holds the next letter of the chosen answer, and stands where it
// hides the least of what that moment needs: the answer's cells, the keys and the clue first, the rest of
// the grid next.
class NextLetterPointer : public CrosswordPointer {
 protected:
  void aim(Rect& area, Vec2& point) override {
    const Manger1* m = crossword();
    Btn1* key = m ? m->nextLetterBtn() : nullptr;
    if (!key || !key->gameObject().activeInHierarchy()) return;
    // On the key's lower edge, below its letter, so that the player reads the letter to press (on its top
    // edge, above the letter, for a key too low for the hand to hang under it).
    area = key->gameObject().worldRect();
    point = {area.center().x, area.y + area.h * 0.2f};
  }

  bool placeCard(Vec2 fingertip, Vec2 half) override {
    const Manger1* m = crossword();
    const Qus1* answer = m ? m->selectedQuestion() : nullptr;
    if (!answer) return false;
    std::vector<learn::KeepClear> keep;
    keepCells(*m, answer, keep);
    if (m->stand_btn && m->stand_btn->gameObject().activeInHierarchy())
      keep.push_back({m->stand_btn->gameObject().worldRect(), kNeeded});
    // The clue's words and picture; on a short screen the card may lie over the margin of their card.
    if (m->hint_panel && m->hint_panel->gameObject().activeInHierarchy())
      keep.push_back({m->hint_panel->gameObject().worldRect(), kUseful});
    for (const Rect& clue : clueParts(*m)) keep.push_back({clue, kNeeded});
    placeCardClearOf(std::move(keep), fingertip, half);
    return true;
  }
};

}  // namespace

std::vector<Rect> clueParts(const Manger1& m) {
  std::vector<Rect> parts;
  if (m.txt_hint && m.txt_hint->gameObject().activeInHierarchy() && !m.txt_hint->text().empty())
    parts.push_back(m.txt_hint->gameObject().worldRect());
  if (m.top_img && m.top_img->enabled() && m.top_img->gameObject().activeInHierarchy())
    parts.push_back(m.top_img->gameObject().worldRect());
  return parts;
}

std::vector<GameObject*> buildCrosswordTutorial(World& world, GameObject& overlay) {
  GameObject& choose = buildLearnPanel<UnsolvedCellPointer>(world, overlay,
                                                            {"type1panel1",
                                                             "الكلمات المتقاطعة",
                                                             "اختر سؤالاً بالضغط على\nأحد مربعات الشبكة",
                                                             "panel_squares_base",
                                                             {0, 60}});
  GameObject& spell =
      buildLearnPanel<NextLetterPointer>(world, overlay,
                                         {"type1panel2",
                                          "الكلمات المتقاطعة",
                                          "اضغط على الحروف بالترتيب\nلتكتب الإجابة في المربعات",
                                          "stand_btn",
                                          {0, -300}});
  return {&choose, &spell};
}
