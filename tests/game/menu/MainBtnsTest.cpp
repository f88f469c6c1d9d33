// The main menu: which groups show by the frontier and the scene, and what each button does (the
// scene it opens, the link it opens on each platform, the click it plays).
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/BuildSettings.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/MainBtns.h"
#include "game/Script_main/Manger_base.h"
#include "game/scenes/MainScene.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::RuntimePlatform;

// Each test opens a scene, presses buttons through tap and reads the result back as a change in
// the mixer's voice count, the recorded openedLinks or the active scene. The helpers look the menu
// up afresh on each call, so they stay valid after a scene is opened again.
class MainBtnsTest : public GameFixture {
 protected:
  MainBtns& menu() {
    auto* m = world.findObjectOfType<MainBtns>();
    return required(m, "no MainBtns in the scene");
  }
  int voices() { return world.service<engine::Mixer>().voiceCount(); }
  // Presses a button object where it is drawn, as a finger would.
  void tap(const std::string& name) {
    auto* object = menuObject(name);
    // The assertion leaves only tap, so a missing button is recorded as a failure while the
    // calling test carries on.
    ASSERT_NE(object, nullptr) << name;
    const engine::Vec2 c = object->worldRect().center();
    auto& input = engine::PointerInput::of(world);
    // World rectangles count from the screen's middle with y upwards, the pointer from the top
    // left with y downwards. At 414 x 896, a centre of (0, -100) is pressed at (207, 548).
    input.press({c.x + world.platform().screenWidth / 2.0f, world.platform().screenHeight / 2.0f - c.y});
    input.release();
    world.advanceFrames(1);
  }
  // Depth-first search from the menu's own object, parents before children; the first match wins
  // and null means none. It ignores whether an object is active, so hidden buttons are found too.
  engine::GameObject* menuObject(const std::string& name) {
    // A std::function, because the lambda has to call itself by name.
    std::function<engine::GameObject*(engine::GameObject&)> find =
        [&](engine::GameObject& o) -> engine::GameObject* {
      if (o.name() == name) return &o;
      for (size_t i = 0; i < o.childCount(); ++i)
        if (auto* f = find(o.child(i))) return f;
      return nullptr;
    };
    return find(menu().gameObject());
  }
};

TEST_F(MainBtnsTest, TheOtherGamesCardLeavesThePlayButtonFreeAndPutsItselfAway) {
  store().setInt("step", 8);
  openScene("Main");
  ASSERT_TRUE(menu().panel_my_game->activeSelf());
  // With y upwards, card.y is the card's lower edge. For a play button 100 high, that edge must
  // lie more than 105 above the button's own lower edge.
  const engine::Rect card = menuObject("panel_my_game")->worldRect();
  const engine::Rect play = menuObject("btn_play")->worldRect();
  // Clear of the play button even at the top of its pulse.
  EXPECT_GT(card.y, play.y + play.h * 1.05f) << "the card stands above the play button";
  tap("btn_close");
  EXPECT_FALSE(menu().panel_my_game->activeSelf());
  // Closing lasts only for the current visit: opening the scene again shows the card.
  openScene("Main");
  ASSERT_TRUE(menu().panel_my_game->activeSelf()) << "back with the menu";
  tap("btn_play");
  EXPECT_EQ(world.activeSceneName(), "Map") << "the play button answers with the card up";
}

// The menu names the step the player is at, and past the last one says the game is finished; the map shows
// the same progress against the number of steps.
TEST_F(MainBtnsTest, TheMenuAndTheMapShowTheProgressUntilTheGameIsFinished) {
  struct Case {
    int frontier;
    const char* menu;
    const char* map;
  };
  for (const Case& c : {Case{1, "المرحلة 1", "1 / 299"}, Case{37, "المرحلة 37", "37 / 299"},
                        Case{299, "المرحلة 299", "299 / 299"}, Case{300, "أنهيت كل المراحل", "299 / 299"}}) {
    SCOPED_TRACE(c.frontier);
    store().setInt("step", c.frontier);
    openScene("Main");
    engine::GameObject* progress = menuObject("progress");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->childNamed("text")->getComponent<engine::ArabicText>()->text(), c.menu);
    openScene("Map");
    engine::GameObject* mapProgress = nullptr;
    for (engine::GameObject* root : world.roots())
      if (!mapProgress && root->name() == "Canvas") mapProgress = root->childNamed("progress");
    ASSERT_NE(mapProgress, nullptr);
    EXPECT_EQ(mapProgress->getComponent<engine::Text>()->text, c.map);
  }
}

TEST_F(MainBtnsTest, GroupsShownByTheFrontier) {
  struct Case {
    int step;  // 0: nothing stored
    bool social, otherGames;
  };
  // The pairs 2 and 3, then 5 and 6, sit on either side of the frontiers where each group first
  // appears.
  for (const Case c : {Case{0, false, false}, Case{2, false, false}, Case{3, true, false},
                       Case{5, true, false}, Case{6, true, true}, Case{120, true, true}}) {
    SCOPED_TRACE("frontier " + std::to_string(c.step));
    // Clears the previous case's frontier, so that 0 means an empty store.
    store().deleteAll();
    if (c.step) store().setInt("step", c.step);
    openScene("Main");
    EXPECT_EQ(menu().BtnsFaceInsta->activeSelf(), c.social);
    EXPECT_EQ(menu().panel_my_game->activeSelf(), c.otherGames);
    // Only the advertising manager shows the privacy button.
    EXPECT_FALSE(menu().AdsBtn->activeSelf());
  }
}

// What the menu keeps hidden has its pictures read when it shows, not while the first frame is built;
// what shows from the start has them at once.
TEST_F(MainBtnsTest, HiddenButtonsReadTheirPicturesWhenTheyShow) {
  auto iconOf = [](engine::GameObject* object) -> std::string {
    engine::GameObject* icon = object ? object->childNamed("icon") : nullptr;
    auto* image = icon ? icon->getComponent<engine::Image>() : nullptr;
    if (!image) return "no icon";
    return image->sprite ? image->sprite->name : "";
  };
  auto walletOffer = [] { return Manger_base::instance->panel_price_follow.get(); };
  store().setInt("step", 1);
  openScene("Main");
  EXPECT_EQ(iconOf(menuObject("follow_offer")), "emoji/1f4f7") << "shown at once";
  for (const char* hidden : {"btn_group", "btn_profile", "AdsBtn", "btn_game1", "btn_game2"})
    EXPECT_EQ(iconOf(menuObject(hidden)), "") << hidden;
  EXPECT_EQ(iconOf(walletOffer()), "") << "the shop's follow offer, in its closed panel";

  store().setInt("step", 6);
  openScene("Main");
  EXPECT_EQ(iconOf(menuObject("btn_group")), "emoji/1f465");
  EXPECT_EQ(iconOf(menuObject("btn_game1")), "emoji/1f4dd");
  EXPECT_EQ(iconOf(menuObject("AdsBtn")), "") << "still hidden";
  CoinsManger::instance->show_panel_coins();
  EXPECT_EQ(iconOf(walletOffer()), "emoji/1f4f7");
}

// The pictures the window reads while it starts are those the menu shows on a first launch: none it
// would decode itself, none read for nothing.
TEST_F(MainBtnsTest, ThePicturesReadAheadAreThoseTheMenuShowsAtFirst) {
  openScene("Main");
  std::set<std::string> shown;
  std::function<void(engine::GameObject&)> collect = [&](engine::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* image = o.getComponent<engine::Image>(); image && image->sprite)
      if (image->sprite->name.starts_with("emoji/")) shown.insert(image->sprite->name);
    for (size_t i = 0; i < o.childCount(); ++i) collect(o.child(i));
  };
  for (engine::GameObject* root : world.roots()) collect(*root);
  const std::vector<std::string> ahead = mainMenuPictures();
  EXPECT_EQ(shown, std::set<std::string>(ahead.begin(), ahead.end()));
}

TEST_F(MainBtnsTest, OutsideMainNeitherGroupShows) {
  // Far enough for both groups in Main, so only the scene can keep them hidden here.
  store().setInt("step", 50);
  startGame();
  world.registerScene("Elsewhere", [](engine::World& w) {
    auto& object = w.createObject("menu");
    auto& m = object.addComponent<MainBtns>();
    auto& social = w.createObject("social", &object);
    auto& games = w.createObject("games", &object);
    // Both start hidden, so the checks below fail if the menu switches either on.
    social.setActive(false);
    games.setActive(false);
    m.BtnsFaceInsta = engine::Ref<engine::GameObject>(&social);
    m.panel_my_game = engine::Ref<engine::GameObject>(&games);
  });
  openScene("Elsewhere");
  EXPECT_FALSE(menu().BtnsFaceInsta->activeSelf());
  EXPECT_FALSE(menu().panel_my_game->activeSelf());
}

TEST_F(MainBtnsTest, PlayButtonOpensTheMapWithAClick) {
  startGame();
  // The music loop starts the frame after the menu's first: its voice is not the tap's.
  world.advanceFrames(1);
  const int before = voices();
  tap("btn_play");
  EXPECT_EQ(voices(), before + 1);
  world.advanceFrames(1);
  EXPECT_EQ(world.activeSceneName(), "Map");
}

TEST_F(MainBtnsTest, ButtonsOpenTheirLinksOnEachPlatform) {
  store().setInt("step", 10);
  startGame();
  // The music loop starts the frame after the menu's first: its voice is not the tap's.
  world.advanceFrames(1);
  const BuildSettings& links = BuildSettings::of(world);
  const std::string ios = frame().ios_id, android = frame().android_packege;
  ASSERT_FALSE(ios.empty());
  ASSERT_FALSE(android.empty());
  struct Case {
    const char* button;
    std::string iosLink, androidLink;
    bool click;
  };
  const Case cases[] = {
      {"btn_group", links.social_page.web, links.social_page.app, true},
      {"btn_profile", links.social_profile.web, links.social_profile.app, true},
      {"btn_game1", links.other_game1.web, links.other_game1.app, true},
      {"btn_game2", links.other_game2.web, links.other_game2.app, true},
      {"btn_store", "https://apps.apple.com/app/" + ios, "market://details?id=" + android, false},
  };
  for (auto platform : {RuntimePlatform::IPhonePlayer, RuntimePlatform::Android}) {
    world.platform().platform = platform;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.button) + (platform == RuntimePlatform::Android ? " android" : " ios"));
      const std::string& expected = platform == RuntimePlatform::Android ? c.androidLink : c.iosLink;
      ASSERT_FALSE(expected.empty());
      openedLinks.clear();
      // The other games sit on their card, which is shown for them only.
      menu().panel_my_game->setActive(std::string(c.button).rfind("btn_game", 0) == 0);
      const int before = voices();
      tap(c.button);
      EXPECT_EQ(openedLinks, std::vector<std::string>{expected});
      EXPECT_EQ(voices(), before + (c.click ? 1 : 0));
    }
  }
  EXPECT_EQ(world.activeSceneName(), "Main");
}

TEST_F(MainBtnsTest, UnknownGameAndPrivacyButtonOpenNothing) {
  startGame();
  const int before = voices();
  // One index past the two games and one below zero: each press sounds but opens no link.
  menu().try_my_game(2);
  menu().try_my_game(-1);
  EXPECT_EQ(voices(), before + 2) << "the click still plays";
  menu().btnAds();
  EXPECT_TRUE(openedLinks.empty());
  EXPECT_EQ(world.pendingSceneName(), "");
}

}  // namespace
