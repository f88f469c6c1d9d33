#include "game/puzzles/crossword/CrosswordKind.h"

#include "engine/app/Resources.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/crossword/CrosswordTutorial.h"
#include "game/puzzles/crossword/CrosswordValidation.h"
#include "game/puzzles/crossword/Game1Scene.h"
#include "game/puzzles/crossword/Manger1.h"

namespace {

// One picture per question, "<part>/type1/web<set>/img<i + 1>". A question without a picture is normal for
// a crossword (its clue shows alone), so a missing one is only noted.
void handOver(web_item1& record, const LevelLaunch& launch) {
  CrosswordHandOver& given = HandOver::in(launch.world).of<CrosswordHandOver>();
  given.w = std::move(record);
  const std::size_t questions = given.w.qus.size();
  given.myTexture.assign(questions, nullptr);
  engine::Resources& resources = launch.resources();
  const std::string folder = launch.pictureFolder() + "/img";
  for (std::size_t i = 0; i < questions; ++i) {
    const std::string picture = folder + std::to_string(i + 1);
    if (resources.resolve(picture, {".png", ".webp", ".jpg"}, true).empty())
      engine::log::info(launch.stepName() + ": no picture '" + picture + "' for question " +
                        std::to_string(i + 1) + "; its clue shows alone");
    else
      given.myTexture[i] = resources.texture(picture);
  }
}

}  // namespace

void describeCrossword(PuzzleKind& kind) {
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item1>(launch, json, "web_item1", handOver);
  };
  kind.buildScene = buildGame1Scene;
  kind.registerTemplates = registerGame1Templates;
  // A paid hint gives what was paid for; a watched video, one letter.
  giveHintsOn<Manger1>(
      kind, [](Manger1& m, int amount) { m.help(amount); }, Manger1::letterHintPrice);
  kind.buildTutorial = buildCrosswordTutorial;
}
