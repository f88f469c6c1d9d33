#include "game/Script_main/CoinsManger.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/Script_main/AdsManger.h"
#include "game/Script_main/HintDispatch.h"
#include "game/Script_main/Singleton.h"
#include "game/Script_main/SoundsManger.h"
#include "game/Script_main/StoredKeys.h"

engine::Ref<CoinsManger> CoinsManger::instance;

namespace {
constexpr const char* kBuyTitle = "اشترِ عملات";
constexpr const char* kRefusedTitle = "عملاتك لا تكفي لهذا التلميح";
}  // namespace

void CoinsManger::awake() {
  // The balance is kept first: among the kept objects it comes before the wallet's panels, as built.
  if (balance_bar && !instance) world().dontDestroyOnLoad(*balance_bar);
  // A wallet that fails to become the instance removes its own balance bar too, leaving the
  // holder's bar as the one shown.
  if (!claimSingleton(*this, instance) && balance_bar) world().destroy(*balance_bar);
}

void CoinsManger::start() { loadBalance(); }

void CoinsManger::loadBalance() {
  coins = stored::balance(world());
  showBalance();
}

void CoinsManger::showBalance() {
  // Whatever was counting up gives way to the balance as it is.
  ++changes_;
  countingUp_ = false;
  if (text) text->text = std::to_string(coins);
  if (txt_buy_balance) txt_buy_balance->setText("رصيدك: " + std::to_string(coins));
}

void CoinsManger::setCoins(long long value, CoinKind kind) {
  if (value > INT_MAX)
    engine::log::error("CoinsManger: the balance would be " + std::to_string(value) + ", past the largest " +
                       std::to_string(INT_MAX) + "; " + std::to_string(value - INT_MAX) +
                       " coins are not added");
  const int before = coins;
  coins = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
  engine::KeyValueStore& store = engine::prefs(world());
  store.transaction([&] {
    stored::coins.write(store, coins);
    coin_ledger::record(world(), kind, coins - before);
    return true;
  });
  // Outside a caller's transaction the change is on disk now, and moves to the ledger.
  if (!store.inTransaction()) coin_ledger::settle(world());
}

void CoinsManger::addCoins(int amount, CoinKind kind) {
  if (panel_buy_coins) panel_buy_coins->setActive(false);
  if (SoundsManger::instance) SoundsManger::instance->collect_coins_sound();
  const int before = coins;
  setCoins(static_cast<long long>(coins) + amount, kind);
  if (effect_coins) effect_coins->play();
  if (coins <= before) return showBalance();
  if (txt_gain) txt_gain->text = gainText(coins - before);
  if (gain) {
    gain->setActive(false);
    gain->setActive(true);
  }
  countingUp_ = true;
  startRoutine(countUp(before, ++changes_));
}

engine::Routine CoinsManger::countUp(long long from, int generation) {
  constexpr int kSteps = 12;
  for (int i = 1; i < kSteps && generation == changes_; ++i) {
    // From 100 to 160 the steps show 105, 110 and so on up to 155; the closing showBalance writes
    // the exact 160. Only the text counts up, as coins already holds the final value.
    const long long shown = from + (static_cast<long long>(coins) - from) * i / kSteps;
    if (text) text->text = std::to_string(shown);
    co_await engine::seconds(0.05);
  }
  if (generation == changes_) showBalance();
}

void CoinsManger::removeCoins(int amount) {
  const long long left = static_cast<long long>(coins) - amount;
  if (left < 0) {
    openBuyPanel(true);
    refusedHint_ = amount;
    checkBtnCode();
    return;
  }
  setCoins(left, CoinKind::hint);
  showBalance();
  if (effect_coins) effect_coins->play();
  giveCoinHint(world(), amount);
}

void CoinsManger::openBuyPanel(bool hintRefused) {
  if (txt_buy_title) txt_buy_title->setText(hintRefused ? kRefusedTitle : kBuyTitle);
  refusedHint_ = 0;
  if (video_offer) video_offer->setActive(hasVideoHint(world()));
  showBalance();
  if (panel_buy_coins) panel_buy_coins->setActive(true);
}

void CoinsManger::show_panel_coins() {
  openBuyPanel(false);
  if (SoundsManger::instance) SoundsManger::instance->clickSquare();
}

void CoinsManger::checkBtnCode() {
  // The code button shows at 49 coins and is hidden at 50.
  if (BtnPanelCode) BtnPanelCode->setActive(coins < 50);
}

int CoinsManger::askedHint() const {
  return panel_buy_coins && panel_buy_coins->activeSelf() ? refusedHint_ : 0;
}

void CoinsManger::payAskedHint(int amount) {
  refusedHint_ = 0;
  if (amount > 0 && hasVideoHint(world())) removeCoins(amount);
}

void CoinsManger::watchVideoOffer() {
  // The offer opens on the frame's canvas, under this panel's: left open, the card would hide it.
  refusedHint_ = 0;
  if (panel_buy_coins) panel_buy_coins->setActive(false);
  if (AdsManger::instance) AdsManger::instance->showVideo();
}

bool CoinsManger::checkCoins(int num) const {
  // Widened before subtracting, so the comparison cannot overflow, and equal to the test
  // removeCoins makes.
  return static_cast<long long>(coins) - num >= 0;
}

std::string gainText(int coins) {
  // Appended, not written "+" + std::to_string(coins): GCC 12 at -O3 takes that form's insert at the front
  // of the number for a copy past the string's end (a false -Wstringop-overflow / -Warray-bounds).
  std::string text = "+";
  text += std::to_string(coins);
  return text;
}
