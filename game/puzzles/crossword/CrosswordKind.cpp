#include "game/puzzles/crossword/CrosswordKind.h"

#include "engine/app/Resources.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/scenes/Game1Scene.h"

namespace {

// One picture per question, "<part>/type1/web<set>/img<i + 1>". A question without a picture is normal for
// a crossword (its clue shows alone), so a missing one is only noted.
void handOver(web_item1& record, const LevelLaunch& launch) {
  Manger1::w = std::move(record);
  const std::size_t questions = Manger1::w.qus.size();
  Manger1::myTexture.assign(questions, nullptr);
  engine::Resources& resources = launch.resources();
  const std::string folder = launch.partFolder() + "/type1/web" + std::to_string(launch.pictureSet) + "/img";
  for (std::size_t i = 0; i < questions; ++i) {
    const std::string picture = folder + std::to_string(i + 1);
    if (resources.resolve(picture, {".png", ".webp", ".jpg"}, true).empty())
      engine::log::info(launch.stepName() + ": no picture '" + picture + "' for question " +
                        std::to_string(i + 1) + "; its clue shows alone");
    else
      Manger1::myTexture[i] = resources.texture(picture);
  }
}

}  // namespace

void registerCrossword(engine::World& world) {
  PuzzleKind kind;
  kind.type = 1;
  kind.scene = "Game1";
  kind.title = " - الكلمات المتقاطعة";
  kind.tutorialType = 1;
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item1>(launch, json, "web_item1", handOver);
  };
  kind.buildScene = buildGame1Scene;
  kind.registerTemplates = registerGame1Templates;
  kind.coinHint = [](engine::World& w, int amount) {
    if (auto* controller = w.findObjectOfType<Manger1>()) controller->help(amount);
  };
  kind.videoHint = [](engine::World& w) {
    if (auto* controller = w.findObjectOfType<Manger1>()) controller->help(Manger1::letterHintPrice);
  };
  registerPuzzleKind(world, std::move(kind));
}
