/*
 * Builds the payment card from engine UI objects: a dimming cover as the root, a card that slides
 * up from the bottom edge, and the text lines and buttons stacked on it. Each callback is moved
 * into its button. Nothing here closes the sheet or settles the purchase; the root goes back to
 * the caller for that.
 */
#include "engine/services/PurchaseSheet.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/Purchasing.h"
#include "engine/services/ServiceScreens.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/UiParts.h"

namespace engine::purchasing {
namespace {

// Over every canvas of the game, as a system sheet is.
constexpr int kSheetCanvasOrder = 100;
constexpr Vec2 kCardSize{398, 372};
// Every line and key of the card is this wide.
constexpr float kLineWidth = kCardSize.x - 48;

void line(World& world, const std::string& name, GameObject& parent, float y, float height,
          const std::string& text, TextStyle style) {
  placeLabel(world, name, parent, {0, y}, {kLineWidth, height}, text, style);
}

void key(World& world, const std::string& name, GameObject& parent, float y, float height,
         const std::string& caption, Color color, Color captionColor, std::function<void()> onClick) {
  buildServiceKey(world, name, parent, {0, y}, {kLineWidth, height}, caption, color, captionColor, 26,
                  std::move(onClick));
}

}  // namespace

GameObject& buildPurchaseSheet(World& world, const Product& product, std::function<void()> buy,
                               std::function<void()> cancel) {
  World::BuildScope scope(world);
  // A dimmer over the game.
  GameObject& root = buildServiceCover(world, "purchase_sheet", kSheetCanvasOrder, {0, 0, 0, 0.5f});
  GameObject& card = placeObject(world, "card", &root, {0, kCardSize.y / 2 - 12}, kCardSize);
  // Anchored to the middle of the bottom edge, so heights count up from there. The centre rests at
  // 372 / 2 - 12 = 174, which leaves the card's lowest 12 units below the edge.
  card.rect().anchorMin = card.rect().anchorMax = {0.5f, 0};
  addImage(card, makeRoundedSprite("sheet_card", {96, 36, 0}), Color::white(), true);
  AnimationClip rise;
  rise.name = "rise";
  // Starts with the centre at -186, where the card's top just touches the bottom edge and nothing
  // shows, and ends at 174. That end must match the position the card was placed at above.
  rise.position = {{0, {0, -kCardSize.y / 2}}, {0.22f, {0, kCardSize.y / 2 - 12}}};
  auto& animation = card.addComponent<Animation>();
  animation.addClip(std::move(rise));
  animation.playAutomatically = true;

  // Offsets count from the card's centre, so the top is 186. The price, at 186 - 182 = 4 and 52
  // high, reaches down to -22.
  const float top = kCardSize.y / 2;
  addImage(placeObject(world, "handle", &card, {0, top - 14}, {44, 5}), nullptr, {0.80f, 0.82f, 0.86f, 1},
           false);
  line(world, "store", card, top - 44, 30, "متجر محلي للتجربة: لا يُدفع مال حقيقي",
       TextStyle{.fontSize = 18, .color = kServiceMuted, .wrap = false});
  const std::string& title = product.metadata.localizedTitle;
  // A product without a title shows its identifier, so the line is never blank for want of one.
  line(world, "title", card, top - 90, 44, title.empty() ? product.definition.id : title,
       TextStyle{.fontSize = 30,
                 .fontStyle = FontStyle::Bold,
                 .color = kServiceInk,
                 .bestFit = true,
                 .minFontSize = 20});
  // The offsets are fixed, so a missing description leaves its gap and the price stays in place.
  if (!product.metadata.localizedDescription.empty())
    line(world, "description", card, top - 130, 32, product.metadata.localizedDescription,
         TextStyle{.fontSize = 20, .color = kServiceMuted, .bestFit = true, .minFontSize = 14});
  line(world, "price", card, top - 182, 52, product.metadata.localizedPriceString,
       TextStyle{.fontSize = 40, .fontStyle = FontStyle::Bold, .color = kServiceInk, .wrap = false});
  // The buttons are placed from the bottom edge instead: buy spans -104 to -44 and cancel -168 to
  // -116, 12 units apart and clear of the price.
  key(world, "btn_buy", card, -top + 112, 60, "شراء", kServiceAccent, Color::white(), std::move(buy));
  key(world, "btn_cancel", card, -top + 44, 52, "إلغاء", kServiceQuiet, kServiceInk, std::move(cancel));
  return root;
}

}  // namespace engine::purchasing
