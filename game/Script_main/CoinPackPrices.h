// The coin-pack buttons' look: each shows its price from the store's catalogue once the store is
// initialised, and a neutral look until then (a quiet key, a dash for the price). It checks while the
// buy-coins panel is open, so a panel that is open when the store answers lights up at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Script_main/Purchaser.h"

namespace engine {
class ArabicText;
class Image;
}  // namespace engine

class CoinPackPrices : public engine::Component {
 public:
  struct Pack {
    // Which of the store's identifiers the pack sells.
    std::string Purchaser::Shared::*productId = nullptr;
    engine::Ref<engine::Image> key;
    engine::Ref<engine::ArabicText> caption;
    engine::Ref<engine::ArabicText> price;
  };
  engine::Ref<Purchaser> store;
  std::vector<Pack> packs;
  engine::Color readyKey, readyText, waitingKey, waitingText;

  bool showingPrices() const { return showing_; }

 protected:
  void onEnable() override;
  void update() override;

 private:
  void refresh();
  bool showing_ = false;
};
