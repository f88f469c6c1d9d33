#include "game/Script_main/SettingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ArabicText.h"
#include "game/Script_main/AdsManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"

namespace {
const char* stateOf(bool on) {
  return on ? "تعمل" : "متوقفة";
}
}  // namespace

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
    sounds->setEffects(!sounds->effectsOn());
    sounds->clickBtn();
  }
  showState();
}

void SettingsPanel::toggleMusic() {
  if (SoundsManger* sounds = SoundsManger::instance.get()) {
    sounds->setMusic(!sounds->musicOn());
    sounds->clickBtn();
  }
  showState();
}

void SettingsPanel::showState() {
  const SoundsManger* sounds = SoundsManger::instance.get();
  if (txt_effects)
    txt_effects->setText(std::string("المؤثرات الصوتية: ") + stateOf(!sounds || sounds->effectsOn()));
  if (txt_music) txt_music->setText(std::string("الموسيقى: ") + stateOf(!sounds || sounds->musicOn()));
}

void SettingsPanel::open() {
  if (Manger_base::instance && Manger_base::instance->panel_settings)
    Manger_base::instance->panel_settings->setActive(true);
  if (SoundsManger::instance) SoundsManger::instance->clickBtn();
}
