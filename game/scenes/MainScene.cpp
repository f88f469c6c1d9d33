#include "game/scenes/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scenes/KeptObjects.h"
#include "game/scenes/SceneBasics.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

void buildMain(World& world) {
  buildKeptObjects(world);
  GameObject& canvas = buildSceneBasics(world);
  label(world, "title", canvas, {0, 250}, {380, 120}, "حروف", 88, Color::white(), FontStyle::Bold);
  label(world, "subtitle", canvas, {0, 170}, {380, 48}, "ألغاز الكلمات العربية", 30, Color::white());
  button(world, "btn_play", canvas, {0, -40}, {260, 84}, "العب", kAccent, [&world] {
    if (world.hasScene("Map")) world.loadScene("Map");
  }, 40);
}

}  // namespace

void registerMainScene(World& world) { world.registerScene("Main", buildMain); }
