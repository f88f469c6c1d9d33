// The gift-code panel as a player meets it: opened from the buy-coins panel, a code typed into its field,
// the waiting cover, the refusal notice, the payment, and the two social buttons.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/CoinsCode.h"
#include "game/Script_main/BuildSettings.h"
#include "tests/game/GameScreensFixture.h"
#include "tests/game/coins_code/GiftService.h"

namespace {

// Plays the gift-code panel inside the started game, using the CoinsCode found on the wallet's
// object, and compares screens with reference pictures. SetUp starts the game first, because the
// component exists only then, and attaches the test service with one payable code. Each test calls
// open before it touches the panel.
class GiftCodePanelTest : public GameScreensFixture {
 protected:
  void SetUp() override {
    startGame();
    code = wallet().gameObject().getComponent<CoinsCode>();
    ASSERT_TRUE(code) << "the wallet carries the gift codes";
    gift.attach(world, *code);
    gift.service.book.add({"HADIA", 50, std::nullopt, 1, 0, false});
  }
  // Reaches the panel by clicking the shop's own button, so that button's binding is tested as
  // well; a frame runs after each step.
  void open() {
    wallet().show_panel_coins();
    world.advanceFrames(1);
    required(wallet().BtnPanelCode.get(), "BtnPanelCode").getComponent<engine::Button>()->click();
    world.advanceFrames(1);
  }
  // Looks only at the direct children of the panel's first child. An unknown name throws with that
  // name in the message, instead of handing back a null button.
  engine::Button& socialButton(const char* name) {
    engine::GameObject& card = code->coins_code_panel->child(0);
    for (size_t i = 0; i < card.childCount(); ++i)
      if (card.child(i).name() == name) return *card.child(i).getComponent<engine::Button>();
    throw std::runtime_error(std::string("no ") + name);
  }

  GiftService gift;
  CoinsCode* code = nullptr;
};

TEST_F(GiftCodePanelTest, OpenedFromTheBuyCoinsPanelItWaitsRefusesAndPays) {
  open();
  ASSERT_TRUE(code->coins_code_panel->activeInHierarchy());
  EXPECT_TRUE(code->inputField->focused()) << "ready for typing";
  EXPECT_FALSE(code->err->activeSelf());
  shoot("gift_code_empty");
  screens.expectMatchesReference("gift_code_empty");

  // Five characters in one insert also start a check. The book holds only HADIA, so this one is
  // refused.
  code->inputField->insert("WRONG");
  shoot("gift_code_waiting");
  // Has to be checked before settle, which runs until the reply is in and the cover is gone.
  EXPECT_TRUE(code->panel_loading->activeInHierarchy());
  GiftService::settle(world, *code);
  EXPECT_TRUE(code->err->activeInHierarchy());
  EXPECT_FALSE(code->panel_loading->activeInHierarchy());
  shoot("gift_code_refused");
  screens.expectMatchesReference("gift_code_refused");

  // The refusal left the panel open and the field empty, so the second code can follow directly.
  code->inputField->insert("HADIA");
  GiftService::settle(world, *code);
  world.advanceSeconds(1);  // the balance counts up to its new value
  EXPECT_FALSE(code->coins_code_panel->activeInHierarchy());
  EXPECT_FALSE(wallet().panel_buy_coins->activeInHierarchy()) << "a gain closes the shop";
  EXPECT_EQ(wallet().coins, 150);
  EXPECT_EQ(wallet().text->text, "150");
  shoot("gift_code_paid");
}

TEST_F(GiftCodePanelTest, TheSocialButtonsOpenTheSettingsLinksForThePlatform) {
  const BuildSettings& settings = BuildSettings::of(world);
  for (bool ios : {false, true}) {
    // The platform changes while the same world runs, so the link has to be chosen at the click
    // and not once at the start.
    world.platform().platform = engine::platformFromName(ios ? "ios" : "android");
    // Emptied each round, so the comparison sees exactly this platform's two links, in click
    // order.
    openedLinks.clear();
    open();
    socialButton("btn_instagram").click();
    socialButton("btn_facebook").click();
    EXPECT_EQ(openedLinks, (std::vector<std::string>{settings.social_profile.forPlatform(ios),
                                                     settings.social_page.forPlatform(ios)}));
  }
}

}  // namespace
