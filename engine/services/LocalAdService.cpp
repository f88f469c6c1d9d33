/*
 * Plays the part of an advert network and a consent provider inside one world. Requests go through
 * answer(), which holds them for the latency; runDue(), hooked to the Input phase, releases those
 * that are due to the world's queue and also advances the advert on screen. A filled load yields
 * an advert object whose show() leads back to present(), and closeAdvert() ends the showing. The
 * player's answer on a form is kept in agreed_, which canRequestAds() weighs against the
 * configured consent.
 */
#include "engine/services/LocalAdService.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdScreens.h"
#include "engine/ui/ArabicText.h"

namespace engine::ads {
namespace {

using Present = std::function<void(std::shared_ptr<FullScreenAd>, std::function<void(const Reward&)>)>;
// Whether the unit's pacing lets the advert show now.
using Paced = std::function<bool()>;

// What both kinds of local advert share: shown once unless a rewarded one was skipped before it paid.
template <class Base>
class LocalAd : public Base, public std::enable_shared_from_this<LocalAd<Base>> {
 public:
  LocalAd(ResponseInfo info, Present present, Paced paced)
      : info_(std::move(info)), present_(std::move(present)), paced_(std::move(paced)) {}
  // The pacing is asked afresh on each call, so an advert refused now may be showable later
  // without another load. An empty paced_ means no cap.
  bool canShowAd() const override { return !destroyed_ && !shown_ && (!paced_ || paced_()); }
  void destroy() override { destroyed_ = true; }
  std::optional<ResponseInfo> getResponseInfo() const override { return info_; }

  bool destroyed() const { return destroyed_; }
  void setShown(bool shown) { shown_ = shown; }

 protected:
  void showWith(std::function<void(const Reward&)> onReward) {
    // A refused show ends here without any notification, so the game has to ask canShowAd() first
    // if it needs to know.
    if (!canShowAd()) return;
    // Set before presenting and not undone when present() fails, so an advert that failed to show
    // is used up and a new one must be loaded.
    shown_ = true;
    // Needs the advert to be owned by a shared_ptr, as load() makes it; the showing then keeps it
    // alive while it is on screen.
    present_(this->shared_from_this(), std::move(onReward));
  }

 private:
  ResponseInfo info_;
  Present present_;
  Paced paced_;
  bool destroyed_ = false;
  bool shown_ = false;
};

class LocalInterstitial final : public LocalAd<InterstitialAd> {
 public:
  using LocalAd::LocalAd;
  // The null call-back is what marks the advert as an interstitial in present(), runDue() and
  // closeAdvert().
  void show() override { showWith(nullptr); }
};

class LocalRewarded final : public LocalAd<RewardedAd> {
 public:
  using LocalAd::LocalAd;
  void show(std::function<void(const Reward&)> onUserEarnedReward) override {
    // A show without a reward call-back would be a rewarded advert that can never pay.
    showWith(onUserEarnedReward ? std::move(onUserEarnedReward) : [](const Reward&) {});
  }
};

// The public interface cannot tell whether an advert was released, so both local kinds are tried.
// The posted notifications ask this when they run, which silences an advert destroyed after they
// were queued.
bool destroyedAd(const FullScreenAd& ad) {
  if (auto* i = dynamic_cast<const LocalInterstitial*>(&ad)) return i->destroyed();
  if (auto* r = dynamic_cast<const LocalRewarded*>(&ad)) return r->destroyed();
  return false;
}

// Rounds up, so the countdown reads 3 with 2.1 seconds left and still 1 with 0.4 left.
std::string seconds(double remaining) {
  return std::to_string(static_cast<int>(std::ceil(remaining)));
}

}  // namespace

// The state of the one advert on screen. It exists from present() until closeAdvert(), and times
// are in world seconds.
struct LocalAdService::Showing {
  std::shared_ptr<FullScreenAd> ad;
  std::function<void(const Reward&)> onReward;  // null for an interstitial
  double startedAt = 0;
  bool paid = false;
  Ref<GameObject> root;
  Ref<ArabicText> countdown;
  Ref<GameObject> close;
  // The text last written to the countdown, kept so that the label is touched when the text
  // changes and not on every frame.
  std::string shownText;
};

std::shared_ptr<LocalAdService> LocalAdService::make(World& world, LocalAdOptions options, AdUnitPacing unit) {
  std::shared_ptr<LocalAdService> service(new LocalAdService(world, options, unit));
  // The hook holds the service weakly: a strong pointer would let the world keep it alive, and the
  // destructor that removes the hook would not run.
  service->hook_ = world.addHook(World::Phase::Input, [weak = std::weak_ptr(service)] {
    if (auto s = weak.lock()) s->runDue();
  });
  return service;
}

// An option that is given wins even when it is zero: interval=0 lifts a unit's cap of 30 seconds,
// while leaving the key out keeps the 30.
LocalAdService::LocalAdService(World& world, LocalAdOptions options, AdUnitPacing unit)
    : world_(world),
      options_(options),
      pacing_{options.interval.value_or(unit.interval), options.grace.value_or(unit.grace)},
      startedAt_(world.time().time) {}

// With a grace of 10 and an interval of 30, nothing shows until 10 seconds after the service was
// made. An interstitial shown at 12 then blocks the next until 42. Before the first one there is
// no interval to wait for.
bool LocalAdService::interstitialPaced() const {
  const double now = world_.time().time;
  if (now - startedAt_ < pacing_.grace) return false;
  return !lastInterstitialAt_ || now - *lastInterstitialAt_ >= pacing_.interval;
}

LocalAdService::~LocalAdService() {
  world_.removeHook(hook_);
}

GameObject* LocalAdService::screen() const {
  if (showing_ && showing_->root) return showing_->root.get();
  return form_.get();
}

// Waits out the latency, then posts. Even without a latency the call goes through the queue, so a
// caller does not get its answer from inside its own request. A frame is asked for because the
// queue moves only as frames run.
void LocalAdService::answer(std::function<void()> call) {
  auto post = [this, call = std::move(call)] { world_.post(call); };
  if (options_.latency <= 0)
    post();
  else
    due_.push_back({world_.time().time + options_.latency, std::move(post)});
  world_.requestFrame();
}

void LocalAdService::runDue() {
  const double now = world_.time().time;
  // Due entries are taken out of due_ before any of them runs, so a call that queues more work
  // cannot upset the loop over it.
  std::vector<Due> ready;
  for (auto it = due_.begin(); it != due_.end();)
    if (it->at <= now) {
      ready.push_back(std::move(*it));
      it = due_.erase(it);
    } else {
      ++it;
    }
  for (Due& d : ready) d.call();

  if (showing_ && showing_->root) {
    Showing& s = *showing_;
    const double elapsed = now - s.startedAt;
    std::string text;
    if (s.onReward) {
      if (!s.paid && elapsed >= options_.video) {
        // Marked before the reward is posted, so later frames do not pay again. The posted call
        // checks once more that the advert was not destroyed in the meantime.
        s.paid = true;
        world_.post([reward = s.onReward, ad = s.ad] {
          if (!destroyedAd(*ad)) reward(Reward{"hint", 1});
        });
        if (s.close) s.close->childNamed("label")->getComponent<ArabicText>()->setText("إغلاق");
      }
      text = s.paid ? "حصلت على المكافأة" : "المكافأة بعد " + seconds(options_.video - elapsed) + " ث";
    } else {
      // The key is switched on in the same pass that clears the countdown: with close=3, the text
      // counts 3, 2, 1 and vanishes as the key appears.
      const bool closable = elapsed >= options_.close;
      if (closable && s.close && !s.close->activeSelf()) s.close->setActive(true);
      text = closable ? "" : "يمكنك الإغلاق بعد " + seconds(options_.close - elapsed) + " ث";
    }
    if (text != s.shownText && s.countdown) {
      s.countdown->setText(text);
      s.shownText = text;
    }
  }
  // Keeps frames coming while an answer waits or a countdown runs. A paid rewarded advert has
  // nothing left to count; an interstitial is never marked paid, so it keeps asking until it is
  // closed.
  if (!due_.empty() || (showing_ && !showing_->paid)) world_.requestFrame();
}

void LocalAdService::initialize(std::function<void()> done) {
  answer([done = std::move(done)] {
    if (done) done();
  });
}

template <class Ad>
void LocalAdService::load(const std::string& unitId, LoadCallback<Ad> done) {
  // The service is held weakly here and in the call-backs below, so a waiting load or an advert
  // kept by the game does not prolong its life. A load that comes due after the service is gone is
  // dropped unanswered.
  answer([weak = weak_from_this(), unitId, done = std::move(done)] {
    auto self = weak.lock();
    if (!self || !done) return;
    switch (self->options_.fill) {
      case LocalAdOptions::Fill::NoFill:
        return done(nullptr, LoadAdError{3, "No fill."});
      case LocalAdOptions::Fill::Error:
        return done(nullptr, LoadAdError{0, "Network error (--ads fill=error)."});
      case LocalAdOptions::Fill::Ok:
        break;
    }
    // Only filled loads take a number, shared by both kinds: the first advert of unit "a" is
    // "local-a-1", and if unit "b" fills next it gets "local-b-2".
    ResponseInfo info{"local", "local-" + unitId + "-" + std::to_string(++self->served_)};
    Present present = [weak](std::shared_ptr<FullScreenAd> ad, std::function<void(const Reward&)> onReward) {
      if (auto s = weak.lock()) s->present(std::move(ad), std::move(onReward));
    };
    constexpr bool interstitial = std::is_same_v<Ad, InterstitialAd>;
    using Local = std::conditional_t<interstitial, LocalInterstitial, LocalRewarded>;
    // Left empty for rewarded adverts, which are not paced. Once the service is gone an
    // interstitial reports that it cannot show.
    Paced paced;
    if constexpr (interstitial)
      paced = [weak] {
        auto s = weak.lock();
        return s && s->interstitialPaced();
      };
    done(std::make_shared<Local>(std::move(info), std::move(present), std::move(paced)), std::nullopt);
  });
}

void LocalAdService::loadInterstitial(const std::string& unitId, const AdRequest&,
                                      LoadCallback<InterstitialAd> done) {
  // Noted when asked for, so requests that later find no fill are listed too.
  interstitialUnits_.push_back(unitId);
  load<InterstitialAd>(unitId, std::move(done));
}

void LocalAdService::loadRewarded(const std::string& unitId, const AdRequest&,
                                  LoadCallback<RewardedAd> done) {
  rewardedUnits_.push_back(unitId);
  load<RewardedAd>(unitId, std::move(done));
}

void LocalAdService::present(std::shared_ptr<FullScreenAd> ad, std::function<void(const Reward&)> onReward) {
  // The failure is posted, not reported from inside show(). The handler is read when the post runs
  // and copied before the call, so the game may replace or clear it from within.
  auto fail = [this, ad](std::string message) {
    world_.post([ad, message] {
      if (auto failed = ad->onAdFullScreenContentFailed; failed && !destroyedAd(*ad))
        failed(AdError{1, message});
    });
  };
  if (options_.showFails) return fail("The advert could not be shown (--ads show=fail).");
  if (showing_ || form_) return fail("Another advert or form is on screen.");
  // The interval counts from the moment an interstitial comes up. This stands after the failure
  // checks, so a show that failed does not use up the interval.
  if (!onReward) lastInterstitialAt_ = world_.time().time;
  showing_ = std::make_shared<Showing>();
  showing_->ad = ad;
  showing_->onReward = std::move(onReward);
  showing_->startedAt = world_.time().time;
  AdScreen screen = buildAdScreen(world_, showing_->onReward != nullptr, [this] { closeAdvert(); });
  showing_->root = &screen.root;
  showing_->countdown = &screen.countdown;
  showing_->close = &screen.close;
  // Run at once so that the countdown has its text before the first frame; startedAt and the three
  // references must be set by now.
  runDue();
}

void LocalAdService::closeAdvert() {
  if (!showing_) return;
  // Taken out of showing_ first, which ends the showing for the service before the game hears of
  // it; the close notification can therefore show the next advert straight away.
  std::shared_ptr<Showing> closed = std::move(showing_);
  if (closed->root) world_.destroy(*closed->root);
  // Skipped before it paid: the same advert may be shown again.
  if (closed->onReward && !closed->paid)
    if (auto* rewarded = dynamic_cast<LocalRewarded*>(closed->ad.get())) rewarded->setShown(false);
  world_.post([ad = closed->ad] {
    if (auto onClosed = ad->onAdFullScreenContentClosed; onClosed && !destroyedAd(*ad)) onClosed();
  });
}

void LocalAdService::update(const ConsentRequestParameters&, Done done) {
  // Read now and copied, so the waiting answer needs nothing from the service.
  const bool fails = options_.consent == LocalAdOptions::Consent::UpdateError;
  answer([fails, done = std::move(done)] {
    if (!done) return;
    if (fails)
      done(FormError{2, "Consent information could not be updated (--ads consent=error)."});
    else
      done(std::nullopt);
  });
}

void LocalAdService::loadAndShowConsentFormIfRequired(Done done) {
  using Consent = LocalAdOptions::Consent;
  if (options_.consent == Consent::FormFails)
    return answer([done = std::move(done)] {
      if (done) done(FormError{4, "The consent form could not be loaded (--ads consent=formerror)."});
    });
  // agreed_ is tested for having an answer, not for a yes: a player who refused is not asked again
  // here. A consent of Denied also ends without an error, so success does not mean that adverts
  // are allowed; canRequestAds() tells that.
  if (options_.consent != Consent::Required || agreed_)
    return answer([done = std::move(done)] {
      if (done) done(std::nullopt);
    });
  askConsent("consent_form", "نحترم خصوصيتك",
             "نعرض إعلانات تساعدنا على إبقاء اللعبة مجانية. هل توافق على استخدام بياناتك لاختيار الإعلانات؟",
             std::move(done));
}

// Follows the configured consent alone. An answer given in this run does not change it, so the
// player can reopen the form and change it again.
PrivacyOptionsRequirementStatus LocalAdService::privacyOptionsRequirementStatus() const {
  using Consent = LocalAdOptions::Consent;
  switch (options_.consent) {
    case Consent::None:
      return PrivacyOptionsRequirementStatus::NotRequired;
    case Consent::Required:
    case Consent::Obtained:
    case Consent::Denied:
      return PrivacyOptionsRequirementStatus::Required;
    case Consent::UpdateError:
    case Consent::FormFails:
      break;
  }
  return PrivacyOptionsRequirementStatus::Unknown;
}

// An answer given in this run outweighs the one the options assume. Obtained allows adverts until
// the player refuses on the privacy form; Required and Denied forbid them until the player agrees.
bool LocalAdService::canRequestAds() const {
  using Consent = LocalAdOptions::Consent;
  switch (options_.consent) {
    case Consent::None:
      return true;
    case Consent::Obtained:
      return agreed_.value_or(true);
    case Consent::Required:
    case Consent::Denied:
      return agreed_.value_or(false);
    case Consent::UpdateError:
    case Consent::FormFails:
      break;
  }
  return false;
}

void LocalAdService::showPrivacyOptionsForm(Done done) {
  if (options_.privacyFails)
    return answer([done = std::move(done)] {
      if (done) done(FormError{5, "The privacy options form could not be shown (--ads privacy=error)."});
    });
  askConsent("privacy_form", "خيارات الخصوصية",
             "يمكنك تغيير موافقتك على استخدام بياناتك لاختيار الإعلانات في أي وقت.", std::move(done));
}

void LocalAdService::askConsent(const std::string& name, const std::string& title, const std::string& body,
                                Done done) {
  // A form is refused, not queued, while another screen is up.
  if (form_ || showing_)
    return answer([done = std::move(done)] {
      if (done) done(FormError{6, "Another advert or form is on screen."});
    });
  // Shared by both keys. Clearing form_ makes a second press do nothing, and agreed_ is stored
  // before `done` is posted, so canRequestAds() already reflects the answer when the game is told.
  auto decide = [weak = weak_from_this(), done](bool agree) {
    auto self = weak.lock();
    if (!self || !self->form_) return;
    self->agreed_ = agree;
    self->world_.destroy(*self->form_);
    self->form_ = nullptr;
    self->world_.post([done] {
      if (done) done(std::nullopt);
    });
  };
  // The form comes up once the service has "loaded" it.
  answer([weak = weak_from_this(), name, title, body, decide] {
    auto self = weak.lock();
    if (!self || self->form_) return;
    self->form_ = &buildConsentForm(
        self->world_, name, title, body, [decide] { decide(true); }, [decide] { decide(false); });
  });
}

}  // namespace engine::ads
