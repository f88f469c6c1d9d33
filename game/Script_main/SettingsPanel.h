// SettingsPanel: the player's settings, switches whose captions say their state: sound effects and music
// (SoundsManger), then text size (normal, large, larger, in turn), high contrast and vibration
// (AccessSettings). Each press takes effect at once and keeps the choice. Below them, the privacy options,
// while the advertising manager offers them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ArabicText;
class GameObject;
class World;
}  // namespace engine

class SettingsPanel : public engine::Component {
 public:
  engine::Ref<engine::ArabicText> txt_effects;
  engine::Ref<engine::ArabicText> txt_music;
  engine::Ref<engine::ArabicText> txt_text_size;
  engine::Ref<engine::ArabicText> txt_contrast;
  engine::Ref<engine::ArabicText> txt_vibration;
  engine::Ref<engine::GameObject> btn_privacy;

  void toggleEffects();
  void toggleMusic();
  void nextTextSize();
  void toggleContrast();
  void toggleVibration();
  // The consent service's privacy options form.
  void privacyOptions();
  // Opens the world's settings panel (the frame's); nothing when there is none.
  static void open();

 protected:
  void onEnable() override;

 private:
  void showState();
};
