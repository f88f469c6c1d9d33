#include "game/puzzles/four_pictures/FourPicturesKind.h"

#include "engine/app/Resources.h"
#include "engine/core/World.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/scenes/ComingSoonScene.h"
#include "game/scenes/Widgets.h"

namespace {

// "<part>/type4/web<set>/img1" to "img4".
void handOver(web_item4& record, const LevelLaunch& launch) {
  Manger4::w = std::move(record);
  const std::string folder = launch.partFolder() + "/type4/web" + std::to_string(launch.pictureSet) + "/img";
  for (std::size_t k = 0; k < Manger4::myTexture.size(); ++k)
    Manger4::myTexture[k] = launch.resources().texture(folder + std::to_string(k + 1));
}

}  // namespace

void registerFourPictures(engine::World& world) {
  PuzzleKind kind;
  kind.type = 4;
  kind.scene = "Game4";
  kind.title = " - أربع صور";
  kind.tutorialType = 4;
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item4>(launch, json, "web_item4", handOver);
  };
  kind.buildScene = [](engine::World& w) { buildComingSoonScene(w, widgets::kPrimary); };
  registerPuzzleKind(world, std::move(kind));
}
