// AdsManger: the advertising manager, kept through every scene. It gathers consent once per run, then
// keeps one interstitial and one rewarded advert loaded (checked every 100 seconds), shows an interstitial
// when a player at frontier 3 or beyond leaves a level for the map, and gives the active puzzle's video
// hint once a rewarded advert has paid. The services are the world's (engine/services/Advertising.h); every
// call-back of theirs arrives on the main thread.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/Advertising.h"

class AdsManger : public engine::Component {
 public:
  static engine::Ref<AdsManger> instance;

  std::shared_ptr<engine::ads::InterstitialAd> interstitialAd;
  std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
  // Whether the consent service asks for a privacy-options entry point; written once, when consent is known.
  bool IsShowAdsBtn = false;

  // Whether to offer the privacy-options button now: consent has been gathered this run and the consent
  // service says privacy options are required. A player who consented must always be able to change it,
  // so the menu and the settings ask each time they open, wherever consent was given.
  bool privacyOptionsOffered();
  // Shows or hides every privacy-options button alive (the main menu's, the settings panel's).
  void showPrivacyButtons();

  // Opens the map, after an interstitial advert when one may be shown.
  void showInterstitial();
  // Offers a rewarded video for a hint (panel_video), or says there is none (panel_no_video).
  void showVideo();
  // Shows the rewarded advert; its reward gives the active puzzle's video hint.
  void playVideo();
  bool checkIfVideoRedy() const;
  void ShowPrivacyOptionsFormBtn();

  void OnConsentInfoUpdated(std::optional<engine::ads::FormError> consentError);
  void mStart();
  void checkAds();
  void LoadInterstitialAd();
  void LoadRewardedAd();
  void RegisterReloadHandler(engine::ads::InterstitialAd& ad);
  void finshVideo();

 protected:
  void awake() override;
  void start() override;

 private:
  engine::ads::AdService& ads();
  engine::ads::ConsentService& consent();
  // Wraps a service call-back so that it does nothing once this manager is gone.
  template <class F>
  auto whileAlive(F f);

  bool consentGathered_ = false;
};
