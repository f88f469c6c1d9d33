/*
 * Builds the strip along a puzzle scene's top edge and the two keys over its left end. Strip and
 * keys are all children of the canvas, not of one another, so tinting or resizing the returned
 * image leaves the keys alone.
 */
#include "game/scenes/PuzzleSceneParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Script_main/Manger_base.h"
#include "game/puzzles/PuzzleController.h"
#include "game/scenes/SettingsButton.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

Image& buildPuzzleTopBar(World& world, GameObject& canvas, float height) {
  GameObject& bar = world.createObject("Top_panel", &canvas);
  bar.rect().anchorMin = {0, 1};
  bar.rect().anchorMax = {1, 1};
  bar.rect().pivot = {0.5f, 1};
  // Taller than shown: only the lower corners are round.
  bar.rect().anchoredPosition = {0, 40};
  // The extra 40 cancels the upward shift: for a height of 100 the strip is 140 tall and runs from
  // 40 above the canvas's top edge to 100 below it.
  bar.rect().sizeDelta = {0, height + 40};
  Image& barImage = image(bar, panelSprite(), puzzle::frameColor(&Manger_base::top_panel));

  buildSettingsButton(world, canvas, {104, -38});
  GameObject& back = node(world, "btn_back", &canvas, {40, -38}, {56, 56});
  back.rect().anchorMin = back.rect().anchorMax = {0, 1};
  image(back, keySprite(), kQuiet);
  back.addComponent<Button>().onClick.addListener([] {
    // Looked up at the press, not while building, so a press with no manager does nothing.
    if (Manger_base::instance) Manger_base::instance->Qut_btn(true);
  });
  picture(node(world, "icon", &back, {0, 3}, {34, 34}), emoji(world, "1f5fa-fe0f"));
  return barImage;
}
