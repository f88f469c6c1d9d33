#include "game/scenes/CoinPacks.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Script_main/CoinPackPrices.h"
#include "game/Script_main/Purchaser.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

constexpr Vec2 kPackSize{300, 64};
constexpr float kPackStep = 72;
// The middle pack's centre on the card; the lowest pack ends at kPacksBottom.
constexpr float kPacksY = 88;
static_assert(kPacksY - kPackStep - kPackSize.y / 2 == kPacksBottom);

// Pointers to members let one table describe the packs: productId picks a field of
// Purchaser::Shared and buy picks the purchase method, and neither needs an object until it is
// used.
struct PackOffer {
  const char* name;
  const char* caption;
  std::string Purchaser::Shared::*productId;
  void (Purchaser::*buy)();
};

constexpr PackOffer kPacks[] = {
    {"coin_100", "100 عملة", &Purchaser::Shared::coin_100, &Purchaser::BuyCoin_100},
    {"coin_250", "250 عملة", &Purchaser::Shared::coin_250, &Purchaser::BuyCoin_250},
    {"coin_1000", "1000 عملة", &Purchaser::Shared::coin_1000, &Purchaser::BuyCoin_1000},
};

// The store sits on the owner, apart from the buttons, so it is tested at each press, and a press
// after its destruction does nothing.
std::function<void()> onStore(Purchaser& store, void (Purchaser::*operation)()) {
  return [ref = Ref<Purchaser>(&store), operation] {
    if (ref) ((*ref).*operation)();
  };
}

// One pack: the coins on the right (where Arabic starts) with a coin, the price on a pill at the left.
CoinPackPrices::Pack buildPack(World& world, GameObject& parent, const PackOffer& offer, float y,
                               Purchaser& store) {
  Button& key =
      button(world, offer.name, parent, {0, y}, kPackSize, offer.caption, kQuiet, onStore(store, offer.buy));
  GameObject& object = key.gameObject();
  ArabicText* caption = nullptr;
  if (GameObject* captionObject = object.childNamed("label")) {
    // Between the coin and the price pill, clear of both, so that a larger text size cannot run under them.
    captionObject->rect().anchoredPosition = {36, 3};
    captionObject->rect().sizeDelta = {136, 52};
    caption = captionObject->getComponent<ArabicText>();
    if (caption) caption->label().alignment = TextAnchor::MiddleRight;
  }
  image(node(world, "coin", &object, {124, 3}, {28, 28}), dotSprite(), kCoin, false).raycastTarget = false;
  GameObject& pill = node(world, "price", &object, {-88, 3}, {108, 44});
  // Darker than the key, so that the white price reads at its small size.
  image(pill, panelSprite(), {0.02f, 0.04f, 0.16f, 0.32f}).raycastTarget = false;
  ArabicText& price =
      label(world, "text", pill, {0, 0}, {100, 40}, "—", kCaptionText.withSize(22).withBestFit(16));
  return {offer.productId, Ref<Image>(object.getComponent<Image>()), Ref<ArabicText>(caption),
          Ref<ArabicText>(&price)};
}

}  // namespace

GameObject* buildCoinPacks(World& world, GameObject& card, GameObject& owner) {
  auto& store = owner.addComponent<Purchaser>();
  GameObject& packs = node(world, "packs", &card, {0, kPacksY}, {kPackSize.x, 3 * kPackStep});
  auto& prices = packs.addComponent<CoinPackPrices>();
  prices.store = Ref<Purchaser>(&store);
  prices.readyKey = kPrimary;
  prices.readyText = Color::white();
  prices.waitingKey = kQuiet;
  prices.waitingText = kMutedInk;
  for (int i = 0; i < 3; ++i)
    prices.packs.push_back(buildPack(world, packs, kPacks[i], kPackStep * (1 - i), store));

  // Only Apple's stores restore earlier transactions; elsewhere there is no button for it.
  const RuntimePlatform platform = world.platform().platform;
  if (platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::OSXPlayer)
    return &button(world, "btn_restore", card, {0, -46}, {220, 44}, "استعادة المشتريات", kQuiet,
                   onStore(store, &Purchaser::RestorePurchases), 20)
                .gameObject();
  return nullptr;
}
