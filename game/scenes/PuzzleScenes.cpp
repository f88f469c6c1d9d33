#include "game/scenes/PuzzleScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/Manger_base.h"
#include "game/scenes/SceneBasics.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

// A puzzle kind whose board is not in the game yet: the frame shows the level's title above a card that
// says the puzzle is on its way, with the way back to the map.
void buildComingSoon(World& world, Color accent) {
  GameObject& canvas = buildSceneBasics(world);
  GameObject& card = node(world, "card", &canvas, {0, 0}, {360, 400});
  image(card, panelSprite(), kCard);

  GameObject& badge = node(world, "badge", &card, {0, 112}, {112, 112});
  image(badge, dotSprite(), accent, false);
  label(world, "badge_text", badge, {0, 4}, {112, 112}, "؟", kBannerText.withSize(64));

  label(world, "title", card, {0, 8}, {320, 56}, "قريباً", kTitleText.withSize(40));
  label(world, "message", card, {0, -56}, {320, 72}, "هذا اللغز قيد الإعداد\nوسيصل في تحديث قريب", kBodyText);
  button(
      world, "btn_back", card, {0, -144}, {260, 68}, "العودة إلى الخريطة", kPrimary,
      [] {
        if (Manger_base::instance) Manger_base::instance->Qut_btn(true);
      },
      26);
}

struct Placeholder {
  const char* scene;
  Color accent;
};

}  // namespace

void registerPuzzleScenes(World& world) {
  // "Game1" is the crossword's own scene.
  const Placeholder placeholders[] = {
      {"Game2", kAccent},
      {"Game3", kGood},
      {"Game4", kPrimary},
      {"Game6", {0.85f, 0.38f, 0.62f, 1}},
      {"Game19", {0.55f, 0.42f, 0.90f, 1}},
  };
  for (const Placeholder& p : placeholders)
    world.registerScene(p.scene, [accent = p.accent](World& w) { buildComingSoon(w, accent); });
}
