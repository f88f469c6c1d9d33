/*
 * Turns presses on the settings panel into stored choices and rewrites the captions from what is
 * then in force. Each switch reads the current value, sets the opposite or the next one, clicks
 * and calls showState, so the captions follow the settings instead of holding a state of their
 * own. Effects and music go through the SoundsManger instance, which may be missing; text size,
 * contrast and vibration go through access_settings with the panel's world.
 */
#include "game/Script_main/SettingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ArabicText.h"
#include "game/Script_main/AccessSettings.h"
#include "game/Script_main/AdsManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"

namespace {
// The captions' state words agree with their setting's name: feminine for effects and music, masculine
// for contrast and vibration.
const char* stateOf(bool on) {
  return on ? "تعمل" : "متوقفة";
}
const char* masculineStateOf(bool on) {
  return on ? "يعمل" : "متوقف";
}
void clickSound() {
  if (SoundsManger::instance) SoundsManger::instance->clickBtn();
}
}  // namespace

// The captions and the privacy button are worked out again at each enabling; without an
// advertising manager the button is hidden.
void SettingsPanel::onEnable() {
  showState();
  if (btn_privacy)
    btn_privacy->setActive(AdsManger::instance && AdsManger::instance->privacyOptionsOffered());
}

void SettingsPanel::privacyOptions() {
  if (SoundsManger::instance) SoundsManger::instance->clickBtn();
  if (AdsManger::instance) AdsManger::instance->ShowPrivacyOptionsFormBtn();
}

void SettingsPanel::toggleEffects() {
  if (SoundsManger* sounds = SoundsManger::instance.get()) {
    // The setting changes before the click, so switching effects on is heard and switching them
    // off is silent.
    sounds->setEffects(!sounds->effectsOn());
    sounds->clickBtn();
  }
  showState();
}

void SettingsPanel::toggleMusic() {
  if (SoundsManger* sounds = SoundsManger::instance.get()) {
    // setMusic starts or stops the loop itself; the click after it depends on the effects setting,
    // not on this one.
    sounds->setMusic(!sounds->musicOn());
    sounds->clickBtn();
  }
  showState();
}

void SettingsPanel::nextTextSize() {
  // The remainder leads from the last size back to the first: with three sizes, 2 gives 3 % 3 = 0.
  access_settings::setTextSize(world(),
                               (access_settings::textSize(world()) + 1) % access_settings::kTextSizes);
  clickSound();
  showState();
}

void SettingsPanel::toggleContrast() {
  access_settings::setHighContrast(world(), !access_settings::highContrast(world()));
  clickSound();
  showState();
}

void SettingsPanel::toggleVibration() {
  const bool on = !access_settings::vibration(world());
  access_settings::setVibration(world(), on);
  clickSound();
  // Turned on, it shows what it does.
  access_settings::buzz(world(), access_settings::kWrongBuzzMs);
  showState();
}

void SettingsPanel::showState() {
  // Without a manager both sound captions say on, which agrees with the defaults of their stored
  // keys.
  const SoundsManger* sounds = SoundsManger::instance.get();
  if (txt_effects)
    txt_effects->setText(std::string("المؤثرات الصوتية: ") + stateOf(!sounds || sounds->effectsOn()));
  if (txt_music) txt_music->setText(std::string("الموسيقى: ") + stateOf(!sounds || sounds->musicOn()));
  if (txt_text_size)
    txt_text_size->setText("حجم النص: " + access_settings::textSizeName(access_settings::textSize(world())));
  if (txt_contrast)
    txt_contrast->setText(std::string("التباين العالي: ") +
                          masculineStateOf(access_settings::highContrast(world())));
  if (txt_vibration)
    txt_vibration->setText(std::string("الاهتزاز: ") + masculineStateOf(access_settings::vibration(world())));
}

void SettingsPanel::open() {
  if (Manger_base::instance && Manger_base::instance->panel_settings)
    Manger_base::instance->panel_settings->setActive(true);
  if (SoundsManger::instance) SoundsManger::instance->clickBtn();
}
