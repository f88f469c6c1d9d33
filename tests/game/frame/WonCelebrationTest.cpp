// The look of a won level on top of the frame's states: the won panel is shown at once, but the player
// first sees the solved board under a burst of light while the reward counts up on the balance, and the
// card (with the reward on it) only once the count-up has ended. A replay pays nothing and says nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/WonCelebration.h"
#include "tests/game/GameFixture.h"

namespace {

class WonCelebrationTest : public StartedGameFixture {
 protected:
  WonCelebration& celebration() { return *frame().won_panel->getComponent<WonCelebration>(); }
  float cardAlpha() {
    auto* group = celebration().card->gameObject().getComponent<engine::CanvasGroup>();
    return group ? group->alpha : 1;
  }
  float dimAlpha() { return celebration().dim->color.a; }
};

TEST_F(WonCelebrationTest, TheCardComesAfterTheRewardHasCountedUp) {
  const float dimAsBuilt = frame().won_panel->getComponent<engine::Image>()->color.a;
  const int before = wallet().coins;
  frame().now_step = 1;
  frame().won();
  EXPECT_TRUE(frame().won_panel->activeSelf()) << "the frame's state is as before";
  world.advanceFrames(1);
  EXPECT_TRUE(celebration().burst->gameObject().activeInHierarchy());
  EXPECT_EQ(cardAlpha(), 0);
  EXPECT_EQ(dimAlpha(), 0) << "the board stays in full view under the light";

  // Counting up: still no card.
  double counted = 0;
  while (wallet().countingUp() && counted < 3) {
    EXPECT_EQ(cardAlpha(), 0);
    world.advanceSeconds(0.05);
    counted += 0.05;
  }
  EXPECT_GT(counted, 0.3) << "the balance counts up for a moment";
  EXPECT_EQ(wallet().text->text, std::to_string(wallet().coins));
  world.advanceSeconds(0.5);
  EXPECT_EQ(cardAlpha(), 1);
  EXPECT_FLOAT_EQ(dimAlpha(), dimAsBuilt);
  EXPECT_FALSE(celebration().celebrating());
  ASSERT_TRUE(celebration().reward->activeSelf());
  EXPECT_EQ(celebration().txt_reward->text, std::string("+").append(std::to_string(wallet().coins - before)));

  // Closed mid-way and shown again by hand: it looks as built.
  frame().won_panel->setActive(false);
  frame().won_panel->setActive(true);
  world.advanceFrames(1);
  EXPECT_EQ(cardAlpha(), 1);
  EXPECT_FLOAT_EQ(dimAlpha(), dimAsBuilt);
}

TEST_F(WonCelebrationTest, AReplayCelebratesWithoutAReward) {
  store().setInt("step", 5);
  frame().now_step = 3;
  frame().won();
  world.advanceSeconds(0.2);
  EXPECT_EQ(cardAlpha(), 0) << "the light first";
  world.advanceSeconds(0.6);
  EXPECT_EQ(cardAlpha(), 1);
  EXPECT_FALSE(celebration().reward->activeSelf());
}

}  // namespace
