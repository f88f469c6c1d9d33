// The advert option a tester writes, and call-backs that a platform fires on its own thread reaching the
// game on the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/World.h"
#include "engine/services/Advertising.h"
#include "engine/services/LocalAdOptions.h"

namespace engine::ads {
namespace {

// Each key is given a value other than its default where the defaults are checked below, so a key
// that was read but not stored would show.
TEST(LocalAdOptionsTest, ReadsEveryKeyAndRejectsWhatItDoesNotKnow) {
  ParsedAdOptions all =
      parseLocalAdOptions("consent=required,fill=none,show=fail,privacy=error,latency=0.5,video=2,close=1");
  ASSERT_EQ(all.error, "");
  EXPECT_EQ(all.options.consent, LocalAdOptions::Consent::Required);
  EXPECT_EQ(all.options.fill, LocalAdOptions::Fill::NoFill);
  EXPECT_TRUE(all.options.showFails);
  EXPECT_TRUE(all.options.privacyFails);
  EXPECT_EQ(all.options.latency, 0.5);
  EXPECT_EQ(all.options.video, 2);
  EXPECT_EQ(all.options.close, 1);

  // An empty text is valid and leaves the defaults.
  const LocalAdOptions plain = parseLocalAdOptions("").options;
  EXPECT_EQ(plain.consent, LocalAdOptions::Consent::None);
  EXPECT_EQ(plain.fill, LocalAdOptions::Fill::Ok);
  EXPECT_LT(plain.latency, 1) << "the desktop's adverts arrive within a second";

  // In turn: an unknown value, a negative time, a word for a number, an unknown key, a key without
  // a value, and a number that is not accepted for a video.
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

}  // namespace
}  // namespace engine::ads
