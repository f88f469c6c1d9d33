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
  GameObject& card = node(world, "card", &canvas, {0, 40}, {360, 420});
  image(card, panelSprite(), kCard);
  GameObject& trophy = node(world, "trophy", &card, {0, 110}, {120, 120});
  image(trophy, dotSprite(), kCoin, false);
  label(world, "title", card, {0, 10}, {320, 56}, "تهانينا!", kTitleText.withSize(44));
  label(world, "message", card, {0, -60}, {320, 80}, "أنهيت جميع المراحل\nانتظر مراحل جديدة قريباً",
        kBodyText);
  button(world, "btn_main", card, {0, -150}, {260, 68}, "القائمة الرئيسية", kPrimary, [&world] { world.loadScene("Main"); });
}

}  // namespace

void registerFinshScene(World& world) { world.registerScene("finsh", buildFinsh); }
