/*
 * Builds the closing screen, a single card on the canvas that buildSceneBasics returns, and
 * registers it by name. Its two buttons leave by loading another scene.
 */
#include "game/scenes/FinshScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneBasics.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

void buildFinsh(World& world) {
  GameObject& canvas = buildSceneBasics(world);
  // Children are placed from the card's centre, so its edges lie at 250 above and below; the
  // lowest button ends at -230, 20 units inside.
  GameObject& card = node(world, "card", &canvas, {0, 40}, {360, 500});
  image(card, panelSprite(), kCard);
  picture(node(world, "trophy", &card, {0, 160}, {140, 140}), emoji(world, "1f3c6"));
  label(world, "title", card, {0, 55}, {320, 56}, "تهانينا!", kTitleText.withSize(44));
  label(world, "message", card, {0, -20}, {320, 80}, "أنهيت جميع المراحل\nعُد إلى الخريطة لتلعبها من جديد",
        kBodyText);
  // The map stays open after the last step: every step on it can be played again.
  button(world, "btn_map", card, {0, -120}, {260, 68}, "العودة إلى الخريطة", kPrimary,
         [&world] { world.loadScene("Map"); });
  button(world, "btn_main", card, {0, -200}, {260, 60}, "القائمة الرئيسية", kQuiet,
         [&world] { world.loadScene("Main"); });
}

}  // namespace

// Scenes are looked up by string, so callers must use exactly this spelling.
void registerFinshScene(World& world) { world.registerScene("finsh", buildFinsh); }
