#include "game/puzzles/crossword/CrosswordTutorial.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "game/puzzles/crossword/Btn1.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/crossword/Square1.h"
#include "game/scenes/CardPlacement.h"
#include "game/scenes/LearnTemplate.h"

using namespace engine;

namespace {

// The second card aims at the key that holds the next letter of the chosen answer, and stands where it
// hides the least of what that moment needs: the answer's cells, the keys and the clue first, the rest of
// the grid next.
class NextLetterPointer : public LearnPointer {
 protected:
  void aim(Rect& area, Vec2& point, float& lowest) override {
    // Once the scene's controls are there: is this the crossword whose answer the card talks about?
    if (targetFound() && !lookedForCrossword_) {
      lookedForCrossword_ = true;
      crossword_ = Ref<Manger1>(world().findObjectOfType<Manger1>());
    }
    Btn1* key = crossword_ ? crossword_->nextLetterBtn() : nullptr;
    if (!key || !key->gameObject().activeInHierarchy()) return;
    // On the key's lower edge, below its letter, so that the player reads the letter to press; the hand
    // may hang off the bottom of the screen for a key of the lower row.
    area = key->gameObject().worldRect();
    point = {area.center().x, area.y + area.h * 0.2f};
    lowest = -world().canvasSize().y * 0.5f + 24;
  }

  bool placeCard(Vec2 fingertip, Vec2 half) override {
    const Qus1* answer = crossword_ ? crossword_->selectedQuestion() : nullptr;
    if (!answer) return false;
    std::vector<learn::KeepClear> keep;
    constexpr float kNeeded = 100, kUseful = 8;
    for (const auto& ref : crossword_->squares) {
      const Square1* cell = ref.get();
      if (!cell || cell->isHide) continue;
      const bool inAnswer = std::find(answer->ans.begin(), answer->ans.end(), cell->id) != answer->ans.end();
      keep.push_back({cell->gameObject().worldRect(), inAnswer ? kNeeded : kUseful});
    }
    for (const auto* part : {&crossword_->stand_btn, &crossword_->hint_panel})
      if (*part && (*part)->gameObject().activeInHierarchy())
        keep.push_back({(*part)->gameObject().worldRect(), kNeeded});
    // The hand, from a little above its fingertip down to its wrist.
    keep.push_back(
        {{fingertip.x - kHandSize / 2, fingertip.y - kHandSize - 18, kHandSize, kHandSize + 30}, kNeeded});
    // The balance and the level title draw over this overlay.
    keep.push_back({{-half.x, half.y - kTopClear, half.x * 2, kTopClear}, kNeeded * 10});
    const Vec2 size = card->rect().sizeDelta;
    card->rect().anchoredPosition =
        learn::leastCoveringSpot(size, {-half.x + 8, -half.y + 8, half.x * 2 - 16, half.y * 2 - 16}, keep);
    return true;
  }

 private:
  Ref<Manger1> crossword_;
  bool lookedForCrossword_ = false;
};

}  // namespace

std::vector<GameObject*> buildCrosswordTutorial(World& world, GameObject& overlay) {
  GameObject& choose = buildLearnPanel(world, overlay,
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
