#include "game/puzzles/scattered_letters/ScatteredLettersKind.h"

#include "engine/app/Resources.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/World.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/scattered_letters/Game2Scene.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/puzzles/scattered_letters/ScatteredValidation.h"
#include "game/scenes/LearnTemplate.h"

void describeScatteredLetters(PuzzleKind& kind) {
  kind.prepare = [](const LevelLaunch& launch, std::string_view json) {
    return prepareRecord<web_item2>(launch, json, "web_item2", [](web_item2& record, const LevelLaunch& l) {
      ScatteredHandOver& given = HandOver::in(l.world).of<ScatteredHandOver>();
      given.web = std::move(record);
      given.myTexture = l.resources().texture(l.pictureFolder() + "/img" + std::to_string(l.pictureSet));
    });
  };
  kind.buildScene = buildGame2Scene;
  kind.registerTemplates = registerGame2Templates;
  // A paid hint and a watched video both reveal one letter.
  giveHintsOn<Manger2>(kind, [](Manger2& m, int) { m.showChar(); });
  kind.buildTutorial = [](engine::World& w, engine::GameObject& overlay) {
    return buildLearnPanels(w, overlay,
                            {{"type2panel",
                              "أحرف مبعثرة",
                              "اسحب إصبعك فوق الحروف\nلتكوّن الكلمات المخفية",
                              "panel_btns_base",
                              {0, -40}}});
  };
}
