#include "game/puzzles/scattered_letters/ScatteredLettersKind.h"

#include <utility>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/scattered_letters/Btn2.h"
#include "game/puzzles/scattered_letters/Game2Scene.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/puzzles/scattered_letters/Panel_word.h"
#include "game/puzzles/scattered_letters/ScatteredValidation.h"
#include "game/scenes/LearnTemplate.h"

namespace {

// The hand points at the first letter of the first word still hidden, where a trace starts, and the card
// stands clear of the word slots and the grid; it may hide the hints and the picture while it shows.
class FirstLetterPointer : public LearnPointer {
 protected:
  void aim(engine::Rect& area, engine::Vec2& point) override {
    if (targetFound() && !manger_) manger_ = engine::Ref<Manger2>(world().findObjectOfType<Manger2>());
    const Btn2* tile = manger_ ? firstTile() : nullptr;
    if (!tile || !tile->gameObject().activeInHierarchy()) return;
    area = tile->gameObject().worldRect();
    point = area.center();
  }

  bool placeCard(engine::Vec2 fingertip, engine::Vec2 half) override {
    if (!manger_) return false;
    std::vector<learn::KeepClear> keep;
    for (const auto& label : manger_->panel_Words)
      if (label && label->gameObject().activeInHierarchy())
        keep.push_back({label->gameObject().worldRect(), kNeeded});
    if (manger_->panel_btns_base) keep.push_back({manger_->panel_btns_base->worldRect(), kNeeded});
    // The hints and the picture as one: a card over part of it stays centred rather than sliding aside.
    if (manger_->panel_help) keep.push_back({manger_->panel_help->gameObject().worldRect(), kUseful});
    placeCardClearOf(std::move(keep), fingertip, half);
    return true;
  }

 private:
  const Btn2* firstTile() const {
    const ScatteredBoard& board = manger_->board();
    for (size_t i = 0; i < board.wordCount(); ++i)
      if (!board.found(i) && !board.word(i).empty()) return manger_->tileAt(board.word(i).front());
    return nullptr;
  }

  engine::Ref<Manger2> manger_;
};

}  // namespace

void describeScatteredLetters(PuzzleKind& kind) {
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item2>(launch, json, "web_item2", [](web_item2& record, const LevelLaunch& l) {
      ScatteredHandOver& given = HandOver::in(l.world).of<ScatteredHandOver>();
      given.web = std::move(record);
      given.myTexture = l.resources().texture(l.pictureFolder() + "/img" + std::to_string(l.pictureSet));
    });
  };
  kind.buildScene = buildGame2Scene;
  kind.registerTemplates = registerGame2Templates;
  // A paid hint and a watched video both reveal one letter.
  giveHintsOn<Manger2>(kind, [](Manger2& m, int) { m.showChar(); });
  kind.buildTutorial = [](engine::World& w, engine::GameObject& overlay) {
    return std::vector<engine::GameObject*>{
        &buildLearnPanel<FirstLetterPointer>(w, overlay,
                                             {"type2panel",
                                              "أحرف مبعثرة",
                                              "اسحب إصبعك فوق الحروف\nلتكوّن الكلمات المخفية",
                                              "panel_btns_base",
                                              {0, -40}})};
  };
}
