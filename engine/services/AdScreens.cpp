/*
 * Builds two full-screen covers out of ordinary game objects: a local advert and a consent form
 * with two choices. Both start from a canvas root that fills the screen and takes presses, then
 * add text and keys through the same small helpers. The keys only call the callbacks they are
 * given; closing or removing a screen is left to the caller, who gets the root back.
 */
#include "engine/services/AdScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"

namespace engine::ads {
namespace {

// Over every canvas of the game, and over the purchase sheet, as a platform's advert is.
constexpr int kAdCanvasOrder = 110;
constexpr Vec2 kFormSize{380, 420};
constexpr Color kInk{0.11f, 0.12f, 0.16f, 1};
constexpr Color kMuted{0.45f, 0.47f, 0.53f, 1};
constexpr Color kAccent{0.04f, 0.48f, 1.0f, 1};
constexpr Color kQuiet{0.90f, 0.91f, 0.94f, 1};

// The parent must outlive nothing but this call's result: the new object is created under it, and
// the position is relative to it.
GameObject& place(World& world, const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
  GameObject& o = world.createObject(name, &parent);
  o.rect().anchoredPosition = position;
  o.rect().sizeDelta = size;
  return o;
}

// The style goes through the label inside ArabicText, while the text goes through ArabicText
// itself, so later changes, such as a countdown, should use the returned component's setText.
ArabicText& line(World& world, const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                 const std::string& text, TextStyle style) {
  auto& label = place(world, name, parent, position, size).addComponent<ArabicText>();
  label.label().setStyle(style);
  label.setText(text);
  return label;
}

GameObject& key(World& world, const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                const std::string& caption, Color color, Color captionColor, std::function<void()> onClick) {
  GameObject& o = place(world, name, parent, position, size);
  auto& image = o.addComponent<Image>();
  // The sprite is sliced, so one rounded picture serves keys of different sizes, such as 200 by 60
  // and 320 by 60, without stretching its corners.
  image.sprite = makeRoundedSprite("advert_key", {64, 22, 0});
  image.type = Image::Type::Sliced;
  image.color = color;
  o.addComponent<Button>().onClick.addListener(std::move(onClick));
  // The caption is a child inset by 8 at the sides and 4 above and below: a 200 by 60 key gets a
  // 184 by 52 label.
  line(world, "label", o, {}, {size.x - 16, size.y - 8}, caption,
       TextStyle{.fontSize = 24, .fontStyle = FontStyle::Bold, .color = captionColor, .wrap = false});
  return o;
}

GameObject& cover(World& world, const std::string& name, Color color) {
  GameObject& root = world.createObject(name);
  root.rect().stretch();
  root.addComponent<Canvas>().sortingOrder = kAdCanvasOrder;
  // Takes every press meant for the game behind it.
  root.addComponent<Image>().color = color;
  // Nothing in these builders destroys the root again, so whoever asked for the screen has to.
  world.dontDestroyOnLoad(root);
  return root;
}

}  // namespace

AdScreen buildAdScreen(World& world, bool rewarded, std::function<void()> onClose) {
  World::BuildScope scope(world);
  GameObject& root = cover(world, "local_advert", {0.07f, 0.09f, 0.20f, 1});
  line(world, "badge", root, {0, 300}, {360, 30}, "إعلان تجريبي من الخدمة المحلية",
       TextStyle{.fontSize = 18, .color = {0.75f, 0.78f, 0.88f, 1}, .wrap = false});
  GameObject& art = place(world, "art", root, {0, 110}, {260, 260});
  auto& artImage = art.addComponent<Image>();
  artImage.sprite = makeRoundedSprite("advert_art", {96, 40, 0});
  artImage.type = Image::Type::Sliced;
  // Kind of advert shows in the art colour as well as in the title: orange with a reward, blue
  // without.
  artImage.color = rewarded ? Color{0.98f, 0.70f, 0.16f, 1} : Color{0.30f, 0.62f, 0.98f, 1};
  line(world, "title", root, {0, -70}, {360, 48}, rewarded ? "فيديو بمكافأة" : "إعلان بين المراحل",
       TextStyle{.fontSize = 34, .fontStyle = FontStyle::Bold, .color = Color::white(), .wrap = false});
  // Starts empty; the component is returned so that the caller can fill in the remaining time.
  ArabicText& countdown = line(world, "countdown", root, {0, -130}, {360, 40}, "",
                               TextStyle{.fontSize = 24, .color = {0.85f, 0.88f, 0.96f, 1}, .wrap = false});
  GameObject& close = key(world, "btn_close", root, {0, -260}, {200, 60}, rewarded ? "تخطٍّ" : "إغلاق", kQuiet,
                          kInk, std::move(onClose));
  // A rewarded advert can be skipped from the start, while the other kind begins with its close
  // key hidden. The key is returned so that the caller can show it later.
  close.setActive(rewarded);
  return {root, countdown, close};
}

GameObject& buildConsentForm(World& world, const std::string& name, const std::string& title,
                             const std::string& body, std::function<void()> agree,
                             std::function<void()> refuse) {
  World::BuildScope scope(world);
  // Black at 0.55 dims the game but leaves it visible, unlike the opaque cover of the advert.
  GameObject& root = cover(world, name, {0, 0, 0, 0.55f});
  GameObject& card = place(world, "card", root, {}, kFormSize);
  auto& cardImage = card.addComponent<Image>();
  cardImage.sprite = makeRoundedSprite("advert_form", {96, 30, 0});
  cardImage.type = Image::Type::Sliced;
  cardImage.color = Color::white();
  // Offsets count from the card's centre with y upwards. With a height of 420, top is 210, which
  // puts the title at 160, the body at 60, and the two keys at -86 and -160.
  const float top = kFormSize.y / 2;
  line(world, "title", card, {0, top - 50}, {kFormSize.x - 40, 44}, title,
       TextStyle{.fontSize = 28, .fontStyle = FontStyle::Bold, .color = kInk, .wrap = false});
  // The only wrapped text here, as the body comes from the caller and may need several lines.
  line(world, "body", card, {0, top - 150}, {kFormSize.x - 48, 140}, body,
       TextStyle{.fontSize = 20, .color = kMuted, .wrap = true});
  key(world, "btn_agree", card, {0, -top + 124}, {kFormSize.x - 60, 60}, "موافق", kAccent, Color::white(),
      std::move(agree));
  key(world, "btn_refuse", card, {0, -top + 50}, {kFormSize.x - 60, 52}, "لا أوافق", kQuiet, kInk,
      std::move(refuse));
  return root;
}

}  // namespace engine::ads
