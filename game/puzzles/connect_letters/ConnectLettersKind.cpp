/*
 * Fills in the kind's callbacks for connect letters. Preparing a level moves its record into the
 * world's ConnectHandOver, which buildGame3Scene copies from later, so prepare has to run before
 * the scene is built. Hints go to the Manger3 controller.
 */
#include "game/puzzles/connect_letters/ConnectLettersKind.h"

#include "engine/core/JsonRecords.h"
#include "engine/core/World.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/connect_letters/DailyScriptCommands.h"
#include "game/puzzles/connect_letters/ConnectValidation.h"
#include "game/puzzles/connect_letters/Game3Scene.h"
#include "game/puzzles/connect_letters/Manger3.h"
#include "game/scenes/LearnTemplate.h"

void describeConnectLetters(PuzzleKind& kind) {
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item3>(launch, json, "web_item3", [](web_item3& record, const LevelLaunch& l) {
      ConnectHandOver& given = HandOver::in(l.world).of<ConnectHandOver>();
      given.web = std::move(record);
      // Both fields are set on each launch because the hand-over also serves the daily puzzle: a
      // value left from it would reach the scene with this record.
      given.daily = false;
      given.date = 0;
    });
  };
  kind.buildScene = buildGame3Scene;
  // A paid hint and a watched video both reveal one letter.
  giveHintsOn<Manger3>(kind, [](Manger3& m, int) { m.showChar(); });
  kind.buildTutorial = [](engine::World& w, engine::GameObject& overlay) {
    return buildLearnPanels(
        w, overlay, {{"type3panel", "توصيل الحروف", "صِل الحروف بعضها ببعض\nلتكوّن الكلمات", "", {0, -290}}});
  };
  kind.scriptCommands = dailyScriptCommands();
}
