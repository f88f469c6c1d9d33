/*
 * Makes the shared sprites and assembles the widgets that scenes are built from. The larger
 * builders stack on the small ones: node places an object, image or picture paints it, and label
 * writes on it. Buttons first pass their size through minTarget, so they may come out larger than
 * asked, and layouts that set keys close together must allow for that.
 */
#include "game/scenes/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiParts.h"
#include "game/Script_main/CameraScript.h"

using namespace engine;

namespace widgets {

// Made on the first call and kept for the whole run; later calls share the same sprite, as in the
// getters below.
std::shared_ptr<const Sprite> panelSprite() {
  static const auto sprite = makeRoundedSprite("panel", {96, 28, 0});
  return sprite;
}

std::shared_ptr<const Sprite> keySprite() {
  static const auto sprite = makeRoundedSprite("key", {64, 18, 7});
  return sprite;
}

std::shared_ptr<const Sprite> dotSprite() {
  static const auto sprite = makeRoundedSprite("dot", {64, 31, 0});
  return sprite;
}

std::shared_ptr<const Sprite> glowSprite() {
  static const auto sprite = [] {
    // White, opaque at the centre and fading to nothing at the rim, softly (the square of the distance).
    // Painted when first drawn: the celebrations that use it are built long before a win.
    constexpr int kSide = 128;
    return Sprite::fromTexture(Texture::fromPainter(
        kSide, kSide,
        [] {
          // All four channels start at 255, so only alpha is written below and the colour stays
          // white up to the rim.
          std::vector<std::uint8_t> rgba(size_t(kSide) * kSide * 4, 255);
          for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
              // Pixel centres mapped to -1..1: of 128 columns the first gives about -0.992 and the
              // last 0.992, so the glow is symmetric.
              const float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
              // Corners lie farther than 1 from the centre; without the clamp their negative fade
              // would square to a visible alpha.
              const float fade = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
              // Halfway to the rim the fade is 0.5, giving an alpha of 255 * 0.25, cut to 63.
              rgba[(size_t(y) * kSide + size_t(x)) * 4 + 3] = static_cast<std::uint8_t>(255 * fade * fade);
            }
          return rgba;
        },
        "glow"));
  }();
  return sprite;
}

GameObject& node(World& world, const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
  return placeObject(world, name, parent, position, size);
}

GameObject& fill(World& world, const std::string& name, GameObject* parent) {
  GameObject& o = world.createObject(name, parent);
  o.rect().stretch();
  return o;
}

Image& image(GameObject& object, std::shared_ptr<const Sprite> sprite, Color color, bool sliced) {
  return addImage(object, std::move(sprite), color, sliced);
}

std::shared_ptr<const Sprite> emoji(World& world, const char* codePoints) {
  return world.service<Resources>().sprite(std::string("emoji/") + codePoints);
}

Image& picture(GameObject& object, std::shared_ptr<const Sprite> sprite) {
  Image& img = image(object, std::move(sprite), Color::white(), false);
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

// The flag is only ever switched on: adding a second clip with false does not undo an earlier
// true.
Animation& addClip(GameObject& object, AnimationClip clip, bool playAutomatically) {
  auto* animation = object.getComponent<Animation>();
  if (!animation) animation = &object.addComponent<Animation>();
  animation->addClip(std::move(clip));
  if (playAutomatically) animation->playAutomatically = true;
  return *animation;
}

ArabicText& label(World& world, const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                  const std::string& text, const TextStyle& style) {
  return placeLabel(world, name, parent, position, size, text, style);
}

ArabicText& label(World& world, const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                  const std::string& text, int fontSize, Color color, FontStyle style) {
  return label(world, name, parent, position, size, text,
               TextStyle{.fontSize = fontSize, .fontStyle = style, .color = color});
}

float minTarget(World& world) {
  const Platform& platform = world.platform();
  // Without a known screen the divisions below would have a zero in them, so the plain 44 units
  // serve.
  if (platform.screenHeight <= 0 || platform.pixelsPerPoint <= 0) return kSmallestTarget;
  // The camera size is half the visible height, hence the 2. With a size of 448, a screen 1334
  // pixels high at 2 pixels per point gives 1.49 pixels, or 0.74 points, per unit; 44 points then
  // need 59.1 units, rounded up to 60.
  const float pixelsPerUnit = platform.screenHeight / (2 * CameraScript::sizeFor(platform.aspect()));
  const float pointsPerUnit = pixelsPerUnit / platform.pixelsPerPoint;
  return std::max(kSmallestTarget, std::ceil(kSmallestTarget / pointsPerUnit));
}

Vec2 reachable(World& world, Vec2 size) {
  const float side = minTarget(world);
  return {std::max(size.x, side), std::max(size.y, side)};
}

float relativeLuminance(Color c) {
  // Undoes the sRGB curve first, since the weights below hold for linear light only.
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

Color captionInkOn(Color key, int fontSize) {
  const float face = relativeLuminance(key);
  // Contrast is (lighter + 0.05) / (darker + 0.05); white's luminance of 1 gives the 1.05.
  const float onWhite = 1.05f / (face + 0.05f), onInk = (face + 0.05f) / (relativeLuminance(kInk) + 0.05f);
  const float needed = fontSize >= 24 ? 3.0f : 4.5f;
  // White wins whenever it reads well enough, even if the ink would stand out more. On kQuiet
  // white reaches only about 1.3 against the ink's 11, so the ink is taken. When white falls
  // short, the stronger of the two is used.
  return onWhite >= needed || onWhite >= onInk ? Color::white() : kInk;
}

Button& button(World& world, const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
               const std::string& caption, Color color, std::function<void()> onClick, int fontSize) {
  // Grown before anything is placed, so that the caption's box below follows the real size of the
  // key.
  size = reachable(world, size);
  GameObject& o = node(world, name, &parent, position, size);
  image(o, keySprite(), color);
  auto& b = o.addComponent<Button>();
  if (onClick) b.onClick.addListener(std::move(onClick));
  // The caption sits on the key's face, above its lip, in whichever of the ink and white stands out more.
  label(world, "label", o, {0, 3}, {size.x - 16, size.y - 10}, caption,
        kCaptionText.withSize(fontSize).withColor(captionInkOn(color, fontSize)));
  return b;
}

// The card must stay the panel's first child, because cardOf finds it by position and not by name.
// Title and message hang from the card's top: on a card 300 high they are centred at 98 and 20
// above its middle.
GameObject& modal(World& world, const std::string& name, GameObject& parent, const std::string& title,
                  const std::string& message, Vec2 cardSize) {
  GameObject& panel = fill(world, name, &parent);
  image(panel, nullptr, kDim, false);
  GameObject& card = node(world, "card", &panel, {0, 20}, cardSize);
  image(card, panelSprite(), kCard);
  const float top = cardSize.y / 2;
  label(world, "title", card, {0, top - 52}, {cardSize.x - 40, 56}, title, kTitleText);
  if (!message.empty())
    label(world, "message", card, {0, top - 130}, {cardSize.x - 48, 96}, message, kBodyText);
  panel.setActive(false);
  return panel;
}

GameObject& cardOf(GameObject& modalPanel) {
  return modalPanel.child(0);
}

void keepApart(GameObject& card, GameObject& upper, GameObject& lower, float gap) {
  const RectTransform &u = upper.rect(), &l = lower.rect();
  // The highest centre the lower key may have. With both keys 60 high, the upper at 0 and a gap of
  // 8, that is -68; a lower key at -60 then has to shift by 8.
  const float clear = u.anchoredPosition.y - u.sizeDelta.y / 2 - gap - l.sizeDelta.y / 2;
  const float shift = l.anchoredPosition.y - clear;
  if (shift <= 0) return;
  lower.rect().anchoredPosition.y = clear;
  card.rect().sizeDelta.y += shift;
  // Growing by the shift moves both edges out by half of it; lowering the centre by that half puts
  // the top edge back.
  card.rect().anchoredPosition.y -= shift / 2;
  // The children rode down with the card's centre, so each is lifted by the same half. The lower
  // key is included and keeps its new distance from the upper one.
  for (size_t i = 0; i < card.childCount(); ++i) card.child(i).rect().anchoredPosition.y += shift / 2;
}

Button& roundButton(World& world, const std::string& name, GameObject& parent, Vec2 position, float diameter,
                    std::shared_ptr<const Sprite> icon, const std::string& caption,
                    std::function<void()> onClick, Color disc, Color captionColor) {
  // Stretched whole (not sliced), so the rounded square stays a disc at any size; the lip makes it a key.
  static const auto discSprite = makeRoundedSprite("disc", {96, 48, 8});
  // Icon, pill and caption are all measured from the grown diameter, so they keep their places on
  // a small phone.
  diameter = std::max(diameter, minTarget(world));
  GameObject& o = node(world, name, &parent, position, {diameter, diameter});
  image(o, discSprite, disc, false);
  auto& b = o.addComponent<Button>();
  if (onClick) b.onClick.addListener(std::move(onClick));
  const float side = diameter * 0.62f;
  picture(node(world, "icon", &o, {0, diameter * 0.03f}, {side, side}), std::move(icon));
  if (!caption.empty()) {
    // On a soft dark pill: the caption stands on the background, which runs from dark to light.
    image(node(world, "caption_pill", &o, {0, -diameter / 2 - 20}, {diameter + 40, 34}), panelSprite(),
          kCaptionPill)
        .raycastTarget = false;
    // Shares the pill's centre, 20 below the disc's rim: for a diameter of 80 that is 60 below the
    // middle, and the pill, 34 high, starts 3 under the rim. The colour is the caller's;
    // captionInkOn is not asked here.
    label(world, "label", o, {0, -diameter / 2 - 20}, {diameter + 64, 40}, caption,
          kCaptionText.withSize(22).withColor(captionColor));
  }
  return b;
}

}  // namespace widgets
