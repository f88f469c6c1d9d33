#include "game/puzzles/connect_letters/ConnectLettersKind.h"

#include "engine/core/World.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/scenes/ComingSoonScene.h"
#include "game/scenes/LearnTemplate.h"
#include "game/scenes/Widgets.h"

void describeConnectLetters(PuzzleKind& kind) {
  kind.hasRecord = false;
  kind.buildScene = [](engine::World& w) { buildComingSoonScene(w, widgets::kGood); };
  kind.buildTutorial = [](engine::World& w, engine::GameObject& overlay) {
    return buildLearnPanels(
        w, overlay, {{"type3panel", "توصيل الحروف", "صِل الحروف بعضها ببعض\nلتكوّن الكلمات", "", {0, -290}}});
  };
}
