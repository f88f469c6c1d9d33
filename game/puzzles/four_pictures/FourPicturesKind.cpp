#include "game/puzzles/four_pictures/FourPicturesKind.h"

#include "engine/app/Resources.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/World.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/scenes/Game4Scene.h"

namespace {

// "<part>/type4/web<set>/img1" to "img4".
std::string picturePath(const LevelLaunch& launch, std::size_t k) {
  return launch.partFolder() + "/type4/web" + std::to_string(launch.pictureSet) + "/img" +
         std::to_string(k + 1);
}

// The answer is what the four pictures share: with one missing the level cannot be guessed.
std::string missingPictures(const web_item4&, const LevelLaunch& launch) {
  std::string missing;
  for (std::size_t k = 0; k < Manger4::myTexture.size(); ++k) {
    const std::string picture = picturePath(launch, k);
    if (launch.resources().resolve(picture, {".png", ".webp", ".jpg"}, true).empty())
      missing += (missing.empty() ? "" : ", ") + picture;
  }
  if (missing.empty()) return {};
  return "its pictures are not all there (missing " + missing + "); the puzzle shows four";
}

void handOver(web_item4& record, const LevelLaunch& launch) {
  Manger4::w = std::move(record);
  for (std::size_t k = 0; k < Manger4::myTexture.size(); ++k)
    Manger4::myTexture[k] = launch.resources().texture(picturePath(launch, k));
}

}  // namespace

void registerFourPictures(engine::World& world) {
  PuzzleKind kind;
  kind.type = 4;
  kind.scene = "Game4";
  kind.title = " - أربع صور";
  kind.tutorialType = 4;
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item4>(launch, json, "web_item4", handOver, missingPictures);
  };
  kind.buildScene = buildGame4Scene;
  kind.registerTemplates = registerGame4Templates;
  kind.coinHint = [](engine::World& w, int) {
    if (auto* controller = w.findObjectOfType<Manger4>()) controller->showChar();
  };
  kind.videoHint = [](engine::World& w) {
    if (auto* controller = w.findObjectOfType<Manger4>()) controller->showChar();
  };
  registerPuzzleKind(world, std::move(kind));
}
