/*
 * Builds the pieces that puzzle scenes have in common as small trees of objects under a parent the
 * caller gives. Each builder returns the component or object the caller goes on to use, such as a
 * button or the bar's image. Key sizes go through reachable, which can enlarge them on a small
 * screen, so the top bar works out its positions from the size it gets back.
 */
#include "game/puzzles/PuzzleSceneParts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/Manger_base.h"
#include "game/puzzles/PuzzleController.h"
#include "game/scenes/SafeArea.h"
#include "game/scenes/SettingsButton.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {
constexpr TextStyle kPriceText{.fontStyle = FontStyle::Bold, .color = kInk, .wrap = false};
}

Button& buildHintKey(World& world, const std::string& name, GameObject& parent, Vec2 centre, float height,
                     const char* iconCodePoint, const std::string& price, bool coin,
                     std::function<void()> onClick) {
  GameObject& key = node(world, name, &parent, centre, reachable(world, {60, height}));
  image(key, keySprite(), Color::white());
  auto& button = key.addComponent<Button>();
  button.onClick.addListener(std::move(onClick));
  picture(node(world, "icon", &key, {0, std::round(height / 6)}, {30, 30}), emoji(world, iconCodePoint));
  // With a coin the price box spans -14 to 26 and the coin -23 to -9; without one the caption gets
  // 56 of the key's 60 units, in a smaller size.
  GameObject& tag = node(world, "price", &key, {coin ? 6.0f : 0.0f, -15}, {coin ? 40.0f : 56.0f, 40});
  auto& text = tag.addComponent<ArabicText>();
  text.label().setStyle(kPriceText.withSize(coin ? 22 : 16));
  text.setText(price);
  // The coin ignores the pointer, so a press on it reaches the key.
  if (coin)
    image(node(world, "coin", &key, {-16, -15}, {14, 14}), dotSprite(), kCoin, false).raycastTarget = false;
  return button;
}

Image& buildPuzzleTopBar(World& world, GameObject& canvas, float height) {
  GameObject& bar = world.createObject("Top_panel", &canvas);
  bar.rect().anchorMin = {0, 1};
  bar.rect().anchorMax = {1, 1};
  bar.rect().pivot = {0.5f, 1};
  // Taller than shown: only the lower corners are round.
  bar.rect().anchoredPosition = {0, 40};
  // For a height of 100 the bar is 140 tall and starts 40 above the edge, which leaves 100 in
  // view. The zero width adds nothing to the stretch between the anchors.
  bar.rect().sizeDelta = {0, height + 40};
  growOverTopInset(bar);
  Image& barImage = image(bar, panelSprite(), puzzle::frameColor(&Manger_base::top_panel));

  // Side by side from the left edge; on a small screen each key is larger, so the second moves along.
  const Vec2 key = reachable(world, {56, 56});
  // A 56 unit key puts the back key's centre at 28 + 12 = 40 and this one at 40 + 56 + 8 = 104; a
  // 72 unit key moves them to 48 and 128.
  buildSettingsButton(world, canvas, {key.x / 2 + 12 + key.x + 8, -38});
  GameObject& back = node(world, "btn_back", &canvas, {key.x / 2 + 12, -38}, key);
  back.rect().anchorMin = back.rect().anchorMax = {0, 1};
  belowTopInset(back);
  intoColumn(back);
  image(back, keySprite(), kQuiet);
  // The frame is looked up at the press, not captured when the bar is built; without a frame the
  // press does nothing.
  back.addComponent<Button>().onClick.addListener([] {
    if (Manger_base::instance) Manger_base::instance->Qut_btn(true);
  });
  picture(node(world, "icon", &back, {0, 3}, {34, 34}), emoji(world, "1f5fa-fe0f"));
  return barImage;
}

AnimationClip shakeClip(Vec2 rest) {
  AnimationClip clip;
  clip.name = "shake";
  // The swings change sides and shrink from 12 to 10, 7 and 4 units. The keys are positions built
  // on rest, and the last one is rest itself, so the row ends exactly there after 0.34 seconds.
  clip.position = {{0, rest},         {0.05f, rest + Vec2{-12, 0}}, {0.12f, rest + Vec2{10, 0}},
                   {0.19f, rest + Vec2{-7, 0}}, {0.26f, rest + Vec2{4, 0}}, {0.34f, rest}};
  return clip;
}

GameObject& buildTakeBackMark(World& world, GameObject& square, float side) {
  // About a third of the square, but at least 14 units: a side of 60 gives 20, while a side of 30
  // would give 10 and gets 14.
  const float mark = std::max(14.0f, std::round(side * 0.34f));
  // Anchored to the corner, so that it follows a square resized later.
  GameObject& badge = node(world, "take_back", &square, {mark / 3, -mark / 3}, {mark, mark});
  badge.rect().anchorMin = badge.rect().anchorMax = {0, 1};
  // A deep red, so that the small white cross on it reads.
  Image& dot = image(badge, dotSprite(), {0.78f, 0.12f, 0.16f, 1}, false);
  // The tap belongs to the square underneath.
  dot.raycastTarget = false;
  GameObject& cross = fill(world, "text", &badge);
  Text& text = cross.addComponent<Text>();
  text.text = "×";
  // Truncated to a whole size: a mark of 14 gives 11.2, so 11.
  text.fontSize = static_cast<int>(mark * 0.8f);
  text.fontStyle = FontStyle::Bold;
  text.color = Color::white();
  text.wrap = false;
  text.raycastTarget = false;
  badge.setActive(false);
  return badge;
}
