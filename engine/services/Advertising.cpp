/*
 * Hands the game one advert service and one consent service per world, falling back to a silent
 * pair when the app installed none. The fallback's consent half drops its call-backs and refuses
 * adverts, so a game that waits for consent never requests one.
 */
#include "engine/services/Advertising.h"

#include "engine/core/Log.h"
#include "engine/services/LocalAdService.h"

namespace engine::ads {

void Advertising::useSilent(World& world) {
  log::info(
      "No advertising service was given to this world, so consent is never gathered and no advert shows (the "
      "app gives one with Advertising::use).");
  LocalAdOptions silent;
  silent.consent = LocalAdOptions::Consent::UpdateError;
  auto local = LocalAdService::make(world, silent);
  // An update that never answers: the consent flow stays pending for the whole run.
  class Silent final : public ConsentService {
   public:
    explicit Silent(std::shared_ptr<LocalAdService> local) : local_(std::move(local)) {}
    void update(const ConsentRequestParameters&, Done) override {}
    void loadAndShowConsentFormIfRequired(Done) override {}
    PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const override {
      return PrivacyOptionsRequirementStatus::Unknown;
    }
    bool canRequestAds() const override { return false; }
    void showPrivacyOptionsForm(Done) override {}

   private:
    std::shared_ptr<LocalAdService> local_;
  };
  ads_ = local;
  consent_ = std::make_shared<Silent>(local);
}

AdService& Advertising::ads(World& world) {
  // Built on first use; later calls return the same object until use() replaces it.
  if (!ads_) useSilent(world);
  return *ads_;
}

ConsentService& Advertising::consent(World& world) {
  if (!consent_) useSilent(world);
  return *consent_;
}

// Releases this object's hold on the previous pair, so references from ads() or consent() must not
// be kept across this call.
void Advertising::use(std::shared_ptr<AdService> ads, std::shared_ptr<ConsentService> consent) {
  ads_ = std::move(ads);
  consent_ = std::move(consent);
}

}  // namespace engine::ads
