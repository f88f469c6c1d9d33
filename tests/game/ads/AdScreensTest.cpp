// The local service's adverts and forms as a player sees them, rendered headless into the build folder
// (screenshots/): the consent form, an interstitial before it may be closed, the rewarded video's countdown
// and the privacy-options form.
#include "tests/game/Screenshots.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

class AdScreensTest : public AdsFixture {
 protected:
  Screenshots::Pixel shoot(const std::string& name, engine::Vec2 at = {}) {
    world.advanceFrames(1);
    screens.shoot(world, name);
    return screens.pixelAt(at);
  }
  static bool dark(const Screenshots::Pixel& p) { return p[0] + p[1] + p[2] < 3 * 70; }

  Screenshots screens;
};

TEST_F(AdScreensTest, TheConsentAndPrivacyFormsStandOverTheMenu) {
  startWith("consent=required");
  const auto card = shoot("ads_consent_form");
  EXPECT_GT(card[0] + card[1] + card[2], 3 * 240) << "the white card is drawn in the middle";
  press("card/btn_agree");
  ads().ShowPrivacyOptionsFormBtn();
  world.advanceFrames(2);
  ASSERT_NE(service->screen(), nullptr);
  shoot("ads_privacy_form");
}

TEST_F(AdScreensTest, AnInterstitialAndARewardedVideoCoverTheWholeScreen) {
  startWith("close=3,video=5", 3);
  openScene("Game1");
  ads().showInterstitial();
  world.advanceSeconds(1);
  EXPECT_TRUE(dark(shoot("ads_interstitial", {-180, 400}))) << "the advert covers the corners";
  world.advanceSeconds(2.5);
  press("btn_close");
  world.advanceFrames(3);
  ads().playVideo();
  world.advanceSeconds(2);
  EXPECT_TRUE(dark(shoot("ads_rewarded_countdown", {-180, 400})));
  const auto* countdown = service->screen()->childNamed("countdown");
  ASSERT_NE(countdown, nullptr);
}

}  // namespace
