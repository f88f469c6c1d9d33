/*
 * Builds the gear key that opens the SettingsPanel. The key is sized for a thumb, hung from the
 * parent's top-left corner, then moved clear of the top inset and into the centred column.
 */
#include "game/scenes/SettingsButton.h"

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Script_main/SettingsPanel.h"
#include "game/scenes/SafeArea.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {
constexpr Color kGearTint{0.42f, 0.44f, 0.55f, 1};
}  // namespace

Button& buildSettingsButton(World& world, GameObject& parent, Vec2 position) {
  GameObject& key = node(world, "btn_settings", &parent, position, reachable(world, {56, 56}));
  key.rect().anchorMin = key.rect().anchorMax = {0, 1};
  // The corner anchors must be set by now: intoColumn reads them to tell which edge the key hangs
  // from, and would skip a centred one. An x of 104 becomes 104 - 207 = -103.
  belowTopInset(key);
  intoColumn(key);
  image(key, keySprite(), kQuiet);
  auto& button = key.addComponent<Button>();
  button.onClick.addListener([] { SettingsPanel::open(); });
  // The grey gear, darkened: as drawn it is too pale for the light key.
  picture(node(world, "icon", &key, {0, 3}, {34, 34}), world.service<Resources>().sprite("emoji/2699-fe0f"))
      .color = kGearTint;
  return button;
}
