/*
 * Builds the screen shown for a puzzle that is still in preparation: a card centred on the canvas
 * with a badge in the caller's accent colour, a title, a message and a button back to the map.
 */
#include "game/scenes/ComingSoonScene.h"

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

void buildComingSoonScene(World& world, Color accent) {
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
        // Looked up when the button is pressed, not when the scene is built, so a press without a
        // Manger_base does nothing.
        if (Manger_base::instance) Manger_base::instance->Qut_btn(true);
      },
      26);
}
