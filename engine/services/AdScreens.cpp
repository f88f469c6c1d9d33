/*
 * Builds the object trees of the local service's test advert and of its consent form, each under a
 * full-screen cover. The builders keep no state: they hand back references into the tree, and the
 * caller updates them and destroys the root to take the screen down. A button does nothing beyond
 * running the call-back it was given, so closing, paying and recording an answer stay with the
 * caller.
 */
#include "engine/services/AdScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/ServiceScreens.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/UiParts.h"

namespace engine::ads {
namespace {

// Over every canvas of the game, and over the purchase sheet, as a platform's advert is.
constexpr int kAdCanvasOrder = 110;
constexpr Vec2 kFormSize{380, 420};

}  // namespace

AdScreen buildAdScreen(World& world, bool rewarded, std::function<void()> onClose) {
  World::BuildScope scope(world);
  GameObject& root = buildServiceCover(world, "local_advert", kAdCanvasOrder, {0.07f, 0.09f, 0.20f, 1});
  placeLabel(world, "badge", root, {0, 300}, {360, 30}, "إعلان تجريبي من الخدمة المحلية",
             TextStyle{.fontSize = 18, .color = {0.75f, 0.78f, 0.88f, 1}, .wrap = false});
  addImage(placeObject(world, "art", &root, {0, 110}, {260, 260}),
           makeRoundedSprite("advert_art", {96, 40, 0}),
           rewarded ? Color{0.98f, 0.70f, 0.16f, 1} : Color{0.30f, 0.62f, 0.98f, 1}, true);
  placeLabel(world, "title", root, {0, -70}, {360, 48}, rewarded ? "فيديو بمكافأة" : "إعلان بين المراحل",
             TextStyle{.fontSize = 34, .fontStyle = FontStyle::Bold, .color = Color::white(), .wrap = false});
  ArabicText& countdown =
      placeLabel(world, "countdown", root, {0, -130}, {360, 40}, "",
                 TextStyle{.fontSize = 24, .color = {0.85f, 0.88f, 0.96f, 1}, .wrap = false});
  // The rewarded key first reads as "skip", because closing before the reward is paid forfeits it.
  // LocalAdService::runDue() rewrites its "label" child to "close" once the reward is paid.
  GameObject& close =
      buildServiceKey(world, "btn_close", root, {0, -260}, {200, 60}, rewarded ? "تخطَّ" : "إغلاق",
                      kServiceQuiet, kServiceInk, 24, std::move(onClose))
          .gameObject();
  // A rewarded advert can be skipped from its first moment; an interstitial's key waits for
  // runDue() to switch it on.
  close.setActive(rewarded);
  return {root, countdown, close};
}

GameObject& buildConsentForm(World& world, const std::string& name, const std::string& title,
                             const std::string& body, std::function<void()> agree,
                             std::function<void()> refuse) {
  World::BuildScope scope(world);
  GameObject& root = buildServiceCover(world, name, kAdCanvasOrder, {0, 0, 0, 0.55f});
  GameObject& card = placeObject(world, "card", &root, {}, kFormSize);
  addImage(card, makeRoundedSprite("advert_form", {96, 30, 0}), Color::white(), true);
  // Half the card's height, 210, so offsets are measured from its centre: the title lands at 160,
  // the body at 60, the agree key at -86 and the refuse key at -160. A change to kFormSize.y moves
  // the upper and lower groups apart or together.
  const float top = kFormSize.y / 2;
  placeLabel(world, "title", card, {0, top - 50}, {kFormSize.x - 40, 44}, title,
             TextStyle{.fontSize = 28, .fontStyle = FontStyle::Bold, .color = kServiceInk, .wrap = false});
  placeLabel(world, "body", card, {0, top - 150}, {kFormSize.x - 48, 140}, body,
             TextStyle{.fontSize = 20, .color = kServiceMuted, .wrap = true});
  buildServiceKey(world, "btn_agree", card, {0, -top + 124}, {kFormSize.x - 60, 60}, "موافق", kServiceAccent,
                  Color::white(), 24, std::move(agree));
  buildServiceKey(world, "btn_refuse", card, {0, -top + 50}, {kFormSize.x - 60, 52}, "لا أوافق",
                  kServiceQuiet, kServiceInk, 24, std::move(refuse));
  return root;
}

}  // namespace engine::ads
