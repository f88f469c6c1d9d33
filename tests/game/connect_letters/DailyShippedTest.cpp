// Every shipped daily puzzle played to the win through the real controller, each word traced across the
// wheel by pointer input, as a finger would.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "game/Script_main/HandOver.h"
#include "tests/game/connect_letters/ConnectFixture.h"

namespace {

class DailyShippedTest : public RestartableGameFixture {};

TEST_F(DailyShippedTest, EveryShippedPuzzleIsTracedToTheWin) {
  const std::optional<DailyPool> pool = loadDailyPool(*world);
  ASSERT_TRUE(pool) << "the shipped pool is missing or refused (see the log)";
  EXPECT_EQ(pool->intro.size(), static_cast<size_t>(kIntroDates));
  EXPECT_EQ(pool->days.size(), static_cast<size_t>(kDailyCycle));
  // The intro puzzles come first, then the cycle's days, so one loop plays both lists.
  std::vector<web_item3> all = pool->intro;
  all.insert(all.end(), pool->days.begin(), pool->days.end());
  int date = 20000;
  for (const web_item3& puzzle : all) {
    SCOPED_TRACE(puzzle.id);
    // The hand-over is filled before the scene loads, so that the controller found below opens on
    // this puzzle.
    ConnectHandOver& given = HandOver::in(*world).of<ConnectHandOver>();
    given.web = puzzle;
    given.daily = true;
    // Raised before use: the first puzzle gets 20001, the next 20002, so no two puzzles share a
    // date.
    given.date = ++date;
    world->loadScene("Game3");
    world->advanceFrames(3);
    Manger3* m = world->findObjectOfType<Manger3>();
    ASSERT_NE(m, nullptr);
    for (const Word3& w : puzzle.words) {
      // A failed ASSERT ends the whole test, so the puzzles after this one are not played.
      ASSERT_TRUE(traceWord(*world, w.word)) << "the wheel cannot spell " << w.word;
      // Passes too when the preview or its animation is absent.
      EXPECT_FALSE(m->preview && m->preview_anim && m->preview_anim->isPlaying("refused")) << w.word;
    }
    // Waits just past the win's delay, since the panel is checked next.
    world->advanceSeconds(Manger3::wonDelay + 0.05);
    ASSERT_TRUE(m->board().allFound());
    EXPECT_TRUE(m->panel_daily_won->activeSelf());
  }
}

}  // namespace
