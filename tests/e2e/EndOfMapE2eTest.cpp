// The end of the map played black-box through the game binary: a player on frontier 298 opens it from the
// map and solves it, sees the won panel, goes on to the map where step 299 is open, solves the last step and
// lands on the end scene "finsh" (no won panel), with frontier 300 and the reward in the store. The end
// scene's way back leads to the map, where the last step is played again: "finsh" again, the store
// unchanged. Whatever levels sit at the two steps, they are played from their records in steps.json.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/StepPlay.h"

namespace {

constexpr int kLast = 299;

bool wonPanelShown(const e2e::Json& dump) {
  const auto* panel = e2e::findInDump(dump, "won_panel");
  return panel && (*panel)["active"].get<bool>();
}

TEST(EndOfMapE2e, FromFrontier298ToTheEndSceneAndBackToReplayTheLastStep) {
  for (const std::string screen : {"360x640", "768x1024"}) {
    SCOPED_TRACE(screen);
    e2e::Journey journey(kLast - 1, screen);
    journey.toMap();
    ASSERT_TRUE(journey.openStep(kLast - 1)) << journey.error;
    ASSERT_TRUE(journey.solveStep(kLast - 1)) << journey.error;
    journey.script += "wait 0.5\ndump won.json\ntap Manger_base/won_panel/card/btn_next\nwait 1\n";
    ASSERT_TRUE(journey.openStep(kLast)) << journey.error;
    EXPECT_TRUE(wonPanelShown(journey.run.dump("won.json")));
    const e2e::Json mapBefore = journey.run.dump("probe_map.json");
    EXPECT_EQ(mapBefore["scene"], "Map");
    EXPECT_TRUE(e2e::stepOpen(mapBefore, kLast));
    EXPECT_EQ(journey.store("step"), kLast);
    const int coinsBefore = journey.store("coins").get<int>();
    EXPECT_GE(coinsBefore, 110);
    EXPECT_LE(coinsBefore, 129);

    ASSERT_TRUE(journey.solveStep(kLast)) << journey.error;
    journey.script += "wait 0.5\ndump end.json\nscreenshot end.png\ntap Canvas/card/btn_map\nwait 1\n";
    ASSERT_TRUE(journey.openStep(kLast)) << journey.error;
    const e2e::Json end = journey.run.dump("end.json");
    EXPECT_EQ(end["scene"], "finsh");
    EXPECT_FALSE(wonPanelShown(end));
    const auto* back = e2e::findInDump(end, "btn_map");
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->dump().find("العودة إلى الخريطة"), std::string::npos) << "the way back is captioned";
    const e2e::Json mapAfter = journey.run.dump("probe_map.json");
    EXPECT_EQ(mapAfter["scene"], "Map");
    EXPECT_TRUE(e2e::stepOpen(mapAfter, kLast)) << "every step stays open to replay";
    EXPECT_EQ(journey.store("step"), kLast + 1);
    const int coinsAfter = journey.store("coins").get<int>();
    EXPECT_GE(coinsAfter - coinsBefore, 10);
    EXPECT_LE(coinsAfter - coinsBefore, 29);
    EXPECT_EQ(journey.store("review"), 1);
    EXPECT_EQ(journey.store("follow"), 1);
    EXPECT_TRUE(e2e::keepShot(journey.run, "end.png", "e2e_end_" + screen + ".png"));

    // The replay of the last step ends on the end scene again and changes nothing in the store.
    ASSERT_TRUE(journey.solveStep(kLast)) << journey.error;
    journey.script += "wait 0.5\ndump replayed.json\n";
    ASSERT_TRUE(journey.replay("")) << journey.error;
    const e2e::Json replayed = journey.run.dump("replayed.json");
    EXPECT_EQ(replayed["scene"], "finsh");
    EXPECT_FALSE(wonPanelShown(replayed));
    EXPECT_EQ(journey.store("step"), kLast + 1);
    EXPECT_EQ(journey.store("coins"), coinsAfter);
  }
}

}  // namespace
