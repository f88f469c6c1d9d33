// SettingsPanel: the sound settings, two switches (sound effects, music) whose captions say their state.
// Each press turns its sound on or off at once and keeps the choice (SoundsManger). Below them, the
// privacy options, while the advertising manager offers them.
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
  engine::Ref<engine::GameObject> btn_privacy;

  void toggleEffects();
  void toggleMusic();
  // The consent service's privacy options form.
  void privacyOptions();
  // Opens the world's settings panel (the frame's); nothing when there is none.
  static void open();

 protected:
  void onEnable() override;

 private:
  void showState();
};
