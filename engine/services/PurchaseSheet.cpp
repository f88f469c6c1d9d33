/*
 * Builds the payment sheet as a tree of UI objects: a full-screen root canvas that dims the game,
 * a card anchored to the bottom edge, and on it the text lines and two buttons. Every child is
 * made through one placing helper, which the text and button helpers build on. The buttons only
 * run the callbacks they were given; nothing here takes the sheet down, so that is left to the
 * caller.
 */
#include "engine/services/PurchaseSheet.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/Purchasing.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"

namespace engine::purchasing {
namespace {

// Over every canvas of the game, as a system sheet is.
constexpr int kSheetCanvasOrder = 100;
constexpr Vec2 kCardSize{398, 372};
constexpr Color kInk{0.11f, 0.12f, 0.16f, 1};
constexpr Color kMuted{0.45f, 0.47f, 0.53f, 1};
constexpr Color kBuy{0.04f, 0.48f, 1.0f, 1};
constexpr Color kCancel{0.90f, 0.91f, 0.94f, 1};

GameObject& place(World& world, const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
  GameObject& o = world.createObject(name, &parent);
  o.rect().anchoredPosition = position;
  o.rect().sizeDelta = size;
  return o;
}

// Lines and buttons share a width of 398 - 48 = 350, which leaves 24 units free on either side of
// the card.
void line(World& world, const std::string& name, GameObject& parent, float y, float height,
          const std::string& text, TextStyle style) {
  GameObject& o = place(world, name, parent, {0, y}, {kCardSize.x - 48, height});
  auto& label = o.addComponent<ArabicText>();
  label.label().setStyle(style);
  label.setText(text);
}

// The caption is a child object of its own, 8 units lower in height than the button, and is
// centred on it by the zero offset. The click handler is moved into the button, so whatever it
// captures must stay usable for as long as the sheet is up.
Button& key(World& world, const std::string& name, GameObject& parent, float y, float height,
            const std::string& caption, Color color, Color captionColor, std::function<void()> onClick) {
  GameObject& o = place(world, name, parent, {0, y}, {kCardSize.x - 48, height});
  auto& image = o.addComponent<Image>();
  image.sprite = makeRoundedSprite("sheet_key", {64, 22, 0});
  image.type = Image::Type::Sliced;
  image.color = color;
  auto& button = o.addComponent<Button>();
  button.onClick.addListener(std::move(onClick));
  line(world, "label", o, 0, height - 8, caption,
       TextStyle{.fontSize = 26, .fontStyle = FontStyle::Bold, .color = captionColor, .wrap = false});
  return button;
}

}  // namespace

GameObject& buildPurchaseSheet(World& world, const Product& product, std::function<void()> buy,
                               std::function<void()> cancel) {
  World::BuildScope scope(world);
  GameObject& root = world.createObject("purchase_sheet");
  root.rect().stretch();
  root.addComponent<Canvas>().sortingOrder = kSheetCanvasOrder;
  // The dimmer takes every press meant for the game behind the sheet.
  root.addComponent<Image>().color = {0, 0, 0, 0.5f};
  world.dontDestroyOnLoad(root);

  // The resting height is 372 / 2 - 12 = 174 above the anchor, so the lowest 12 units of the card
  // lie below the screen's edge.
  GameObject& card = place(world, "card", root, {0, kCardSize.y / 2 - 12}, kCardSize);
  // Both anchors sit on one point, the middle of the bottom edge, so the card keeps its fixed size
  // on any screen width.
  card.rect().anchorMin = card.rect().anchorMax = {0.5f, 0};
  auto& cardImage = card.addComponent<Image>();
  cardImage.sprite = makeRoundedSprite("sheet_card", {96, 36, 0});
  cardImage.type = Image::Type::Sliced;
  cardImage.color = Color::white();
  AnimationClip rise;
  rise.name = "rise";
  // Rises from -186, where the card is wholly below the screen, to 174 in 0.22 seconds. The last
  // key has to equal the position given to the card above, or the card would come to rest
  // somewhere else.
  rise.position = {{0, {0, -kCardSize.y / 2}}, {0.22f, {0, kCardSize.y / 2 - 12}}};
  auto& animation = card.addComponent<Animation>();
  animation.addClip(std::move(rise));
  animation.playAutomatically = true;

  // Offsets on the card count from its middle, so its top edge is at 186 and its bottom edge at
  // -186.
  const float top = kCardSize.y / 2;
  place(world, "handle", card, {0, top - 14}, {44, 5}).addComponent<Image>().color = {0.80f, 0.82f, 0.86f, 1};
  line(world, "store", card, top - 44, 30, "متجر محلي للتجربة: لا يُدفع مال حقيقي",
       TextStyle{.fontSize = 18, .color = kMuted, .wrap = false});
  const std::string& title = product.metadata.localizedTitle;
  // A product without a title shows its identifier instead. A missing description only leaves its
  // row blank, since the rows below have fixed offsets.
  line(world, "title", card, top - 90, 44, title.empty() ? product.definition.id : title,
       TextStyle{
           .fontSize = 30, .fontStyle = FontStyle::Bold, .color = kInk, .bestFit = true, .minFontSize = 20});
  if (!product.metadata.localizedDescription.empty())
    line(world, "description", card, top - 130, 32, product.metadata.localizedDescription,
         TextStyle{.fontSize = 20, .color = kMuted, .bestFit = true, .minFontSize = 14});
  line(world, "price", card, top - 182, 52, product.metadata.localizedPriceString,
       TextStyle{.fontSize = 40, .fontStyle = FontStyle::Bold, .color = kInk, .wrap = false});
  // The buy button is centred at -74 and spans -104 to -44; cancel is centred at -142 and starts
  // at -116, which leaves a gap of 12.
  key(world, "btn_buy", card, -top + 112, 60, "شراء", kBuy, Color::white(), std::move(buy));
  key(world, "btn_cancel", card, -top + 44, 52, "إلغاء", kCancel, kInk, std::move(cancel));
  return root;
}

}  // namespace engine::purchasing
