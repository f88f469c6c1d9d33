#include "game/puzzles/four_pictures/FourPicturesKind.h"

#include <tuple>
#include <utility>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/four_pictures/Btn4.h"
#include "game/puzzles/four_pictures/FourPicturesValidation.h"
#include "game/puzzles/four_pictures/Game4Scene.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/scenes/CardPlacement.h"
#include "game/scenes/LearnTemplate.h"

namespace {

// The four pictures the puzzle shows.
constexpr std::size_t kPictures = std::tuple_size_v<decltype(FourPicturesHandOver::myTexture)>;

// "<part>/type4/web<set>/img1" to "img4".
std::string picturePath(const LevelLaunch& launch, std::size_t k) {
  return launch.pictureFolder() + "/img" + std::to_string(k + 1);
}

// The answer is what the four pictures share: with one missing the level cannot be guessed.
std::string missingPictures(const web_item4&, const LevelLaunch& launch) {
  std::string missing;
  for (std::size_t k = 0; k < kPictures; ++k) {
    const std::string picture = picturePath(launch, k);
    if (launch.resources().resolve(picture, {".png", ".webp", ".jpg"}, true).empty())
      missing += (missing.empty() ? "" : ", ") + picture;
  }
  if (missing.empty()) return {};
  return "its pictures are not all there (missing " + missing + "); the puzzle shows four";
}

void handOver(web_item4& record, const LevelLaunch& launch) {
  FourPicturesHandOver& given = HandOver::in(launch.world).of<FourPicturesHandOver>();
  given.w = std::move(record);
  for (std::size_t k = 0; k < kPictures; ++k)
    given.myTexture[k] = launch.resources().texture(picturePath(launch, k));
}

}  // namespace

namespace {

// The hand points at the key that holds the next letter to place (the answer's first letter on a fresh
// board, the first empty cell's on a half-solved one), rather than at the keys as a whole.
class NextLetterPointer : public LearnPointer {
 protected:
  void aim(engine::Rect& area, engine::Vec2& point) override {
    if (targetFound() && !manger_) manger_ = engine::Ref<Manger4>(world().findObjectOfType<Manger4>());
    if (!manger_) return;
    aimAtKey(manger_->btns, manger_->board().buttonForNextLetter(), area, point);
  }

  // Where the card hides the least: never the answer's cells, the keys or the hand; the pictures if it must.
  bool placeCard(engine::Vec2 fingertip, engine::Vec2 half) override {
    if (!manger_) return false;
    std::vector<learn::KeepClear> keep;
    for (const auto* part : {&manger_->parent_squares, &manger_->parent_btns})
      if (*part && (*part)->activeInHierarchy()) keep.push_back({(*part)->worldRect(), kNeeded});
    for (const auto& picture : manger_->imgs)
      if (picture) keep.push_back({picture->gameObject().worldRect(), kUseful});
    placeCardClearOf(std::move(keep), fingertip, half);
    return true;
  }

 private:
  engine::Ref<Manger4> manger_;
};

}  // namespace

void describeFourPictures(PuzzleKind& kind) {
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item4>(launch, json, "web_item4", handOver, missingPictures);
  };
  kind.buildScene = buildGame4Scene;
  kind.registerTemplates = registerGame4Templates;
  // A paid hint and a watched video both reveal one letter.
  giveHintsOn<Manger4>(kind, [](Manger4& m, int) { m.showChar(); });
  kind.buildTutorial = [](engine::World& w, engine::GameObject& overlay) {
    return std::vector<engine::GameObject*>{
        &buildLearnPanel<NextLetterPointer>(w, overlay,
                                            {"type4panel",
                                             "أربع صور",
                                             "ما الكلمة التي تجمع الصور الأربع؟\nاضغط على الحروف لتكوّنها",
                                             "parent_btns",
                                             {0, -300}})};
  };
}
