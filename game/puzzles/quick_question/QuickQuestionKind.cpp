#include "game/puzzles/quick_question/QuickQuestionKind.h"

#include <fstream>
#include <string>

#include "engine/app/Resources.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/World.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/quick_question/Game19Scene.h"
#include "game/puzzles/quick_question/Manger19.h"
#include "game/puzzles/quick_question/QuickQuestionValidation.h"

namespace {

// For level authors: the open board as the level record it would be.
bool exportBoard(engine::World& world, const std::string& file, std::string& error) {
  const Manger19* board = world.findObjectOfType<Manger19>();
  if (!board) {
    error =
        "the scene '" + world.activeSceneName() + "' has no board to export; open a step of type 19 first";
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << board->getNewWeb() << "\n";
  if (!out) {
    error = "could not write '" + file + "'";
    return false;
  }
  return true;
}

}  // namespace

void describeQuickQuestion(PuzzleKind& kind) {
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item_Ramadan>(
        launch, json, "web_item_Ramadan",
        [](web_item_Ramadan& record, const LevelLaunch& l) {
          HandOver::in(l.world).of<QuickQuestionHandOver>().web = std::move(record);
        },
        [](const web_item_Ramadan& record, const LevelLaunch& l) -> std::string {
          if (record.isImg != 1) return {};
          // The puzzle shows this picture in place of the clue; without it the question has no clue at all.
          const std::string picture = l.pictureFolder() + "/img" + record.ImgUrl;
          if (l.resources().resolve(picture, {".png", ".webp"}, true).empty())
            return "its picture " + picture + " is missing";
          if (!l.resources().texture(picture)) return "its picture " + picture + " does not load";
          return {};
        });
  };
  kind.buildScene = buildGame19Scene;
  kind.registerTemplates = registerGame19Templates;
  // One hint, a letter or a word, whatever was paid for it.
  giveHintsOn<Manger19>(kind, [](Manger19& m, int) { m.help(); });
  kind.scriptCommands = {
      {"export", "FILE", "write the open quick-question board as its level record (JSON)", exportBoard}};
}
