// The follow reward offered where players look: on the main menu and under the shop's card. Pressing
// either offer pays 50 coins once, five seconds later, and hides both; once paid, no offer comes back.
// The offers are rendered into the build folder (screenshots/) for a person to look at.
#include <gtest/gtest.h>

#include "engine/app/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Text.h"
#include "tests/game/GameFixture.h"
#include "tests/game/Screenshots.h"

namespace {

class FollowOfferTest : public GameFixture {
 protected:
  void SetUp() override {
    world.platform().screenWidth = 414;
    world.platform().screenHeight = 896;
  }

  engine::GameObject* find(const std::string& path) {
    std::string error;
    engine::GameObject* o = engine::findObjectByPath(world, path, error);
    EXPECT_NE(o, nullptr) << error;
    return o;
  }
  engine::GameObject& menuOffer() { return *find("Canvas/MainBtns/follow_offer"); }
  engine::GameObject& shopOffer() { return *frame().panel_price_follow; }
  static bool shown(engine::GameObject& offer) { return offer.activeInHierarchy(); }

  void openShop() {
    wallet().show_panel_coins();
    world.advanceFrames(2);
  }
  // Presses the offer's button where it is drawn, as a finger would.
  void pressFollow(engine::GameObject& offer) {
    const engine::Vec2 c = offer.childNamed("btn_follow")->worldRect().center();
    auto& input = engine::PointerInput::of(world);
    input.press({c.x + 207, 448 - c.y});
    input.release();
    world.advanceFrames(1);
  }
  // The offer's button is drawn in the accent colour (sampled beside its caption).
  void expectDrawn(engine::GameObject& offer, const std::string& shot) {
    world.advanceSeconds(0.5);
    screens.shoot(world, shot);
    const engine::Rect button = offer.childNamed("btn_follow")->worldRect();
    const auto p = screens.pixelAt({button.x + 10, button.center().y});
    EXPECT_GT(p[0], p[2] + 80) << shot << ": the orange button is drawn";
  }

  Screenshots screens;
};

TEST_F(FollowOfferTest, AnUnpaidRewardIsOfferedOnTheMenuAndInTheShop) {
  startGame();
  ASSERT_TRUE(shown(menuOffer()));
  expectDrawn(menuOffer(), "follow_offer_menu");
  ASSERT_FALSE(shown(shopOffer()));
  openShop();
  EXPECT_TRUE(shown(shopOffer()));
  expectDrawn(shopOffer(), "follow_offer_shop");

  // Easy to press and to read.
  for (engine::GameObject* offer : {&menuOffer(), &shopOffer()}) {
    engine::GameObject& button = *offer->childNamed("btn_follow");
    EXPECT_GE(button.worldRect().w, 44.0f);
    EXPECT_GE(button.worldRect().h, 44.0f);
    EXPECT_GE(button.childNamed("label")->getComponent<engine::Text>()->fontSize, 22);
    const engine::Text& caption = *offer->childNamed("text")->getComponent<engine::Text>();
    EXPECT_GE(caption.bestFit ? caption.minFontSize : caption.fontSize, 18);
  }
}

class FollowOfferPressTest : public FollowOfferTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FollowOfferPressTest, PressingAnOfferPaysFiftyOnceAfterFiveSecondsAndHidesItEverywhere) {
  const bool inShop = GetParam();
  startGame();
  if (inShop) openShop();
  const int coins = wallet().coins;
  pressFollow(inShop ? shopOffer() : menuOffer());
  ASSERT_EQ(openedLinks.size(), 1u) << "the profile opens";
  world.advanceSeconds(4.8);
  EXPECT_EQ(wallet().coins, coins);
  EXPECT_TRUE(shown(inShop ? shopOffer() : menuOffer())) << "still offered until it pays";

  world.advanceSeconds(0.4);
  EXPECT_EQ(wallet().coins, coins + 50);
  EXPECT_EQ(store().getInt("follow"), 1);
  EXPECT_FALSE(shown(menuOffer()));
  EXPECT_FALSE(shown(shopOffer()));
  world.advanceSeconds(20);
  EXPECT_EQ(wallet().coins, coins + 50);
  screens.shoot(world, inShop ? "follow_paid_shop" : "follow_paid_menu");

  // Neither comes back: not in the shop opened again (paying closed it), not on a menu built again.
  openShop();
  EXPECT_FALSE(shown(shopOffer()));
  openScene("Main");
  EXPECT_FALSE(shown(menuOffer()));
}

INSTANTIATE_TEST_SUITE_P(FromTheMenuOrTheShop, FollowOfferPressTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Shop" : "Menu"; });

TEST_F(FollowOfferTest, PaidBeforeTheGameStartsNoOfferShows) {
  store().setInt("follow", 1);
  startGame();
  EXPECT_FALSE(shown(menuOffer()));
  openShop();
  EXPECT_FALSE(shown(shopOffer()));
  EXPECT_FALSE(frame().panel_price_follow->activeSelf());
}

}  // namespace
