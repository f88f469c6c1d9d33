// The advert option a tester writes, and call-backs that a platform fires on its own thread reaching the
// game on the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/World.h"
#include "engine/services/Advertising.h"
#include "engine/services/LocalAdOptions.h"
#include "engine/services/LocalAdService.h"

namespace engine::ads {
namespace {

TEST(LocalAdOptionsTest, ReadsEveryKeyAndRejectsWhatItDoesNotKnow) {
  ParsedAdOptions all =
      parseLocalAdOptions("consent=required,fill=none,show=fail,privacy=error,latency=0.5,video=2,close=1,"
                          "interval=60,grace=0");
  ASSERT_EQ(all.error, "");
  EXPECT_EQ(all.options.consent, LocalAdOptions::Consent::Required);
  EXPECT_EQ(all.options.fill, LocalAdOptions::Fill::NoFill);
  EXPECT_TRUE(all.options.showFails);
  EXPECT_TRUE(all.options.privacyFails);
  EXPECT_EQ(all.options.latency, 0.5);
  EXPECT_EQ(all.options.video, 2);
  EXPECT_EQ(all.options.close, 1);
  EXPECT_EQ(all.options.interval, 60);
  EXPECT_EQ(all.options.grace, 0);

  const LocalAdOptions plain = parseLocalAdOptions("").options;
  EXPECT_EQ(plain.consent, LocalAdOptions::Consent::None);
  EXPECT_EQ(plain.fill, LocalAdOptions::Fill::Ok);
  EXPECT_LT(plain.latency, 1) << "the desktop's adverts arrive within a second";
  EXPECT_FALSE(plain.interval) << "unset: the unit's own pacing";

  for (const char* wrong :
       {"fill=maybe", "latency=-1", "latency=fast", "colour=red", "consent", "video=1e9"}) {
    SCOPED_TRACE(wrong);
    EXPECT_NE(parseLocalAdOptions(wrong).error, "");
  }
  EXPECT_NE(parseLocalAdOptions("fill=maybe").error.find("ok|none|error"), std::string::npos);
}

TEST(AdvertisingTest, ACallBackFiredOnAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
  World world;
  const std::thread::id main = std::this_thread::get_id();
  std::thread::id ranOn;
  std::optional<AdError> got;
  // The lambda writes to locals by reference, which is sound because the queued call runs inside
  // this test.
  auto callback = onMainThread<std::optional<AdError>>(world, [&](std::optional<AdError> error) {
    ranOn = std::this_thread::get_id();
    got = error;
  });
  std::thread platform([&] { callback(AdError{7, "late"}); });
  // Joining first means the call-back has certainly been fired, so an empty result shows that it
  // was queued and not merely late.
  platform.join();
  EXPECT_FALSE(got) << "nothing runs on the platform's thread";
  world.advanceFrames(1);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->message, "late");
  EXPECT_EQ(ranOn, main);
}

// The interstitial unit's pacing: its own settings, or the run's --ads interval and grace in their place.
TEST(LocalAdServiceTest, AnInterstitialMayShowOnlyOutsideTheUnitsGraceAndInterval) {
  struct Case {
    const char* options;
    AdUnitPacing unit;
    double firstAt;  // seconds into the run
    bool firstShows;
    double gap;  // seconds from the first advert shown to the question for the next
    bool nextShows;
  };
  const Case cases[] = {
      {"", {180, 300}, 10, false, 0, false},      // inside the grace
      {"", {180, 300}, 301, true, 179, false},   // inside the interval
      {"", {180, 300}, 301, true, 180, true},    // the interval has passed
      {"grace=0", {180, 300}, 1, true, 60, false},
      {"interval=0,grace=0", {180, 300}, 0, true, 0, true},
      {"interval=30", {}, 0, true, 31, true},    // a unit without pacing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.options) + " first at " + std::to_string(c.firstAt));
    World world;
    auto service = LocalAdService::make(world, parseLocalAdOptions(std::string("latency=0,") + c.options).options,
                                        c.unit);
    std::vector<std::shared_ptr<InterstitialAd>> held;
    for (int i = 0; i < 2; ++i)
      service->loadInterstitial("unit", AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, auto) {
        held.push_back(ad);
      });
    world.advanceFrames(2);
    ASSERT_EQ(held.size(), 2u);
    world.advanceSeconds(c.firstAt);
    EXPECT_EQ(held[0]->canShowAd(), c.firstShows);
    if (!c.firstShows) continue;
    held[0]->show();
    world.advanceSeconds(c.gap);
    EXPECT_EQ(held[1]->canShowAd(), c.nextShows);
  }
}

}  // namespace
}  // namespace engine::ads
