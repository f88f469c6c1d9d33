// A game with the local store as the desktop has it, in whatever behaviour the test chooses (--store text),
// and the taps and looks a store test needs: the buy-coins panel's pack buttons, the purchase sheet, the
// click sounds, and the game started again on the same files.
#pragma once

#include <memory>
#include <string>

#include "engine/app/LocalPurchases.h"
#include "engine/app/ObjectPath.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/LocalPurchaseService.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "game/Script_main/Purchaser.h"
#include "tests/game/GameFixture.h"

class StoreFixture : public GameFixture {
 protected:
  // The local store's behaviour, as after --store; call before startGame.
  void useStore(const std::string& text) {
    auto parsed = engine::purchasing::parseLocalStoreOptions(text);
    ASSERT_EQ(parsed.error, "") << text;
    engine::useLocalPurchases(world, parsed.options, "game_data/store_catalogue", prefs.directory());
  }

  // The game started and the store's first answer in (it comes a frame after the store object starts).
  void startGameAndStore() {
    startGame();
    world.advanceFrames(1);
  }

  Purchaser& store() { return required(world.findObjectOfType<Purchaser>(), "no store object"); }
  engine::purchasing::LocalPurchaseService& localStore() {
    return required(
        dynamic_cast<engine::purchasing::LocalPurchaseService*>(&engine::purchasing::purchaseService(world)),
        "the world's purchase service is not the local one");
  }

  engine::GameObject& find(const std::string& path) {
    std::string error;
    return required(engine::findObjectByPath(world, path, error), error);
  }
  engine::GameObject& pack(const std::string& name) {
    return find("CoinsManger/panel_buy_coins/card/packs/" + name);
  }
  std::string priceOn(const std::string& name) {
    return required(pack(name).childNamed("price"), "no price pill")
        .child(0)
        .getComponent<engine::ArabicText>()
        ->text();
  }
  void tap(engine::GameObject& button) {
    required(button.getComponent<engine::Button>(), button.name() + " is no button").click();
    world.advanceFrames(1);
  }
  void openPanel() {
    wallet().show_panel_coins();
    world.advanceFrames(1);
  }
  // Taps the pack and buys it on the purchase sheet.
  void buyPack(const std::string& name) {
    tap(pack(name));
    tap(find("purchase_sheet/card/btn_buy"));
    world.advanceFrames(1);
  }
  bool panelOpen() { return wallet().panel_buy_coins->activeSelf(); }

  // Only the click has a clip, so each voice the mixer starts is one click.
  int clicksFrom(const std::function<void()>& act) {
    SoundsManger& sounds = *SoundsManger::instance;
    for (auto* clip : {&sounds.start_web, &sounds.start_btn, &sounds.collect_help, &sounds.collect_hint,
                       &sounds.collect_coins, &sounds.true_effect, &sounds.false_effect, &sounds.click_btn,
                       &sounds.old_effect})
      clip->clear();
    auto& mixer = world.service<engine::Mixer>();
    const int before = mixer.voiceCount();
    act();
    return mixer.voiceCount() - before;
  }
};
