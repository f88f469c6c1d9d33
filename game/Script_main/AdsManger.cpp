/*
 * Runs the game's ads behind a consent chain: start() asks for the consent state, the form follows
 * if required, and only then may mStart() initialize the ad service. After that checkAds() keeps
 * one interstitial and one rewarded ad loaded, filling an empty slot at each run. An interstitial
 * stands between a level and the map, so every way out of showInterstitial() is meant to end in
 * loading "Map"; a rewarded video ends in a hint. The service's answers arrive later, so callbacks
 * that use the component go through whileAlive().
 */
#include "game/Script_main/AdsManger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Script_main/BuildSettings.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/HintDispatch.h"
#include "game/Script_main/MainBtns.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SettingsPanel.h"
#include "game/Script_main/Singleton.h"
#include "game/Script_main/StoredKeys.h"

namespace ads = engine::ads;

engine::Ref<AdsManger> AdsManger::instance;

namespace {

// The periodic check's first run and interval.
constexpr double kCheckSeconds = 100;
// Interstitials appear from this frontier step on.
constexpr int kFirstInterstitialStep = 3;

// Takes a pointer to a member, so callers name the panel without first checking that the frame
// manager exists; a missing manager or an unset panel is passed over.
void setPanel(engine::Ref<engine::GameObject> Manger_base::*panel, bool active) {
  if (Manger_base::instance && Manger_base::instance.get()->*panel)
    (Manger_base::instance.get()->*panel)->setActive(active);
}

}  // namespace

// Wraps f in a callback that holds a Ref instead of a bare this and does nothing once the
// component is gone. The live component becomes f's first argument, followed by whatever the
// service passes.
template <class F>
auto AdsManger::whileAlive(F f) {
  return [self = engine::Ref<AdsManger>(this), f = std::move(f)](auto&&... args) {
    if (self) f(*self, std::forward<decltype(args)>(args)...);
  };
}

ads::AdService& AdsManger::ads() {
  return world().service<ads::Advertising>().ads(world());
}
ads::ConsentService& AdsManger::consent() {
  return world().service<ads::Advertising>().consent(world());
}

void AdsManger::awake() {
  claimSingleton(*this, instance);
}

void AdsManger::start() {
  // Only the claimed instance asks for consent, so a duplicate starts no second chain of ads.
  if (instance.get() != this) return;
  consent().update(ads::ConsentRequestParameters{},
                   whileAlive([](AdsManger& m, std::optional<ads::FormError> error) {
                     m.OnConsentInfoUpdated(std::move(error));
                   }));
}

// An error here or from the form ends the chain: consentGathered_ is not set and mStart() is not
// reached.
void AdsManger::OnConsentInfoUpdated(std::optional<ads::FormError> consentError) {
  if (consentError) {
    engine::log::error(consentError->toString());
    return;
  }
  consent().loadAndShowConsentFormIfRequired(
      whileAlive([](AdsManger& m, std::optional<ads::FormError> formError) {
        if (formError) {
          engine::log::error(formError->toString());
          return;
        }
        // Set before the next line, because privacyOptionsOffered() answers false until consent
        // has been gathered.
        m.consentGathered_ = true;
        m.IsShowAdsBtn = m.privacyOptionsOffered();
        m.showPrivacyButtons();
        // The privacy buttons are updated above in either case; ads start only if the consent
        // service allows requests.
        if (m.consent().canRequestAds()) m.mStart();
      }));
}

void AdsManger::mStart() {
  ads().initialize(whileAlive([](AdsManger& m) {
    m.checkAds();
    m.invokeRepeating("checkAds", kCheckSeconds, kCheckSeconds, [&m] { m.checkAds(); });
  }));
}

// A failed load leaves its pointer null, so the next run, at most 100 seconds later, asks again. A
// slot that holds an ad is left alone.
void AdsManger::checkAds() {
  if (!interstitialAd) LoadInterstitialAd();
  if (!rewardedAd) LoadRewardedAd();
}

// Empties the slot before asking, so until the new ad arrives showInterstitial() finds none and
// goes straight to the map.
void AdsManger::LoadInterstitialAd() {
  if (interstitialAd) {
    interstitialAd->destroy();
    interstitialAd = nullptr;
  }
  const BuildSettings& settings = BuildSettings::of(world());
  const bool ios = world().platform().isIos();
  ads().loadInterstitial(ios ? settings.ad_interstitial_ios : settings.ad_interstitial_android,
                         ads::AdRequest{},
                         whileAlive([](AdsManger& m, std::shared_ptr<ads::InterstitialAd> ad,
                                       std::optional<ads::LoadAdError> error) {
                           // A missing ad counts as a failure even without an error, hence the
                           // empty text as a fallback in the log.
                           if (!ad || error) {
                             engine::log::error("interstitial ad failed to load an ad with error : " +
                                                (error ? error->toString() : std::string()));
                             return;
                           }
                           auto info = ad->getResponseInfo();
                           engine::log::info("Interstitial ad loaded with response : " +
                                             (info ? info->toString() : std::string()));
                           m.interstitialAd = ad;
                           m.RegisterReloadHandler(*ad);
                         }));
}

// Closing the ad and failing to show it share one handler, so the player reaches the map either
// way. It lowers the loading panel that showInterstitial() raised and requests the ad for next
// time.
void AdsManger::RegisterReloadHandler(ads::InterstitialAd& ad) {
  auto reload = whileAlive([](AdsManger& m) {
    setPanel(&Manger_base::panel_loading, false);
    m.world().loadScene("Map");
    m.LoadInterstitialAd();
  });
  ad.onAdFullScreenContentClosed = reload;
  ad.onAdFullScreenContentFailed = [reload](const ads::AdError&) { reload(); };
}

void AdsManger::LoadRewardedAd() {
  if (rewardedAd) {
    rewardedAd->destroy();
    rewardedAd = nullptr;
  }
  const BuildSettings& settings = BuildSettings::of(world());
  const bool ios = world().platform().isIos();
  ads().loadRewarded(
      ios ? settings.ad_rewarded_ios : settings.ad_rewarded_android, ads::AdRequest{},
      whileAlive([](AdsManger& m, std::shared_ptr<ads::RewardedAd> ad,
                    std::optional<ads::LoadAdError> error) {
        if (!ad || error) {
          engine::log::error("Rewarded ad failed to load an ad with error : " +
                             (error ? error->toString() : std::string()));
          return;
        }
        auto info = ad->getResponseInfo();
        engine::log::info("Rewarded ad loaded with response : " + (info ? info->toString() : std::string()));
        m.rewardedAd = ad;
      }));
}

void AdsManger::showInterstitial() {
  // With the frontier at step 2 the map opens at once even if an ad is ready; from step 3 a ready
  // ad is shown first.
  if (!interstitialAd || !interstitialAd->canShowAd() || stored::frontier(world()) < kFirstInterstitialStep) {
    world().loadScene("Map");
    return;
  }
  // The scene is not loaded here: the handlers set in RegisterReloadHandler() do that and take
  // this panel down.
  setPanel(&Manger_base::panel_loading, true);
  interstitialAd->show();
}

void AdsManger::showVideo() {
  setPanel(checkIfVideoRedy() ? &Manger_base::panel_video : &Manger_base::panel_no_video, true);
}

void AdsManger::playVideo() {
  if (!checkIfVideoRedy()) return;
  // The hint is given from the reward callback, not on show(), so it depends on the reward being
  // earned. Loading the next video comes last, as it destroys the one just used.
  rewardedAd->show(whileAlive([](AdsManger& m, const ads::Reward&) {
    if (CoinsManger::instance && CoinsManger::instance->panel_buy_coins)
      CoinsManger::instance->panel_buy_coins->setActive(false);
    setPanel(&Manger_base::panel_video, false);
    m.finshVideo();
    m.LoadRewardedAd();
  }));
}

void AdsManger::finshVideo() {
  giveVideoHint(world());
}

bool AdsManger::checkIfVideoRedy() const {
  return rewardedAd && rewardedAd->canShowAd();
}

bool AdsManger::privacyOptionsOffered() {
  return consentGathered_ &&
         consent().privacyOptionsRequirementStatus() == ads::PrivacyOptionsRequirementStatus::Required;
}

// Sets both the menu's and the settings panel's button from one answer, so the two agree; it also
// hides them when the options are not required.
void AdsManger::showPrivacyButtons() {
  const bool offered = privacyOptionsOffered();
  for (MainBtns* menu : world().findObjectsOfType<MainBtns>(true))
    if (menu->AdsBtn) menu->AdsBtn->setActive(offered);
  for (SettingsPanel* settings : world().findObjectsOfType<SettingsPanel>(true))
    if (settings->btn_privacy) settings->btn_privacy->setActive(offered);
}

void AdsManger::ShowPrivacyOptionsFormBtn() {
  engine::log::info("Showing privacy options form.");
  // This callback only logs and never touches the component, so it needs no whileAlive().
  consent().showPrivacyOptionsForm([](std::optional<ads::FormError> error) {
    if (error) engine::log::error("Error showing privacy options form with error: " + error->message);
  });
}
