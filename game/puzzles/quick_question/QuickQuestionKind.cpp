#include "game/puzzles/quick_question/QuickQuestionKind.h"

#include "engine/app/Resources.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/World.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/quick_question/Manger19.h"
#include "game/scenes/Game19Scene.h"

namespace {

void giveHint(engine::World& world) {
  if (auto* controller = world.findObjectOfType<Manger19>()) controller->help();
}

}  // namespace

void registerQuickQuestion(engine::World& world) {
  PuzzleKind kind;
  kind.type = 19;
  kind.scene = "Game19";
  kind.title = " - سؤال سريع";
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item_Ramadan>(
        launch, json, "web_item_Ramadan",
        [](web_item_Ramadan& record, const LevelLaunch&) { Manger19::web = std::move(record); },
        [](const web_item_Ramadan& record, const LevelLaunch& l) -> std::string {
          if (record.isImg != 1) return {};
          // The puzzle shows this picture in place of the clue; without it the question has no clue at all.
          const std::string picture = "new/web19/img" + record.ImgUrl;
          if (l.resources().resolve(picture, {".png", ".webp"}, true).empty())
            return "its picture " + picture + " is missing";
          if (!l.resources().texture(picture)) return "its picture " + picture + " does not load";
          return {};
        });
  };
  kind.buildScene = buildGame19Scene;
  kind.registerTemplates = registerGame19Templates;
  // One hint, a letter or a word, whatever was paid for it.
  kind.coinHint = [](engine::World& w, int) { giveHint(w); };
  kind.videoHint = giveHint;
  registerPuzzleKind(world, std::move(kind));
}
