// The reading and touch settings: text size, high contrast and vibration switched in the settings panel,
// kept in the settings store beside sound and music, handed to the renderer at once and read again by the
// next run; and the buzz a wrong answer and a win give while vibration is on (headless, it is recorded).
#include <gtest/gtest.h>

#include "engine/app/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Haptics.h"
#include "engine/ui/Appearance.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "game/Script_main/AccessSettings.h"
#include "tests/game/four_pictures/FourPicturesFixture.h"

namespace {

class AccessSettingsTest : public FourPicturesFixture {
 protected:
  engine::GameObject& find(const std::string& path) {
    std::string error;
    return required(engine::findObjectByPath(world, path, error), path + ": " + error);
  }
  void click(const std::string& name) {
    find(std::string(kPanel) + "/card/" + name).getComponent<engine::Button>()->onClick.invoke();
    world.advanceFrames(1);
  }
  std::string caption(const std::string& name) {
    return find(std::string(kPanel) + "/card/" + name + "/label").getComponent<engine::ArabicText>()->text();
  }
  engine::Appearance& appearance() { return world.service<engine::Appearance>(); }
  std::vector<int> buzzes() { return world.service<engine::Haptics>().requested(); }
  engine::KeyValueStore& settings() { return prefs.settingsStore(); }
  static constexpr const char* kPanel = "Manger_base/panel_settings";
};

TEST_F(AccessSettingsTest, TheSwitchesSayTheirStateTakeEffectAtOnceAndAreKeptApartFromProgress) {
  frame().panel_settings->setActive(true);
  world.advanceFrames(1);
  EXPECT_EQ(caption("btn_text_size"), "حجم النص: عادي");
  EXPECT_EQ(caption("btn_contrast"), "التباين العالي: متوقف");
  EXPECT_EQ(caption("btn_vibration"), "الاهتزاز: يعمل");
  EXPECT_FLOAT_EQ(appearance().textScale(), 1);
  EXPECT_FALSE(appearance().highContrast());

  // The text size goes round its three steps, each larger.
  const struct {
    const char* caption;
    float scale;
  } sizes[] = {{"حجم النص: كبير", 1.15f}, {"حجم النص: أكبر", 1.3f}, {"حجم النص: عادي", 1}};
  for (const auto& size : sizes) {
    click("btn_text_size");
    EXPECT_EQ(caption("btn_text_size"), size.caption);
    EXPECT_FLOAT_EQ(appearance().textScale(), size.scale);
  }
  click("btn_text_size");
  click("btn_text_size");
  click("btn_contrast");
  EXPECT_EQ(caption("btn_contrast"), "التباين العالي: يعمل");
  EXPECT_TRUE(appearance().highContrast());
  click("btn_vibration");
  EXPECT_EQ(caption("btn_vibration"), "الاهتزاز: متوقف");

  EXPECT_EQ(settings().getInt("text_size", -1), 2);
  EXPECT_EQ(settings().getInt("high_contrast", -1), 1);
  EXPECT_EQ(settings().getInt("vibration", -1), 0);
  for (const char* key : {"text_size", "high_contrast", "vibration"})
    EXPECT_FALSE(store().hasKey(key)) << key << " is not progress: the wipe at a win must not reach it";
}

class AccessSettingsStartTest : public GameFixture {};

TEST_F(AccessSettingsStartTest, TheStoredChoicesAreAppliedWhenTheGameStartsAnOutOfRangeSizeReadAsTheNearest) {
  prefs.settingsStore().setInt("text_size", 9);
  prefs.settingsStore().setInt("high_contrast", 1);
  startGame();
  const engine::Appearance& appearance = world.service<engine::Appearance>();
  EXPECT_FLOAT_EQ(appearance.textScale(), 1.3f);
  EXPECT_TRUE(appearance.highContrast());
  EXPECT_EQ(access_settings::textSize(world), 2);
}

TEST_F(AccessSettingsTest, AWrongAnswerAndAWinBuzzWhileVibrationIsOnAndNeverWhenItIsOff) {
  using namespace letters;
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    access_settings::setVibration(world, on);
    // Off does not silence the buzz's own sound, nor the other way round: sound off, the buzz stays.
    SoundsManger::instance->setEffects(false);
    const size_t before = buzzes().size();
    open(seaLevel());
    spell({raa, haa, baa});
    const std::vector<int> afterWrong = buzzes();
    ASSERT_EQ(afterWrong.size(), before + (on ? 1 : 0));
    if (on) {
      EXPECT_EQ(afterWrong.back(), access_settings::kWrongBuzzMs);
    }

    press(cell(0));
    press(cell(1));
    press(cell(2));
    spell({baa, haa, raa});
    celebrate();
    world.advanceSeconds(2);
    ASSERT_TRUE(frame().won_panel->activeSelf());
    ASSERT_EQ(buzzes().size(), afterWrong.size() + (on ? 1 : 0));
    if (on) {
      EXPECT_EQ(buzzes().back(), access_settings::kWinBuzzMs);
    }
    frame().won_panel->setActive(false);
  }
}

TEST(HapticsTest, ARequestIsRecordedAndHandedToTheMotorAndANonPositiveLengthIsNone) {
  engine::Haptics haptics;
  std::vector<int> motor;
  haptics.vibrate(40);
  haptics.setMotor([&](int ms) { motor.push_back(ms); });
  haptics.vibrate(0);
  haptics.vibrate(-5);
  haptics.vibrate(120);
  EXPECT_EQ(haptics.requested(), (std::vector<int>{40, 120}));
  EXPECT_EQ(motor, std::vector<int>{120});
  // On a desktop the system's motor is none: requests are recorded and go nowhere.
  haptics.useSystem();
  haptics.vibrate(60);
  EXPECT_EQ(motor, std::vector<int>{120});
  EXPECT_EQ(haptics.requested().size(), 3u);
}

}  // namespace
