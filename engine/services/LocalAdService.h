// The local advert and consent service: the desktop game's and the tests'. It asks for consent on a form it
// draws itself when its options say consent is required, fills advert requests after a short latency and
// shows its own full-screen test adverts: an interstitial that may be closed after a few seconds, and a
// rewarded video that pays its reward once its countdown runs out and nothing when it is skipped. Like a
// network's ad unit it paces interstitials (AdUnitPacing): inside the pacing their "can show" answers no. Its
// options (LocalAdOptions.h) reach every failure: consent update and form errors, adverts not allowed, no
// fill, load errors, adverts failing to show, a privacy-options form failing.
//
// Every answer is posted to the world's main-thread queue, as a phone SDK's adapter posts it from its own
// thread, so it arrives at the start of a later frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/Advertising.h"
#include "engine/services/LocalAdOptions.h"

namespace engine {
class ArabicText;
class GameObject;
class World;
}  // namespace engine

namespace engine::ads {

class LocalAdService final : public AdService,
                             public ConsentService,
                             public std::enable_shared_from_this<LocalAdService> {
 public:
  // `unit`: the interstitial unit's pacing, which the options' interval and grace override for the run.
  static std::shared_ptr<LocalAdService> make(World& world, LocalAdOptions options, AdUnitPacing unit = {});
  ~LocalAdService() override;
  LocalAdService(const LocalAdService&) = delete;
  LocalAdService& operator=(const LocalAdService&) = delete;

  void initialize(std::function<void()> done) override;
  void loadInterstitial(const std::string& unitId, const AdRequest& request,
                        LoadCallback<InterstitialAd> done) override;
  void loadRewarded(const std::string& unitId, const AdRequest& request,
                    LoadCallback<RewardedAd> done) override;

  void update(const ConsentRequestParameters& request, Done done) override;
  void loadAndShowConsentFormIfRequired(Done done) override;
  PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const override;
  bool canRequestAds() const override;
  void showPrivacyOptionsForm(Done done) override;

  // Requests so far, for the tests: each kind's units in order.
  const std::vector<std::string>& interstitialRequests() const { return interstitialUnits_; }
  const std::vector<std::string>& rewardedRequests() const { return rewardedUnits_; }
  // The advert on screen ("local_advert") or the form ("consent_form", "privacy_form"), or null.
  GameObject* screen() const;

 private:
  struct Showing;

  LocalAdService(World& world, LocalAdOptions options, AdUnitPacing unit);
  // Whether the interstitial unit's pacing lets one show now.
  bool interstitialPaced() const;
  template <class Ad>
  void load(const std::string& unitId, LoadCallback<Ad> done);
  void present(std::shared_ptr<FullScreenAd> ad, std::function<void(const Reward&)> onReward);
  void closeAdvert();
  void askConsent(const std::string& name, const std::string& title, const std::string& body, Done done);
  // Runs `call` once the latency has passed (at once without one), then posts it to the main thread.
  void answer(std::function<void()> call);
  void runDue();

  World& world_;
  LocalAdOptions options_;
  // The player's answer on a consent or privacy form in this run; none until asked.
  std::optional<bool> agreed_;
  std::vector<std::string> interstitialUnits_;
  std::vector<std::string> rewardedUnits_;
  int served_ = 0;
  AdUnitPacing pacing_;
  double startedAt_ = 0;
  std::optional<double> lastInterstitialAt_;
  std::shared_ptr<Showing> showing_;
  Ref<GameObject> form_;
  struct Due {
    double at;
    std::function<void()> call;
  };
  std::vector<Due> due_;
  int hook_ = 0;
};

}  // namespace engine::ads
