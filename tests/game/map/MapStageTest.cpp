// Pressing the map's step buttons: the lock notice for a locked step; for an open one the stage routine
// (caption at once, country animation and zoom after 1 s, the launcher after 3 s), and the map back in
// the player's hands, with a notice, when the launcher refuses the step.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "tests/game/map/MapFixture.h"

namespace {

class MapStageTest : public MapFixture {
 protected:
  bool captionShown() { return map().name_country->gameObject().activeSelf(); }
  bool animating() { return map().map_animation->isPlaying(); }
  const std::string& drawnKey() { return map().arr_country[size_t(map().id_country)][0]; }
};

TEST_F(MapStageTest, ALockedStepShowsTheNoticeAndStaysOnTheMap) {
  openMap(5);
  onlySound(&SoundsManger::false_effect);
  for (int locked = 6; locked <= 10; ++locked) {
    SCOPED_TRACE(locked);
    map().panel_lock_step->setActive(false);
    const int before = voices();
    button(size_t(locked - 1)).click();
    EXPECT_TRUE(map().panel_lock_step->activeSelf());
    EXPECT_EQ(voices(), before + 1) << "the false effect";
    EXPECT_TRUE(buttons().activeSelf());
    EXPECT_FALSE(captionShown());
  }
  world.advanceSeconds(4);
  EXPECT_EQ(world.activeSceneName(), "Map");
  EXPECT_FALSE(animating());
  // Its button closes the notice.
  auto* ok = map().panel_lock_step->getComponentsInChildren<engine::Button>().front();
  ok->click();
  EXPECT_FALSE(map().panel_lock_step->activeSelf());
}

TEST_F(MapStageTest, StageRoutineTimesCaptionAnimationAndLauncher) {
  openMap(3);
  useSteps(10, 3, kConnectRecord);
  onlySound(&SoundsManger::click_btn);
  const int before = voices();
  button(1).click();  // step 2, passed

  // At once: the buttons go, the caption and the click come.
  EXPECT_FALSE(buttons().activeSelf());
  EXPECT_TRUE(captionShown());
  EXPECT_EQ(map().name_country->text(), "المرحلة 2");
  EXPECT_EQ(voices(), before + 1);
  EXPECT_FALSE(map().map_zoom_effect->isPlaying());

  world.advanceFrames(59);
  EXPECT_FALSE(animating()) << "not before one second";
  EXPECT_TRUE(captionShown());
  world.advanceFrames(1);
  EXPECT_TRUE(map().map_animation->isPlaying(drawnKey()));
  EXPECT_TRUE(map().map_animation->gameObject().childNamed(drawnKey())->activeSelf()) << "its flag";
  EXPECT_FALSE(captionShown());
  EXPECT_TRUE(map().map_zoom_effect->isPlaying());

  world.advanceFrames(119);
  EXPECT_EQ(world.activeSceneName(), "Map") << "not before three seconds";
  EXPECT_EQ(frame().now_step, 0);
  world.advanceFrames(1);
  EXPECT_EQ(world.activeSceneName(), "Game3");
  EXPECT_EQ(frame().now_step, 2);
}

TEST_F(MapStageTest, TheFrontierStepOpensTooAndFurtherPressesWaitForTheStage) {
  openMap(4);
  useSteps(10, 3, kConnectRecord);
  button(3).click();
  button(0).click();  // a hidden button pressed by code: ignored while the stage runs
  EXPECT_EQ(map().name_country->text(), "المرحلة 4");
  world.advanceSeconds(3.1);
  EXPECT_EQ(world.activeSceneName(), "Game3");
  EXPECT_EQ(frame().now_step, 4);
}

// Whatever the launcher refuses a step for, and whichever kind it is, the player is told: the stage
// ends on the map with the notice, never on the map alone, nor in a level that cannot be won.
TEST_F(MapStageTest, EveryRefusalShowsTheNotice) {
  struct Case {
    const char* shape;
    int type;
    const char* json;
  };
  const Case cases[] = {
      {"a shared tile", 2,
       R"({"hh": 2, "vv": 2, "chars": [0, 1, 2, 3], "qus": [{"ans": [0, 1]}, {"ans": [1, 3, 2]}]})"},
      {"an empty answer", 6, R"({"hh": 1, "vv": 1, "chars": ["a"], "qus": [{"ans": ""}]})"},
      {"more letters than buttons", 4, R"({"ans": [1], "btns": [1,2,3,4,5,6,7,8,9,10,11,12,13]})"},
      {"a field of the wrong type", 1, R"({"hh": "7", "qus": []})"},
      {"answer letters off the buttons", 4, R"({"ans": [26, 10, 34], "btns": [26, 10, 0]})"},
      {"an answer wider than the screen", 4,
       R"({"ans": [26,26,26,26,26,26,26,26,26,26,26,26], "btns": [26,26,26,26,26,26,26,26,26,26,26,26]})"},
      {"answers sharing one segment", 6,
       R"({"hh": 1, "vv": 2, "chars": ["جم", "ل"], "qus": [{"ans": "جمل"}, {"ans": "جم"}]})"},
  };
  openMap(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    useSteps(10, c.type, c.json, 1);
    map().panel_refused->setActive(false);
    engine::LogCapture log;
    button(0).click();
    world.advanceSeconds(3.05);
    EXPECT_EQ(log.count("Step 1 refused: "), 1);
    EXPECT_EQ(world.activeSceneName(), "Map");
    EXPECT_TRUE(map().panel_refused->activeInHierarchy());
    EXPECT_TRUE(buttons().activeSelf());
    if (world.activeSceneName() != "Map") openMap(3);
  }
}

TEST_F(MapStageTest, ARefusedStepGivesTheMapBackWithANotice) {
  openMap(3);
  useSteps(10, 1, "{\"qus\": [");  // a crossword record cut short: the launcher refuses every step
  engine::GameObject& notice = *map().panel_refused;
  EXPECT_FALSE(notice.activeSelf());
  engine::LogCapture log;
  button(0).click();
  world.advanceFrames(179);
  EXPECT_FALSE(notice.activeSelf()) << "not before the launcher answers";
  world.advanceFrames(1);
  EXPECT_TRUE(log.containsError("Step 1 refused"));
  EXPECT_EQ(world.pendingSceneName(), "");
  EXPECT_EQ(world.activeSceneName(), "Map");
  EXPECT_TRUE(notice.activeInHierarchy());
  EXPECT_EQ(notice.getComponentsInChildren<engine::ArabicText>().back()->text(),
            "لا يمكن فتح هذه المرحلة الآن");
  EXPECT_TRUE(buttons().activeSelf()) << "the buttons are back";
  EXPECT_FALSE(captionShown());
  EXPECT_FALSE(map().stageRunning());
  EXPECT_EQ(frame().now_step, 0) << "a refused step is not being played";
  // It goes by itself after a few seconds.
  world.advanceSeconds(2.9);
  EXPECT_TRUE(notice.activeSelf());
  world.advanceSeconds(0.2);
  EXPECT_FALSE(notice.activeSelf());

  // Refused again: a tap anywhere closes it at once, and the wait starts afresh the next time.
  button(1).click();
  world.advanceSeconds(3.1);
  ASSERT_TRUE(notice.activeSelf());
  auto& pointer = engine::PointerInput::of(world);
  pointer.press({60, 800});
  pointer.release();
  world.advanceFrames(1);
  EXPECT_FALSE(notice.activeSelf());
  EXPECT_TRUE(log.containsError("Step 2 refused"));

  // The player goes on: another step plays its stage again.
  useSteps(10, 3, kConnectRecord);
  button(2).click();
  EXPECT_FALSE(buttons().activeSelf());
  world.advanceSeconds(3.1);
  EXPECT_EQ(world.activeSceneName(), "Game3");
}

TEST_F(MapStageTest, EveryCountryHasItsClipAndFlag) {
  openMap(1);
  engine::GameObject& holder = map().map_animation->gameObject();
  for (const auto& [key, name] : MapManger::countryTable()) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(map().map_animation->hasClip(key));
    engine::GameObject* flag = holder.childNamed(key);
    ASSERT_TRUE(flag);
    auto* picture = flag->getComponentInChildren<engine::Image>(true);
    ASSERT_TRUE(picture && picture->sprite && picture->sprite->texture) << "the flag picture loads";
  }
  EXPECT_GE(map().id_country, 0);
  EXPECT_LE(map().id_country, 10);
  EXPECT_EQ(map().arr_country, MapManger::countryTable());
}

TEST_F(MapStageTest, APressReachesTheMapThroughTheButtonsLabel) {
  openMap(2);
  useSteps(10, 3, kConnectRecord);
  // A label that is not a number (a broken button) is ignored with a line in the log.
  engine::LogCapture log;
  button(0).id->text = "x1";
  button(0).click();
  EXPECT_TRUE(log.containsError("is not a step number"));
  EXPECT_TRUE(buttons().activeSelf());
  button(0).id->text = "1";
  button(0).gameObject().getComponent<engine::Button>()->click();
  EXPECT_EQ(map().name_country->text(), "المرحلة 1");
}

}  // namespace
