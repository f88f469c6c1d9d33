#include "game/puzzles/question_segments/QuestionSegmentsKind.h"

#include "engine/core/World.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/scenes/ComingSoonScene.h"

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
  kind.buildScene = [](engine::World& w) { buildComingSoonScene(w, {0.85f, 0.38f, 0.62f, 1}); };
  registerPuzzleKind(world, std::move(kind));
}
