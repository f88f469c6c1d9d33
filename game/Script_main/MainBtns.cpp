/*
 * Handles the main menu's buttons. At start the player's frontier and the active scene decide
 * which hidden groups are switched on; after that each handler runs on its own and shares no state
 * with the others. The web pages open through the engine's link service, with addresses taken from
 * the build settings for the running platform.
 */
#include "game/Script_main/MainBtns.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Script_main/AdsManger.h"
#include "game/Script_main/BuildSettings.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"
#include "game/Script_main/StoredKeys.h"

namespace {

// Without a sound manager the click is skipped and the button's action still goes ahead.
void clickSound() {
  if (SoundsManger::instance) SoundsManger::instance->clickSquare();
}

}  // namespace

void MainBtns::start() {
  const int s = stored::frontier(world());
  // The same menu object in another scene shows neither group.
  const bool inMain = world().activeSceneName() == "Main";
  // This only ever switches groups on, so both must begin hidden. In "Main", frontier 4 shows the
  // social buttons alone and frontier 7 shows both groups.
  if (s >= 6 && inMain && panel_my_game) panel_my_game->setActive(true);
  if (s >= 3 && inMain && BtnsFaceInsta) BtnsFaceInsta->setActive(true);
  // Consent may have been gathered while another scene was open, or this menu built again since.
  if (AdsBtn) AdsBtn->setActive(AdsManger::instance && AdsManger::instance->privacyOptionsOffered());
}

void MainBtns::btn_star_play() {
  world().loadScene("Map");
  clickSound();
}

void MainBtns::goToFacebookGroup() {
  clickSound();
  world().service<engine::Links>().open(
      BuildSettings::of(world()).social_page.forPlatform(world().platform().isIos()));
}

void MainBtns::goToInstagram() {
  clickSound();
  world().service<engine::Links>().open(
      BuildSettings::of(world()).social_profile.forPlatform(world().platform().isIos()));
}

void MainBtns::try_my_game(int id) {
  clickSound();
  const BuildSettings& settings = BuildSettings::of(world());
  const bool ios = world().platform().isIos();
  if (id == 1)
    world().service<engine::Links>().open(settings.other_game1.forPlatform(ios));
  else if (id == 0)
    world().service<engine::Links>().open(settings.other_game2.forPlatform(ios));
}

void MainBtns::goToStore() {
  // The store ids live in the frame manager, so without it there is no page to build an address
  // for.
  if (!Manger_base::instance) {
    engine::log::error("MainBtns::goToStore: no frame manager, so no store id; the store page stays closed");
    return;
  }
  const Manger_base& frame = *Manger_base::instance;
  const bool ios = world().platform().isIos();
  world().service<engine::Links>().open(
      BuildSettings::of(world()).storePage(ios, frame.ios_id, frame.android_packege));
}

void MainBtns::btnAds() {
  clickSound();
  if (AdsManger::instance) AdsManger::instance->ShowPrivacyOptionsFormBtn();
}
