// The advertising and consent services as the game sees them on every platform. The consent service
// gathers the user's consent (a form when one is required) and says whether adverts may be requested; the
// advertising service loads full-screen adverts for a unit, one at a time, and shows them. The local
// services draw their own test adverts and forms (LocalAdService.h); on phones the SDK adapters sit behind
// the same classes (docs/adverts.md).
//
// Every call-back and notification reaches the game on the main thread, through World::post, whichever
// thread the platform answers on (onMainThread below wraps a call-back so). Nothing here is locked.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace engine::ads {

// A load, show or form error; its text form is what the log writes.
struct AdError {
  int code = 0;
  std::string message;
  std::string toString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};
using LoadAdError = AdError;
using FormError = AdError;

// Which network served an advert, for the log.
struct ResponseInfo {
  std::string adapter;
  std::string responseId;
  std::string toString() const { return "{ResponseId: " + responseId + ", Adapter: " + adapter + "}"; }
};

struct AdRequest {};
struct ConsentRequestParameters {};
struct Reward {
  std::string type;
  double amount = 0;
};

// A loaded full-screen advert. Its notifications are set by the game before it is shown.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual bool canShowAd() const = 0;
  // Releases the advert: it shows no more and notifies nothing.
  virtual void destroy() = 0;
  virtual std::optional<ResponseInfo> getResponseInfo() const = 0;

  // The full-screen content was closed.
  std::function<void()> onAdFullScreenContentClosed;
  // The full-screen content could not be shown.
  std::function<void(const AdError&)> onAdFullScreenContentFailed;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  // `onUserEarnedReward` runs once the user has watched enough to earn the reward; not when closed early.
  virtual void show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<LoadAdError> error)>;

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialize(std::function<void()> done) = 0;
  // `done` gets an advert or none, and an error or none.
  virtual void loadInterstitial(const std::string& unitId, const AdRequest& request,
                                LoadCallback<InterstitialAd> done) = 0;
  virtual void loadRewarded(const std::string& unitId, const AdRequest& request,
                            LoadCallback<RewardedAd> done) = 0;
};

enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

class ConsentService {
 public:
  virtual ~ConsentService() = default;
  using Done = std::function<void(std::optional<FormError> error)>;
  virtual void update(const ConsentRequestParameters& request, Done done) = 0;
  virtual void loadAndShowConsentFormIfRequired(Done done) = 0;
  virtual PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const = 0;
  virtual bool canRequestAds() const = 0;
  virtual void showPrivacyOptionsForm(Done done) = 0;
};

// The world's advertising and consent services, a per-world service. The app puts the platform's in place;
// a world given none gets a consent service that never answers, so it shows no advert without failing.
class Advertising {
 public:
  AdService& ads(World& world);
  ConsentService& consent(World& world);
  void use(std::shared_ptr<AdService> ads, std::shared_ptr<ConsentService> consent);

 private:
  void useSilent(World& world);
  std::shared_ptr<AdService> ads_;
  std::shared_ptr<ConsentService> consent_;
};

// For platform adapters: a call-back that may be called from any thread and runs `call` on the main thread,
// at the start of the world's next frame: onMainThread<std::optional<FormError>>(world, done).
template <class... Args, class F>
std::function<void(Args...)> onMainThread(World& world, F call);

}  // namespace engine::ads

#include "engine/core/World.h"

template <class... Args, class F>
std::function<void(Args...)> engine::ads::onMainThread(World& world, F call) {
  return [&world, call = std::move(call)](Args... args) {
    world.post([call, ... args = std::move(args)]() mutable { call(std::move(args)...); });
  };
}
