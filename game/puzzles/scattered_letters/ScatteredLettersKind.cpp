#include "game/puzzles/scattered_letters/ScatteredLettersKind.h"

#include "engine/app/Resources.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/World.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/scenes/Game2Scene.h"

void registerScatteredLetters(engine::World& world) {
  PuzzleKind kind;
  kind.type = 2;
  kind.scene = "Game2";
  kind.title = " - أحرف مبعثرة";
  kind.tutorialType = 2;
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item2>(launch, json, "web_item2", [](web_item2& record, const LevelLaunch& l) {
      Manger2::web = std::move(record);
      Manger2::myTexture =
          l.resources().texture(l.partFolder() + "/type2/img" + std::to_string(l.pictureSet));
    });
  };
  kind.buildScene = buildGame2Scene;
  kind.registerTemplates = registerGame2Templates;
  // A paid hint and a watched video both reveal one letter.
  kind.coinHint = [](engine::World& w, int) {
    if (auto* controller = w.findObjectOfType<Manger2>()) controller->showChar();
  };
  kind.videoHint = [](engine::World& w) {
    if (auto* controller = w.findObjectOfType<Manger2>()) controller->showChar();
  };
  registerPuzzleKind(world, std::move(kind));
}
