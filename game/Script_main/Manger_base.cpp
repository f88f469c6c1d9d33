#include "game/Script_main/Manger_base.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Material.h"
#include "game/Resources/game_data/GameData.h"
#include "game/Script_main/AccessSettings.h"
#include "game/Script_main/AdsManger.h"
#include "game/Script_main/BuildSettings.h"
#include "game/Script_main/CloudSync.h"
#include "game/Script_main/CoinLedger.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/FollowOffer.h"
#include "game/Script_main/Singleton.h"
#include "game/Script_main/SoundsManger.h"
#include "game/Script_main/StoredKeys.h"
#include "game/Script_main/WonCelebration.h"

engine::Ref<Manger_base> Manger_base::instance;

namespace {

void show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (object) object->setActive(visible);
}

}  // namespace

void Manger_base::awake() {
  if (title_bar && !instance) world().dontDestroyOnLoad(*title_bar);
  if (!claimSingleton(*this, instance)) {
    if (title_bar) world().destroy(*title_bar);
    return;
  }
  engine::Platform& platform = world().platform();
  platform.targetFrameRate = 60;
  platform.multiTouchEnabled = false;
  platform.sleepTimeout = 30;
  GameData::instantiate(world());
}

void Manger_base::start() {
  auto* data = world().findObjectOfType<GameData>();
  if (!data) {
    engine::log::error("Manger_base: no settings object in the scene; the frame keeps its own values");
    return;
  }
  // A count below 1 would leave an empty map; the frame keeps its own then.
  if (data->total_step_count >= 1)
    total_step_count = data->total_step_count;
  else
    engine::log::error("Manger_base: the settings' total_step_count is " +
                       std::to_string(data->total_step_count) + "; it must be 1 or more, so the game keeps " +
                       std::to_string(total_step_count));
  android_packege = data->android_packege;
  ios_id = data->ios_id;
  LearnGame1 = data->LearnGame1;
  LearnGame2 = data->LearnGame2;
  LearnGame3 = data->LearnGame3;
  LearnGame4 = data->LearnGame4;
  LearnGame5 = data->LearnGame5;
  LearnGame6 = data->LearnGame6;
  if (material) {
    material->setColor("_ColorA", data->ColorA.color());
    material->setColor("_ColorB", data->ColorB.color());
    material->setColor("_ColorC", data->ColorC.color());
  }
  ColorA = data->ColorA.color();
  ColorB = data->ColorB.color();
  ColorC = data->ColorC.color();
  help_panel = data->help_panel.color();
  top_panel = data->top_panel.color();
  select1 = data->select1.color();
  select2 = data->select2.color();
  if (stored::follow.read(engine::prefs(world())) == 1) show(panel_price_follow, false);
  // The player's text size and contrast, now that the frame's colours are known.
  access_settings::apply(world());
}

void Manger_base::update() {
  if (world().platform().isAndroid() && world().service<engine::PointerInput>().backPressedThisFrame())
    Qut_btn(false);
}

void Manger_base::won() {
  keepWin();
  showWin();
}

void Manger_base::keepWin() {
  leftLevel_ = false;
  engine::KeyValueStore& store = engine::prefs(world());
  const int a = stored::frontier(world());
  keptFrontier_ = a;
  keptReward_ = 0;
  if (a != now_step) return;
  int reward = 0;
  // What the ledger still holds in the progress store moves out first: the wipe below would take it.
  coin_ledger::settle(world());
  // One transaction for the advance, the wipe and the reward: a game killed half-way keeps the whole
  // win or none of it, never a frontier advanced without its coins.
  const bool kept = store.transaction([&] {
    stored::advanceFrontier(world(), a + 1);
    reward = random_.range(10, 30);
    if (CoinsManger::instance) CoinsManger::instance->addCoins(reward, CoinKind::win);
    return true;
  });
  // A win the store could not keep took back the reward's write too: the wallet shows what is stored.
  if (!kept && CoinsManger::instance) CoinsManger::instance->loadBalance();
  coin_ledger::settle(world());
  if (kept) {
    passed_step = a;
    CloudSync::soon();
  }
  keptReward_ = kept ? reward : 0;
}

void Manger_base::showWin() {
  // Left between the two (during a board's celebration): the level stays open under the interstitial on the
  // way to the map, and its won panel would come up behind the advert and stay over the map.
  if (leftLevel_) return;
  engine::KeyValueStore& store = engine::prefs(world());
  access_settings::buzz(world(), access_settings::kWinBuzzMs);
  if (now_step == total_step_count) {
    // The end scene names no step: the title of the last one goes with its board.
    if (text_step_type) text_step_type->setText("");
    world().loadScene("finsh");
    return;
  }
  show(won_panel, true);
  // The look of the moment: light over the board while the reward counts up, then the card.
  WonCelebration* celebration = won_panel ? won_panel->getComponent<WonCelebration>() : nullptr;
  if (celebration) celebration->play(keptReward_);
  if (keptFrontier_ >= 11 && stored::review.read(store) != 1) {
    if (celebration && panel_Review)
      celebration->showOnceCardIsUp(*panel_Review);
    else
      show(panel_Review, true);
    stored::review.write(store, 1);
  }
}

void Manger_base::Qut_btn(bool isGoToMap) {
  if (isGoToMap) {
    leftLevel_ = true;
    show(won_panel, false);
    // Every overlay still alive goes, also when two tutorial steps coincide and the first overlay to
    // end has already cleared isLearnMood while the second one is still showing.
    if (isLearnMood || !learnOverlays_.empty()) {
      for (auto& overlay : learnOverlays_)
        if (overlay) world().destroy(*overlay);
      learnOverlays_.clear();
    }
    if (SoundsManger::instance) SoundsManger::instance->clickSquare();
    show(panel_Qut, false);
    if (!return_scene.empty()) {
      world().loadScene(return_scene);
      return;
    }
    if (AdsManger::instance)
      AdsManger::instance->showInterstitial();
    else
      world().loadScene("Map");
    return;
  }
  const std::string& scene = world().activeSceneName();
  if (scene == "Main")
    world().platform().quit();
  else if (scene == "Map" || scene == "Daily")
    world().loadScene("Main");
  else
    show(panel_Qut, true);
}

void Manger_base::follow() {
  if (stored::follow.read(engine::prefs(world())) != 1)
    invokeRepeating("follow_aaddCoins", 5, 5, [this] { follow_aaddCoins(); });
  if (SoundsManger::instance) SoundsManger::instance->clickSquare();
  world().service<engine::Links>().open(
      BuildSettings::of(world()).social_profile.forPlatform(world().platform().isIos()));
}

void Manger_base::follow_aaddCoins() {
  cancelInvoke("follow_aaddCoins");
  engine::KeyValueStore& store = engine::prefs(world());
  // The coins and the mark that they were paid land together: a game killed between two writes would
  // keep the coins without the mark and pay them again at the next start.
  const bool kept = store.transaction([&] {
    if (stored::follow.read(store) == 1) return false;
    if (CoinsManger::instance) CoinsManger::instance->addCoins(50, CoinKind::follow);
    stored::follow.write(store, 1);
    return true;
  });
  if (!kept && CoinsManger::instance) CoinsManger::instance->loadBalance();
  coin_ledger::settle(world());
  if (stored::follow.read(store) != 1) return;
  show(panel_price_follow, false);
  // The same offer on the main menu goes too.
  FollowOffer::hideAll(world());
}

void Manger_base::checkLearn() {
  for (int step : {LearnGame1, LearnGame2, LearnGame3, LearnGame4, LearnGame5, LearnGame6}) {
    if (step != now_step) continue;
    if (engine::GameObject* overlay = world().instantiate(LearnMangerPref))
      learnOverlays_.emplace_back(overlay);
    else
      engine::log::error("Manger_base: no template '" + LearnMangerPref + "' for the tutorial of step " +
                         std::to_string(now_step));
  }
}

void Manger_base::goToStore() {
  const bool ios = world().platform().isIos();
  world().service<engine::Links>().open(BuildSettings::of(world()).storePage(ios, ios_id, android_packege));
  show(panel_Review, false);
}
