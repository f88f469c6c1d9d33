// The store's screens as a player sees them, rendered headless into the build folder (screenshots/): the
// buy-coins panel before the store answers and on iOS with its restore button, and the purchase sheet,
// which is also compared with its committed picture.
#include <gtest/gtest.h>

#include "tests/game/GameScreensFixture.h"
#include "tests/game/store/StoreFixture.h"

namespace {

class StoreScreensTest : public StoreFixture {
 protected:
  Screenshots::Pixel shoot(const std::string& name, engine::Vec2 at) {
    world.advanceSeconds(0.5);
    screens.shoot(world, name);
    return screens.pixelAt(at);
  }
  // Beside the pack's caption, on the key's face.
  engine::Vec2 onPack(const std::string& name) {
    const engine::Rect key = pack(name).worldRect();
    return {key.x + key.w / 2 + 8, key.center().y + 20};
  }
  static bool blue(const Screenshots::Pixel& p) { return p[2] > p[0] + 80; }

  Screenshots screens;
};

TEST_F(StoreScreensTest, PacksWaitInAQuietLookUntilTheStoreAnswers) {
  useStore("latency=5");
  startGame();
  openPanel();
  EXPECT_FALSE(blue(shoot("store_panel_waiting", onPack("coin_100")))) << "a neutral key while waiting";
  world.advanceSeconds(5);
  EXPECT_TRUE(blue(shoot("store_panel_priced", onPack("coin_100"))));
}

TEST_F(StoreScreensTest, OnIosThePanelHasARestoreButton) {
  world.platform().platform = engine::RuntimePlatform::IPhonePlayer;
  startGameAndStore();
  openPanel();
  const engine::Rect restore = find("CoinsManger/panel_buy_coins/card/btn_restore").worldRect();
  const auto p = shoot("store_panel_ios", {restore.x + 6, restore.center().y});
  EXPECT_LT(p[0] + p[1] + p[2], 3 * 245) << "the quiet key is drawn, not the white card";
}

TEST_F(StoreScreensTest, ThePurchaseSheetRisesOverThePanel) {
  startGameAndStore();
  openPanel();
  tap(pack("coin_1000"));
  shoot("purchase_sheet", {});
  const engine::Rect buy = find("purchase_sheet/card/btn_buy").worldRect();
  EXPECT_TRUE(blue(screens.pixelAt({buy.x + 10, buy.center().y}))) << "the sheet has risen into view";
  screens.expectMatchesReference("purchase_sheet");
}

}  // namespace
