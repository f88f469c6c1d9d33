#include "game/Script_main/AdsManger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/Singleton.h"

engine::Ref<AdsManger> AdsManger::instance;

void AdsManger::awake() {
  claimSingleton(*this, instance);
}

void AdsManger::showInterstitial() { world().loadScene("Map"); }

void AdsManger::showVideo() {
  if (Manger_base::instance && Manger_base::instance->panel_no_video)
    Manger_base::instance->panel_no_video->setActive(true);
}
