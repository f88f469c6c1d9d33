#include "game/puzzles/question_segments/QuestionSegmentsKind.h"

#include "engine/core/JsonRecords.h"
#include "engine/core/World.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/question_segments/Game6Scene.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/puzzles/question_segments/SegmentsValidation.h"
#include "game/scenes/LearnTemplate.h"

void describeQuestionSegments(PuzzleKind& kind) {
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item6>(launch, json, "web_item6", [](web_item6& record, const LevelLaunch& l) {
      HandOver::in(l.world).of<SegmentsHandOver>().web = std::move(record);
    });
  };
  kind.buildScene = buildGame6Scene;
  kind.registerTemplates = registerGame6Templates;
  // Both hints are the same: half an answer, then the answer.
  giveHintsOn<Manger6>(kind, [](Manger6& m, int) { m.showChar(); });
  kind.buildTutorial = [](engine::World& w, engine::GameObject& overlay) {
    return buildLearnPanels(w, overlay,
                            {{"type6panel",
                              "مقاطع أسئلة",
                              "اختر المقاطع بالترتيب\nلتكوّن إجابة كل سؤال",
                              "panel_btns_base",
                              {0, -260}}});
  };
}
