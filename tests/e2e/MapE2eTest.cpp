// The map played black-box through the game binary: from the main menu's play button to the map, a tap
// on the first step, its stage animation, and the launcher's answer three seconds later.
#include <gtest/gtest.h>

#include "tests/e2e/HeadlessRun.h"

namespace {

// False both for an object that is inactive, itself or through a parent, and for one absent from
// the dump. A false result therefore doesn't prove that the object exists.
bool activeIn(const engine::Json& dump, const std::string& name) {
  const auto* o = e2e::findInDump(dump, name);
  return o && (*o)["activeInHierarchy"].get<bool>();
}

TEST(MapE2e, PlayOpensTheMapAndTheFirstStepPlaysItsStage) {
  e2e::HeadlessRun run;
  // The waits after the tap add up to the moments dumped: 0.5 s for the caption, 1.5 s for the
  // flag and 3.1 s for the end, just past the three seconds the launcher takes. Changing one wait
  // shifts every later dump.
  ASSERT_EQ(run.play("tap btn_play\n"
                     "wait 0.5\n"
                     "dump map.json\n"
                     "tap parent_btns/0\n"
                     "wait 0.5\n"
                     "dump caption.json\n"
                     "wait 1\n"
                     "dump flag.json\n"
                     "wait 1.6\n"
                     "dump after.json\n"
                     "screenshot after.png\n",
                     "--screen 414x896"),
            0)
      << run.errors();

  const auto map = run.dump("map.json");
  ASSERT_EQ(map["scene"], "Map");
  EXPECT_TRUE(activeIn(map, "parent_btns"));
  EXPECT_FALSE(activeIn(map, "name_country"));
  const auto* title = e2e::findInDump(map, "text_step_type");
  // Needed before the text check, which follows this pointer.
  ASSERT_TRUE(title) << "the frame's title, kept from Main";
  EXPECT_EQ((*title)["arabic"]["logical"], "") << "emptied when the map starts";

  const auto caption = run.dump("caption.json");
  EXPECT_FALSE(activeIn(caption, "parent_btns"));
  // Stops the test if the caption is missing, since the next line dereferences the search result
  // unchecked.
  ASSERT_TRUE(activeIn(caption, "name_country"));
  EXPECT_EQ((*e2e::findInDump(caption, "name_country"))["arabic"]["logical"], "المرحلة 1");

  const auto flag = run.dump("flag.json");
  EXPECT_FALSE(activeIn(flag, "name_country")) << "the country animation took the caption's place";
  EXPECT_EQ(flag["scene"], "Map");

  // Three seconds after the tap the launcher has opened the shipped step 1, with its title.
  const auto after = run.dump("after.json");
  // A refused or late launch stops here, with the run's errors shown, before the title of the
  // level is looked up.
  ASSERT_EQ(after["scene"], "Game1") << run.errors();
  EXPECT_EQ((*e2e::findInDump(after, "text_step_type"))["arabic"]["logical"], "1 - الكلمات المتقاطعة");
  EXPECT_FALSE(activeIn(after, "panel_refused"));
  EXPECT_GT(run.read("after.png").size(), 1000u);
}

TEST(MapE2e, ALockedStepShowsTheNoticeAndHomeGoesBackToTheMenu) {
  e2e::HeadlessRun run;
  // The run starts with an empty data folder, so no progress is stored and the fourth button is
  // still locked. The 3.5 s wait after closing the notice outlasts the three seconds an open step
  // needs to launch, so a launch started by mistake would show in closed.json.
  ASSERT_EQ(run.play("tap btn_play\n"
                     "wait 0.5\n"
                     "tap parent_btns/3\n"
                     "wait 0.2\n"
                     "dump locked.json\n"
                     "tap panel_lock_step/card/btn_ok\n"
                     "wait 3.5\n"
                     "dump closed.json\n"
                     "tap btn_home\n"
                     "wait 0.2\n"
                     "dump home.json\n",
                     "--screen 414x896"),
            0)
      << run.errors();
  const auto locked = run.dump("locked.json");
  EXPECT_TRUE(activeIn(locked, "panel_lock_step"));
  // The buttons stay active behind the notice, whereas an open step's stage hides them within the
  // first half second.
  EXPECT_TRUE(activeIn(locked, "parent_btns"));
  const auto closed = run.dump("closed.json");
  EXPECT_FALSE(activeIn(closed, "panel_lock_step"));
  // Still on the map after the wait, so the locked step launched nothing.
  EXPECT_EQ(closed["scene"], "Map");
  EXPECT_EQ(run.dump("home.json")["scene"], "Main");
}

}  // namespace
