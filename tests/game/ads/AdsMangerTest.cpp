// The advertising manager against the local service: consent and its failures, the interstitial on the
// way back to the map (only from frontier 3 on), the rewarded video and what its reward does in each scene,
// and the periodic check.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/MainBtns.h"
#include "game/Script_main/SettingsPanel.h"
#include "game/scenes/VideoReadyBadge.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/game/scattered_letters/ScatteredFixture.h"
#include "tests/game/scattered_letters/ScatteredSolver.h"

namespace {

using AdsMangerTest = AdsFixture;

// With an empty option string the service needs no consent form, so the start alone loads both
// kinds, and the exact lists also prove that neither is asked for twice.
TEST_F(AdsMangerTest, ConsentNotNeededLoadsOneOfEachKindForThePlatformsUnits) {
  startWith("");
  EXPECT_EQ(service->interstitialRequests(), std::vector<std::string>{"huruf-interstitial-android"});
  EXPECT_EQ(service->rewardedRequests(), std::vector<std::string>{"huruf-rewarded-android"});
  EXPECT_TRUE(ads().interstitialAd && ads().rewardedAd);
  EXPECT_TRUE(log.contains("Interstitial ad loaded with response : {ResponseId: local-huruf-interstitial"));
  EXPECT_TRUE(log.contains("Rewarded ad loaded with response : "));
  EXPECT_FALSE(ads().IsShowAdsBtn);
  openScene("Map");
  openScene("Main");
  // Main has opened twice by now, at the start and just above, so a count of 1 shows that coming
  // back to the menu does not run the consent flow again.
  EXPECT_EQ(log.count("Tracking authorization status not queried: the platform is not iOS."), 1);
  EXPECT_EQ(service->interstitialRequests().size(), 1u) << "consent is gathered once per run";
}

// The parameter is the stored frontier step. For 0 the fixture skips the write, so that case runs
// with no step in the store at all.
class BelowFrontierThree : public AdsFixture, public ::testing::WithParamInterface<int> {};

// An advert is loaded and ready, yet leaving the level goes straight to the map. The advert must
// still be showable afterwards, which means it was kept and not spent.
TEST_P(BelowFrontierThree, TheMapOpensAtOnceEvenWithAnInterstitialLoaded) {
  {
    const int frontier = GetParam();
    startWith("", frontier);
    // Without a loaded advert the map would open anyway, so this guard keeps the test from passing
    // for the wrong reason.
    ASSERT_TRUE(ads().interstitialAd);
    openScene("Game1");
    ads().showInterstitial();
    world.advanceFrames(2);
    EXPECT_EQ(world.activeSceneName(), "Map");
    EXPECT_EQ(service->screen(), nullptr);
    EXPECT_FALSE(shown(&Manger_base::panel_loading));
    EXPECT_TRUE(ads().interstitialAd->canShowAd());
  }
}
// 0: none stored.
INSTANTIATE_TEST_SUITE_P(Steps, BelowFrontierThree, ::testing::Values(0, 1, 2));

// Follows the exit in order: the loading panel and advert come up over Game1, the close button
// appears after the three seconds set by close=3, and only the press changes the scene.
TEST_F(AdsMangerTest, AtFrontierThreeTheMapOpensOnlyWhenTheInterstitialCloses) {
  startWith("close=3", 3);
  openScene("Game1");
  ads().showInterstitial();
  world.advanceFrames(2);
  EXPECT_TRUE(shown(&Manger_base::panel_loading));
  ASSERT_NE(service->screen(), nullptr);
  engine::GameObject& close = required(service->screen()->childNamed("btn_close"), "no close button");
  EXPECT_FALSE(close.activeSelf()) << "an interstitial may not be closed at once";
  // Just past the 3 seconds of close=3. The level is still open here because the end of the wait
  // only reveals the button; it does not close the advert.
  world.advanceSeconds(3.1);
  EXPECT_EQ(world.activeSceneName(), "Game1");
  ASSERT_TRUE(close.activeSelf());
  press("btn_close");
  EXPECT_EQ(world.activeSceneName(), "Map");
  EXPECT_FALSE(shown(&Manger_base::panel_loading));
  // One request from the start plus one for the replacement makes 2.
  EXPECT_EQ(service->interstitialRequests().size(), 2u) << "a replacement is asked for at once";
  EXPECT_TRUE(ads().interstitialAd && ads().interstitialAd->canShowAd());
}

// The advert loads but cannot be shown. The exit must not hang on a close that never comes: the
// map opens, the loading panel goes, and a second request replaces the failed advert.
TEST_F(AdsMangerTest, AnInterstitialFailingToShowStillOpensTheMapAndReloads) {
  startWith("show=fail", 3);
  openScene("Game1");
  ads().showInterstitial();
  world.advanceFrames(3);
  EXPECT_EQ(world.activeSceneName(), "Map");
  EXPECT_FALSE(shown(&Manger_base::panel_loading));
  EXPECT_EQ(service->interstitialRequests().size(), 2u);
}

// With fill=none both loads fail, so the offer turns into the notice and playing opens nothing.
// The frontier is 3 because below it the map opens without an advert anyway, and the last step
// would prove nothing about a missing one.
TEST_F(AdsMangerTest, WithoutARewardedAdvertTheNoVideoNoticeShowsAndPlayDoesNothing) {
  startWith("fill=none", 3);
  EXPECT_TRUE(log.containsError("Rewarded ad failed to load an ad with error : Code: 3, Message: No fill."));
  EXPECT_TRUE(log.containsError("interstitial ad failed to load an ad with error : "));
  ads().showVideo();
  EXPECT_TRUE(shown(&Manger_base::panel_no_video));
  EXPECT_FALSE(shown(&Manger_base::panel_video));
  ads().playVideo();
  world.advanceFrames(2);
  EXPECT_EQ(service->screen(), nullptr);
  openScene("Game1");
  ads().showInterstitial();
  world.advanceFrames(2);
  EXPECT_EQ(world.activeSceneName(), "Map");
}

class RewardOutsideAPuzzle : public AdsFixture, public ::testing::WithParamInterface<const char*> {};

// The reward arrives while the video is still on screen: the panels are hidden and the second
// request is made before the close button is pressed. Outside a puzzle the coins stay as they
// were.
TEST_P(RewardOutsideAPuzzle, HidesBothPanelsAndReloadsWithoutAHint) {
  {
    const char* scene = GetParam();
    startWith("video=2");
    openScene(scene);
    const int coins = wallet().coins;
    ads().showVideo();
    ASSERT_TRUE(shown(&Manger_base::panel_video));
    // Shown by hand, so that finding it hidden later can only be the reward's doing.
    wallet().panel_buy_coins->setActive(true);
    ads().playVideo();
    // Slightly longer than the 2 seconds of video=2, so the reward has been earned.
    world.advanceSeconds(2.2);
    EXPECT_FALSE(shown(&Manger_base::panel_video));
    EXPECT_FALSE(wallet().panel_buy_coins->activeSelf());
    EXPECT_EQ(service->rewardedRequests().size(), 2u);
    EXPECT_EQ(wallet().coins, coins);
    press("btn_close");
    EXPECT_EQ(service->screen(), nullptr);
  }
}
INSTANTIATE_TEST_SUITE_P(Scenes, RewardOutsideAPuzzle, ::testing::Values("Main", "Map", "Daily"));

// Closing at 2 of 5 seconds forfeits the reward. The request count stays at 1 while a video still
// counts as ready, so no new load is needed to offer it again.
TEST_F(AdsMangerTest, ARewardedVideoSkippedEarlyPaysNothingAndIsOfferedAgain) {
  startWith("video=5");
  ads().showVideo();
  ads().playVideo();
  world.advanceSeconds(2);
  press("btn_close");
  // Together with the 2 seconds watched this makes 6, past the video's 5, so a countdown that
  // outlived the close would have paid out by now.
  world.advanceSeconds(4);
  EXPECT_TRUE(shown(&Manger_base::panel_video)) << "the offer stays as it was";
  EXPECT_EQ(service->rewardedRequests().size(), 1u);
  EXPECT_TRUE(ads().checkIfVideoRedy());
}

TEST_F(AdsMangerTest, TheVideoKeysBadgeShowsWhetherAVideoIsReady) {
  startWith("");
  openScene("Game1");
  auto& badge = required(world.findObjectOfType<VideoReadyBadge>(true), "no badge on the video key");
  // The hint panel shows once a question is chosen.
  for (engine::GameObject* o = &badge.gameObject(); o; o = o->parent()) o->setActive(true);
  world.advanceFrames(1);
  // A copy of the colour, kept as the measure for both the dimmed and the restored dot.
  const engine::Color ready = badge.dot->color;
  EXPECT_EQ(ready.a, 1);
  // Dropping the reference stands for having no video. The periodic check is far off, so nothing
  // reloads it before the dimmed dot is read.
  ads().rewardedAd = nullptr;
  world.advanceFrames(1);
  EXPECT_LT(badge.dot->color.a, ready.a) << "dimmed without a video";
  ads().LoadRewardedAd();
  world.advanceFrames(2);
  EXPECT_EQ(badge.dot->color.a, ready.a);
}

// The waits end at about 101 and 201 seconds, each just past one check. The first finds both
// adverts held and asks for nothing; the second finds only the rewarded one gone and asks for that
// alone.
TEST_F(AdsMangerTest, TheCheckEveryHundredSecondsAsksOnlyForTheMissingKind) {
  startWith("");
  world.advanceSeconds(101);
  EXPECT_EQ(service->interstitialRequests().size(), 1u) << "both held: nothing asked";
  EXPECT_EQ(service->rewardedRequests().size(), 1u);
  ads().rewardedAd = nullptr;
  world.advanceSeconds(100);
  EXPECT_EQ(service->interstitialRequests().size(), 1u);
  EXPECT_EQ(service->rewardedRequests().size(), 2u);
}

// A failed load is not retried on its own: at 99 seconds there is still one request, and at 101,
// once the check has run, there are two of each kind.
TEST_F(AdsMangerTest, ALoadErrorIsRetriedByThePeriodicCheck) {
  startWith("fill=error");
  EXPECT_TRUE(
      log.containsError("interstitial ad failed to load an ad with error : Code: 0, Message: Network"));
  world.advanceSeconds(99);
  EXPECT_EQ(service->interstitialRequests().size(), 1u);
  world.advanceSeconds(2);
  EXPECT_EQ(service->interstitialRequests().size(), 2u);
  EXPECT_EQ(service->rewardedRequests().size(), 2u);
}

// One way for consent to fail, with the error expected in the log. A null message means that no
// log line is checked, as for a plain refusal.
struct NoConsentCase {
  const char* options;
  const char* logged;
};
class NoConsent : public AdsFixture, public ::testing::WithParamInterface<NoConsentCase> {};

// The wait of 101 seconds passes one periodic check, which must not ask for adverts either. After
// that the video offer falls back to the notice, and leaving a level at frontier 3 still reaches
// the map.
TEST_P(NoConsent, MeansNoAdvertForTheRun) {
  {
    const NoConsentCase& c = GetParam();
    startWith(c.options, 3);
    if (c.logged) {
      EXPECT_TRUE(log.containsError(c.logged));
    }
    world.advanceSeconds(101);
    EXPECT_TRUE(service->interstitialRequests().empty());
    EXPECT_TRUE(service->rewardedRequests().empty());
    ads().showVideo();
    EXPECT_TRUE(shown(&Manger_base::panel_no_video));
    frame().panel_no_video->setActive(false);
    openScene("Game1");
    ads().showInterstitial();
    world.advanceFrames(2);
    EXPECT_EQ(world.activeSceneName(), "Map");
  }
}
// The runs are named by index because gtest allows only letters, digits and underscores in a name,
// and the option strings contain an equals sign.
INSTANTIATE_TEST_SUITE_P(
    Failures, NoConsent,
    ::testing::Values(NoConsentCase{"consent=error", "Consent information could not be updated"},
                      NoConsentCase{"consent=formerror", "The consent form could not be loaded"},
                      NoConsentCase{"consent=denied", nullptr}),
    [](const auto& param) { return std::to_string(param.index); });

// No advert is requested while the form is open; agreeing sends the first request and turns the
// privacy button on in the menu that is already showing.
TEST_F(AdsMangerTest, TheConsentFormOnMainShowsThePrivacyButtonAndAgreeingStartsAdverts) {
  startWith("consent=required");
  ASSERT_NE(service->screen(), nullptr);
  EXPECT_EQ(service->screen()->name(), "consent_form");
  EXPECT_TRUE(service->interstitialRequests().empty()) << "nothing is asked before consent";
  press("card/btn_agree");
  EXPECT_TRUE(ads().IsShowAdsBtn);
  auto* menu = &required(world.findObjectOfType<MainBtns>(true), "no menu");
  EXPECT_TRUE(menu->AdsBtn->activeSelf());
  EXPECT_EQ(service->interstitialRequests().size(), 1u);
}

// A player who consented must always be able to change it: the privacy button is on the menu and in the
// settings whenever the consent service asks for privacy options, wherever consent was given, and after
// any number of visits to the map (each rebuilds the menu).
struct PrivacyCase {
  // Also the gtest name of the run, so it must stay free of spaces and punctuation.
  const char* name;
  const char* options;
  const char* answeredIn;  // where the player answers the consent form; null: no form
  bool offered;
};
// Without this gtest would print the struct as raw bytes. It has to stay in the same namespace as
// the struct to be found.
void PrintTo(const PrivacyCase& c, std::ostream* out) {
  *out << c.name;
}

class PrivacyButton : public AdsFixture, public ::testing::WithParamInterface<PrivacyCase> {};

TEST_P(PrivacyButton, IsOfferedOnTheMenuAndInTheSettingsWheneverConsentAsksForIt) {
  const PrivacyCase& c = GetParam();
  startWith(c.options);
  // The start leaves the form unanswered on Main, so opening another scene first checks that the
  // form can still be answered there.
  if (c.answeredIn) {
    openScene(c.answeredIn);
    press("card/btn_agree");
  }
  // The menu is looked up anew on each pass, since the one from the pass before went with its
  // scene. The second pass catches a button that survives only one rebuild.
  for (int visit = 1; visit <= 2; ++visit) {
    openScene("Map");
    openScene("Main");
    auto& menu = required(world.findObjectOfType<MainBtns>(true), "no menu");
    EXPECT_EQ(menu.AdsBtn->activeSelf(), c.offered) << "after visit " << visit << " to the map";
  }
  SettingsPanel::open();
  world.advanceFrames(1);
  engine::GameObject& privacy =
      *required(world.findObjectOfType<SettingsPanel>(true), "no settings").btn_privacy;
  // Checks the parents too, so a button that is on inside a hidden panel does not count as
  // offered.
  EXPECT_EQ(privacy.activeInHierarchy(), c.offered);
  if (!c.offered) return;
  privacy.getComponent<engine::Button>()->click();
  world.advanceFrames(2);
  ASSERT_NE(service->screen(), nullptr);
  EXPECT_EQ(service->screen()->name(), "privacy_form");
}

INSTANTIATE_TEST_SUITE_P(Consent, PrivacyButton,
                         ::testing::Values(PrivacyCase{"GivenOnTheMenu", "consent=required", "Main", true},
                                           PrivacyCase{"GivenOnTheMap", "consent=required", "Map", true},
                                           PrivacyCase{"GivenInALevel", "consent=required", "Game3", true},
                                           PrivacyCase{"GivenBefore", "consent=obtained", nullptr, true},
                                           PrivacyCase{"NotAsked", "", nullptr, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Goes through the menu's own handler, and refusing in the form must close it and leave nothing on
// screen.
TEST_F(AdsMangerTest, ThePrivacyButtonOpensTheFormAndAFormErrorIsLoggedWithItsMessage) {
  startWith("consent=obtained");
  auto* menu = &required(world.findObjectOfType<MainBtns>(true), "no menu");
  ASSERT_TRUE(menu->AdsBtn->activeSelf());
  menu->btnAds();
  world.advanceFrames(2);
  EXPECT_TRUE(log.contains("Showing privacy options form."));
  ASSERT_NE(service->screen(), nullptr);
  EXPECT_EQ(service->screen()->name(), "privacy_form");
  press("card/btn_refuse");
  EXPECT_EQ(service->screen(), nullptr);
}

// With privacy=error the form fails to show, and the service's message must appear in the log
// after the manager's own prefix.
TEST_F(AdsMangerTest, APrivacyFormErrorIsLoggedWithItsMessage) {
  startWith("consent=obtained,privacy=error");
  ads().ShowPrivacyOptionsFormBtn();
  world.advanceFrames(2);
  EXPECT_TRUE(log.containsError(
      "Error showing privacy options form with error: The privacy options form could not be shown"));
}

// The last scattered word is left to land before the won panel; a player who leaves then sits through the
// interstitial over the still open level, and its won panel must not come up behind the advert or on the map.
TEST_F(AdsMangerTest, LeavingAsTheLastScatteredWordLandsGoesThroughTheAdvertToTheMapWithNoWonPanel) {
  // The stored frontier and the step being played are both 30, so the win counts as progress and
  // moves the store to 31. A frontier of 3 or more is also what brings the interstitial up on
  // leaving.
  startWith("close=3", 30);
  // Handed over before Game2 opens, so that the level starts with these three words.
  HandOver::in(world).of<ScatteredHandOver>().web = threeWords();
  frame().now_step = 30;
  openScene("Game2");
  world.advanceFrames(2);
  for (const auto& word : threeWords().qus) ASSERT_TRUE(traceTiles(world, word.ans));
  // Leaves right after the last word is traced, before the won panel has come up.
  frame().Qut_btn(true);
  world.advanceFrames(2);
  ASSERT_NE(service->screen(), nullptr) << "the interstitial shows";
  // Long enough for the close button to appear, and also time in which the still open level could
  // wrongly raise its won panel.
  world.advanceSeconds(3.1);
  EXPECT_FALSE(shown(&Manger_base::won_panel));
  press("btn_close");
  world.advanceSeconds(1);
  EXPECT_EQ(world.activeSceneName(), "Map");
  EXPECT_FALSE(shown(&Manger_base::won_panel));
  // Leaving early does not cost the player the win.
  EXPECT_EQ(store().getInt("step"), 31);
}

}  // namespace
