#include "game/puzzles/question_segments/QuestionSegmentsKind.h"

#include "engine/core/JsonRecords.h"
#include "engine/core/World.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/scenes/Game6Scene.h"

void registerQuestionSegments(engine::World& world) {
  PuzzleKind kind;
  kind.type = 6;
  kind.scene = "Game6";
  kind.title = " - مقاطع أسئلة";
  kind.tutorialType = 6;
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item6>(launch, json, "web_item6", [](web_item6& record, const LevelLaunch&) {
      Manger6::web = std::move(record);
    });
  };
  kind.buildScene = buildGame6Scene;
  kind.registerTemplates = registerGame6Templates;
  // Both hints are the same: half an answer, then the answer.
  kind.coinHint = [](engine::World& w, int) {
    if (auto* controller = w.findObjectOfType<Manger6>()) controller->showChar();
  };
  kind.videoHint = [](engine::World& w) {
    if (auto* controller = w.findObjectOfType<Manger6>()) controller->showChar();
  };
  registerPuzzleKind(world, std::move(kind));
}
