// The sound settings: the switches, the music loop, and their own store that no win or wipe reaches.
#include <gtest/gtest.h>

#include "engine/app/ObjectPath.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/store/Settings.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "tests/game/GameFixture.h"

namespace {

// The game is not started here: each test calls startGame itself, which lets a test store settings
// before the start.
class SoundSettingsTest : public GameFixture {
 protected:
  engine::GameObject& find(const std::string& path) {
    std::string error;
    return required(engine::findObjectByPath(world, path, error), path + ": " + error);
  }
  // Runs the button's handler directly, without a pointer press, then lets one frame pass so the
  // effects can be checked.
  void click(const std::string& path) {
    find(path).getComponent<engine::Button>()->onClick.invoke();
    world.advanceFrames(1);
  }
  std::string caption(const std::string& path) {
    return find(path + "/label").getComponent<engine::ArabicText>()->text();
  }
  SoundsManger& sounds() { return *SoundsManger::instance; }
  engine::KeyValueStore& settings() { return prefs.settingsStore(); }
  static constexpr const char* kPanel = "Manger_base/panel_settings";
};

// Switches both off, checks sound, captions and stored values, then switches only the music back
// on.
TEST_F(SoundSettingsTest, TheSwitchesTurnEffectsAndMusicOffAndOnAndKeepTheChoice) {
  startGame();
  EXPECT_FALSE(sounds().musicSource->isPlaying()) << "the loop waits until the menu is on the screen";
  world.advanceFrames(1);
  EXPECT_TRUE(sounds().musicSource->isPlaying()) << "music plays from the next frame";
  click("Canvas/MainBtns/btn_settings");
  ASSERT_TRUE(frame().panel_settings->activeSelf());
  EXPECT_EQ(caption(std::string(kPanel) + "/card/btn_sound"), "المؤثرات الصوتية: تعمل");

  click(std::string(kPanel) + "/card/btn_sound");
  click(std::string(kPanel) + "/card/btn_music");
  EXPECT_FALSE(sounds().effectsOn());
  EXPECT_FALSE(sounds().musicSource->isPlaying());
  EXPECT_EQ(caption(std::string(kPanel) + "/card/btn_sound"), "المؤثرات الصوتية: متوقفة");
  EXPECT_EQ(caption(std::string(kPanel) + "/card/btn_music"), "الموسيقى: متوقفة");
  // The default of -1 tells a stored 0 (off) from a key that was never written.
  EXPECT_EQ(settings().getInt("sound_effects", -1), 0);
  EXPECT_EQ(settings().getInt("music", -1), 0);
  EXPECT_TRUE(store().keys().empty()) << "nothing of it in the progress store";

  // Effects off: no effect sounds.
  auto& mixer = world.service<engine::Mixer>();
  // The count is compared with itself before and after, so voices that are already playing do not
  // matter.
  const int before = mixer.voiceCount();
  sounds().run_true_effect();
  sounds().clickBtn();
  EXPECT_EQ(mixer.voiceCount(), before);

  click(std::string(kPanel) + "/card/btn_music");
  EXPECT_TRUE(sounds().musicSource->isPlaying());
  EXPECT_EQ(settings().getInt("music", -1), 1);
}

// Both choices are stored as off before the start, so the checks after it show that start-up reads
// them instead of falling back to on.
TEST_F(SoundSettingsTest, AFrontierWinKeepsTheSettingsAndTheNextRunReadsThem) {
  settings().setInt("sound_effects", 0);
  settings().setInt("music", 0);
  startGame();
  world.advanceFrames(1);
  EXPECT_FALSE(sounds().effectsOn());
  EXPECT_FALSE(sounds().musicOn());
  EXPECT_FALSE(sounds().musicSource->isPlaying());

  // The stored frontier and the played step are both 4, so this is a frontier win: the step
  // becomes 5 and the progress store is cut down to its four keys. The settings must come through
  // that wipe untouched.
  store().setInt("step", 4);
  frame().now_step = 4;
  frame().won();
  EXPECT_EQ(store().getInt("step"), 5);
  EXPECT_EQ(store().keys(), (std::vector<std::string>{"coins", "follow", "review", "step"}));
  EXPECT_EQ(settings().getInt("sound_effects", -1), 0);
  EXPECT_EQ(settings().getInt("music", -1), 0);
  // On the disk too, as the next run opens it.
  prefs.reopen();
  EXPECT_EQ(prefs.settingsStore().getInt("sound_effects", -1), 0);
  EXPECT_EQ(prefs.settingsStore().getInt("music", -1), 0);
}

TEST_F(SoundSettingsTest, EveryLevelHasTheSettingsButton) {
  startGame();
  for (const char* scene : {"Game1", "Game2", "Game4", "Game6", "Game19"}) {
    SCOPED_TRACE(scene);
    openScene(scene);
    // A panel still open from the previous scene would let the check below pass without the click
    // doing anything.
    frame().panel_settings->setActive(false);
    click("Canvas/btn_settings");
    EXPECT_TRUE(frame().panel_settings->activeSelf());
  }
}

}  // namespace
