// The buy-coins card with each of its optional rows shown or hidden (the video offer only in a level with
// a video hint, the gift code only when coins run low): the rows shown follow the packs and each other at
// an even spacing, with no gap where a hidden one would stand, and the card ends under the last of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/game/GameFixture.h"
#include "tests/game/Screenshots.h"

namespace {

class BuyCardLayoutTest : public StartedGameFixture {};

TEST_F(BuyCardLayoutTest, TheShownRowsCloseUpAndTheCardEndsUnderThem) {
  engine::GameObject& panel = *wallet().panel_buy_coins;
  engine::GameObject& card = panel.child(0);
  const engine::GameObject& lowestPack = *card.childNamed("packs")->childNamed("coin_1000");
  struct Case {
    const char* name;
    bool video, code;
  };
  Screenshots screens;
  for (const Case& c : {Case{"all", true, true}, Case{"no_video", false, true}, Case{"no_code", true, false},
                        Case{"neither", false, false}}) {
    SCOPED_TRACE(c.name);
    wallet().show_panel_coins();
    wallet().video_offer->setActive(c.video);
    wallet().BtnPanelCode->setActive(c.code);
    world.advanceFrames(1);
    screens.shoot(world, std::string("buy_card_") + c.name);

    // From the lowest pack down: the rows shown, each under the one before at the same spacing.
    std::vector<engine::Rect> column{lowestPack.worldRect()};
    for (const char* row : {"btn_restore", "video_offer", "BtnPanelCode", "btn_close"})
      if (const engine::GameObject* o = card.childNamed(row); o && o->activeSelf())
        column.push_back(o->worldRect());
    ASSERT_GE(column.size(), 2u);
    for (size_t i = 1; i < column.size(); ++i) {
      const float gap = column[i - 1].y - (column[i].y + column[i].h);
      EXPECT_GE(gap, 8) << "row " << i << " overlaps the one above";
      EXPECT_LE(gap, 16) << "a gap above row " << i;
    }
    const engine::Rect box = card.worldRect();
    EXPECT_LE(column.back().y - box.y, 40) << "the card ends under its last row";
    EXPECT_GE(column.back().y - box.y, 16);
    EXPECT_NEAR(box.center().y, 20, 0.5f) << "the card stays where modals stand";
    panel.setActive(false);
  }
}

}  // namespace
