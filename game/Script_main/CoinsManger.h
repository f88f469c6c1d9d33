// CoinsManger: the coin wallet. It keeps the balance (in memory and as the stored "coins"), shows it, pays
// out every gain and takes every hint payment; a payment that goes through is followed at once by the
// active scene's hint, one that does not opens the buy-coins panel. Kept through every scene.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Script_main/CoinLedger.h"

namespace engine {
class ArabicText;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

class CoinsManger : public engine::Component {
 public:
  static engine::Ref<CoinsManger> instance;

  int coins = 0;
  engine::Ref<engine::ParticleSystem> effect_coins;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> panel_buy_coins;
  engine::Ref<engine::GameObject> BtnPanelCode;
  // The buy-coins panel's video offer: shown only in a level, where a free hint has something to reveal.
  engine::Ref<engine::GameObject> video_offer;
  // The buy-coins panel's title (the reason when a hint could not be paid for) and its balance line.
  engine::Ref<engine::ArabicText> txt_buy_title;
  engine::Ref<engine::ArabicText> txt_buy_balance;
  // "+N" by the balance while a gain counts up.
  engine::Ref<engine::GameObject> gain;
  engine::Ref<engine::Text> txt_gain;
  // The balance's own canvas root (it draws under the panels that dim it); kept, or dropped, with the wallet.
  engine::Ref<engine::GameObject> balance_bar;

  // Adds coins; the balance stops at the largest 32-bit value instead of wrapping round. The kind names
  // what paid them in the coin ledger (CoinLedger.h).
  void addCoins(int amount, CoinKind kind = CoinKind::other);
  // Pays for a hint and gives it; without enough coins, opens the buy-coins panel instead.
  void removeCoins(int amount);
  void show_panel_coins();
  // The gift-code button shows only for a small balance (below 50).
  void checkBtnCode();
  bool checkCoins(int num) const;
  // The price of the hint whose refusal opened the buy-coins panel, while that panel is still up; else 0.
  int askedHint() const;
  // Pays for and gives the asked hint once a purchase has brought the coins (no second tap needed).
  void payAskedHint(int amount);
  // The video offer of the buy-coins panel: the card gives way to the offer.
  void watchVideoOffer();
  // Takes the balance from the stored "coins" (default 100) and shows it: when the scene starts, and
  // after a change the store could not keep (a rolled-back win).
  void loadBalance();
  // True while the shown balance is still climbing to a gain (the won panel waits for it).
  bool countingUp() const { return countingUp_; }

 protected:
  void awake() override;
  void start() override;

 private:
  // The balance changed and stored, and the change recorded in the ledger in the same transaction.
  void setCoins(long long value, CoinKind kind);
  void showBalance();
  // Opens the buy-coins panel, saying why when a hint was refused for want of coins.
  void openBuyPanel(bool hintRefused);
  // The shown balance climbs from `from` to the balance in a moment; a newer change ends it.
  engine::Routine countUp(long long from, int generation);
  int changes_ = 0;
  bool countingUp_ = false;
  int refusedHint_ = 0;
};

// "+25": coins gained, as the balance's gain and the won card show them.
std::string gainText(int coins);
