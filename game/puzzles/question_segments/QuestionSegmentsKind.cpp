#include "game/puzzles/question_segments/QuestionSegmentsKind.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/question_segments/Btn6.h"
#include "game/puzzles/question_segments/Game6Scene.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/puzzles/question_segments/SegmentsValidation.h"
#include "game/scenes/LearnTemplate.h"

namespace {

// The hand points at the key to press first for the first open question (the keys' middle falls between
// two keys), and the card stands clear of the questions, the selection line, the hints and the keys.
class FirstSegmentPointer : public LearnPointer {
 protected:
  void aim(engine::Rect& area, engine::Vec2& point) override {
    if (targetFound() && !manger_) manger_ = engine::Ref<Manger6>(world().findObjectOfType<Manger6>());
    if (!manger_) return;
    aimAtKey(manger_->btns, manger_->board().firstButtonToPress(), area, point);
  }

  bool placeCard(engine::Vec2 fingertip, engine::Vec2 half) override {
    if (!manger_) return false;
    std::vector<learn::KeepClear> keep;
    // The stands, not the room they stand in.
    if (engine::GameObject* stands = manger_->panel_qus_base.get())
      for (size_t i = 0; i < stands->childCount(); ++i)
        if (stands->child(i).activeInHierarchy()) keep.push_back({stands->child(i).worldRect(), kNeeded});
    if (manger_->panel_help) keep.push_back({manger_->panel_help->gameObject().worldRect(), kNeeded});
    placeCardClearOf(std::move(keep), fingertip, half);
    return true;
  }

 private:
  engine::Ref<Manger6> manger_;
};

}  // namespace

void describeQuestionSegments(PuzzleKind& kind) {
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item6>(launch, json, "web_item6", [](web_item6& record, const LevelLaunch& l) {
      HandOver::in(l.world).of<SegmentsHandOver>().web = std::move(record);
    });
  };
  kind.buildScene = buildGame6Scene;
  kind.registerTemplates = registerGame6Templates;
  // Both hints are the same: half an answer, then the answer.
  giveHintsOn<Manger6>(kind, [](Manger6& m, int) { m.showChar(); });
  kind.buildTutorial = [](engine::World& w, engine::GameObject& overlay) {
    return std::vector<engine::GameObject*>{
        &buildLearnPanel<FirstSegmentPointer>(w, overlay,
                                              {"type6panel",
                                               "مقاطع أسئلة",
                                               "اختر المقاطع بالترتيب\nلتكوّن إجابة كل سؤال",
                                               "panel_btns_base",
                                               {0, -260}})};
  };
}
