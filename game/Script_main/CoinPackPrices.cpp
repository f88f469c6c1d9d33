/*
 * Repaints the coin packs from the store's state, on enabling and then on each update until a
 * repaint has found the store initialised.
 */
#include "game/Script_main/CoinPackPrices.h"

#include <string>

#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/Purchaser.h"

void CoinPackPrices::onEnable() {
  refresh();
}

void CoinPackPrices::update() {
  if (!showing_) refresh();
}

void CoinPackPrices::refresh() {
  const bool ready = store && store->IsInitialized();
  for (const Pack& pack : packs) {
    std::string price = "—";
    if (ready && pack.productId) {
      const Purchaser::Shared& s = store->shared();
      const auto* product = s.m_StoreController->products().withID(s.*pack.productId);
      // A product that is unknown to the catalogue or not on sale gets the "not available" text
      // instead of a price.
      price = product && product->availableToPurchase ? product->metadata.localizedPriceString : "غير متوفر";
    }
    if (pack.key) pack.key->color = ready ? readyKey : waitingKey;
    if (pack.caption) pack.caption->label().color = ready ? readyText : waitingText;
    if (pack.price) {
      pack.price->setText(price);
      pack.price->label().color = ready ? readyText : waitingText;
    }
  }
  // Once true, update stops repainting; the next enabling refreshes the prices again.
  showing_ = ready;
}
