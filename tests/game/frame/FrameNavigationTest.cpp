// Leaving screens, the back key, the follow reward, the tutorial overlay and the store links.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Material.h"
#include "game/Script_main/LearnManger.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::RuntimePlatform;

class FrameNavigationTest : public StartedGameFixture {
 protected:
  // The two frames after the key give a scene change time to finish before a test reads the active
  // scene.
  void pressBack() {
    world.service<engine::PointerInput>().pressBack();
    world.advanceFrames(2);
  }
};

// The map goes back to the main menu, a level only opens its quit panel, and the main menu quits.
// The main menu comes last because nothing here lowers quitRequested again.
TEST_F(FrameNavigationTest, BackKeyByScene) {
  world.platform().platform = RuntimePlatform::Android;
  openScene("Map");
  pressBack();
  EXPECT_EQ(world.activeSceneName(), "Main");
  EXPECT_FALSE(world.platform().quitRequested);

  openScene("Game1");
  pressBack();
  EXPECT_EQ(world.activeSceneName(), "Game1");
  EXPECT_TRUE(frame().panel_Qut->activeSelf());

  openScene("Main");
  pressBack();
  EXPECT_TRUE(world.platform().quitRequested);
}

// Main is tried as well as Map because the key has a different effect in each: a scene change on
// one, a quit request on the other.
TEST_F(FrameNavigationTest, BackKeyDoesNothingOffAndroid) {
  for (auto platform : {RuntimePlatform::IPhonePlayer, RuntimePlatform::LinuxPlayer}) {
    world.platform().platform = platform;
    openScene("Map");
    pressBack();
    EXPECT_EQ(world.activeSceneName(), "Map");
    openScene("Main");
    pressBack();
    EXPECT_FALSE(world.platform().quitRequested);
  }
}

TEST_F(FrameNavigationTest, LeavingALevelHidesThePanelsAndOpensTheMap) {
  openScene("Game1");
  // Both panels are raised first, so finding them hidden later shows that Qut_btn closed them.
  frame().won_panel->setActive(true);
  frame().panel_Qut->setActive(true);
  frame().Qut_btn(true);
  world.advanceFrames(2);
  EXPECT_FALSE(frame().won_panel->activeSelf());
  EXPECT_FALSE(frame().panel_Qut->activeSelf());
  EXPECT_EQ(world.activeSceneName(), "Map");
}

TEST_F(FrameNavigationTest, FollowPressedTwicePaysFiftyOnceAfterFiveSeconds) {
  frame().follow();
  world.advanceSeconds(2);
  frame().follow();
  EXPECT_EQ(wallet().coins, 100);
  // The clock now stands at 5.1 seconds after the first press but 3.1 after the second, so these
  // 50 coins belong to the first: 100 + 50 = 150.
  world.advanceSeconds(3.1);
  EXPECT_EQ(wallet().coins, 150);
  EXPECT_EQ(store().getInt("follow"), 1);
  EXPECT_FALSE(frame().panel_price_follow->activeSelf());
  // A payment for the second press would fall due at 7 seconds, well inside this wait. The link
  // count still reaches 2, because each press opens the profile.
  world.advanceSeconds(20);
  EXPECT_EQ(wallet().coins, 150);
  EXPECT_EQ(openedLinks.size(), 2u);

  // Once paid, following again opens the link and pays nothing.
  frame().follow();
  // Six seconds outlast the five-second delay, so a second payment would show in the balance.
  world.advanceSeconds(6);
  EXPECT_EQ(wallet().coins, 150);
  EXPECT_EQ(openedLinks.size(), 3u);
}

TEST_F(FrameNavigationTest, LinksFollowThePlatform) {
  world.platform().platform = RuntimePlatform::IPhonePlayer;
  frame().follow();
  // Raised by hand so that the last check can tell that goToStore closes it.
  frame().panel_Review->setActive(true);
  frame().goToStore();
  // The same frame serves both platforms, so the platform has to be read at each call and not kept
  // from the start.
  world.platform().platform = RuntimePlatform::Android;
  frame().follow();
  frame().goToStore();
  ASSERT_EQ(openedLinks.size(), 4u);
  // The links are in call order: follow then store for the iPhone, follow then store for Android.
  // Searching backwards from position 0 gives 0 only when the text begins with the prefix.
  EXPECT_EQ(openedLinks[0].rfind("https://", 0), 0u);
  EXPECT_EQ(openedLinks[1], "https://apps.apple.com/app/" + frame().ios_id);
  EXPECT_EQ(openedLinks[2].find("https://"), std::string::npos);
  EXPECT_EQ(openedLinks[3], "market://details?id=" + frame().android_packege);
  EXPECT_FALSE(frame().panel_Review->activeSelf());
}

TEST_F(FrameNavigationTest, TutorialOverlayOnItsStepsAndGoneWhenTheLevelIsLeft) {
  // Like the real overlay: kept across scene loads, so only the frame can take it away.
  int made = 0;
  // These references turn false once their object is destroyed, which lets the final loop ask
  // about overlays that may be gone.
  std::vector<engine::Ref<engine::GameObject>> overlays;
  world.registerTemplate("LearnMangerPref",
                         [&](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                           ++made;
                           engine::GameObject& overlay = w.createObject("LearnMangerPref", parent);
                           w.dontDestroyOnLoad(overlay);
                           overlays.emplace_back(&overlay);
                           // The flag is raised here because this template has no LearnManger of
                           // its own to do it.
                           if (Manger_base::instance) Manger_base::instance->isLearnMood = true;
                           return overlay;
                         });
  for (int step = 1; step <= 10; ++step) {
    // Counting from the value before the call tells what this step alone added, since overlays of
    // earlier steps are still there.
    const int before = made;
    frame().now_step = step;
    frame().checkLearn();
    const bool tutorial = step == 1 || step == 3 || step == 7 || step == 9;
    EXPECT_EQ(made - before, tutorial ? 1 : 0) << "step " << step;
  }
  // All four are alive together at this point, so leaving must remove every one and not just the
  // latest.
  ASSERT_EQ(overlays.size(), 4u);
  frame().Qut_btn(true);
  world.advanceFrames(2);
  for (auto& overlay : overlays) EXPECT_FALSE(overlay) << "an overlay outlived leaving the level";
}

TEST_F(FrameNavigationTest, TwoOverlaysOnOneStepBothGoWhenTheLevelIsLeft) {
  // Two tutorial settings naming the same step make a single checkLearn build two overlays.
  frame().LearnGame1 = frame().LearnGame2 = 5;
  frame().now_step = 5;
  frame().checkLearn();
  auto overlays = world.findObjectsOfType<LearnManger>();
  ASSERT_EQ(overlays.size(), 2u);
  // Taken before anything is destroyed, so that it can report the second overlay's end after the
  // level is left.
  engine::Ref<engine::GameObject> second(&overlays[1]->gameObject());
  // The first one ends its own sequence, which clears the flag while the second still shows.
  world.destroy(overlays[0]->gameObject());
  world.advanceFrames(1);
  // With the flag already down while an overlay remains, leaving cannot rely on isLearnMood to
  // decide whether there is something to remove.
  EXPECT_FALSE(frame().isLearnMood);
  frame().Qut_btn(true);
  world.advanceFrames(2);
  EXPECT_FALSE(second);
}

TEST_F(FrameNavigationTest, SettingsAreCopiedOnceAndASecondFrameRemovesItself) {
  EXPECT_EQ(frame().LearnGame2, 7);
  EXPECT_EQ(frame().LearnGame3, 0);
  EXPECT_EQ(world.platform().targetFrameRate, 60);
  EXPECT_FALSE(world.platform().multiTouchEnabled);
  EXPECT_EQ(world.platform().sleepTimeout, 30);
  EXPECT_EQ(frame().material->getColor("_ColorA"), frame().ColorA);
  // The addresses are kept to show that the first frame and wallet are the ones that survive the
  // scene changes; the counts below show that no duplicate stays beside them.
  Manger_base* first = &frame();
  CoinsManger* wallet1 = &wallet();
  openScene("Map");
  openScene("Main");
  EXPECT_EQ(&frame(), first);
  EXPECT_EQ(&wallet(), wallet1);
  EXPECT_EQ(world.findObjectsOfType<Manger_base>().size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<CoinsManger>().size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<SoundsManger>().size(), 1u);
}

}  // namespace
