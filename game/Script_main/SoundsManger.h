// SoundsManger: the game's short sound effects, all played as one-shots on one source so that they may
// overlap. The two click effects then give the source a new random pitch, which stays on the source for
// everything it plays afterwards. The calm music loop plays on a second source. The player may turn either
// off; the choice is kept in the settings store. Kept through every scene; every other part plays sounds
// through instance.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

class SoundsManger : public engine::Component {
 public:
  static engine::Ref<SoundsManger> instance;

  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioSource> musicSource;
  std::shared_ptr<const engine::AudioClip> music_loop;

  // The clips, set by the scene that builds the object.
  std::shared_ptr<const engine::AudioClip> start_web;
  std::shared_ptr<const engine::AudioClip> click_square;
  std::shared_ptr<const engine::AudioClip> start_btn;
  std::shared_ptr<const engine::AudioClip> collect_help;
  std::shared_ptr<const engine::AudioClip> collect_hint;
  std::shared_ptr<const engine::AudioClip> collect_coins;
  std::shared_ptr<const engine::AudioClip> true_effect;
  std::shared_ptr<const engine::AudioClip> false_effect;
  std::shared_ptr<const engine::AudioClip> click_btn;
  std::shared_ptr<const engine::AudioClip> old_effect;

  void clickSquare();
  void clickBtn();
  void collect_coins_sound();
  void collect_help_sound();
  void collect_help_hint();
  void run_true_effect();
  void run_false_effect();
  void run_old_effect();

  bool effectsOn() const { return effectsOn_; }
  bool musicOn() const { return musicOn_; }
  // Each kept in the settings store at once.
  void setEffects(bool on);
  void setMusic(bool on);
  // Starts the music loop when the player has it on and it is not playing (its clip may come late).
  void playMusicIfOn();

 protected:
  void awake() override;
  void start() override;

 private:
  void playClip(const std::shared_ptr<const engine::AudioClip>& clip);
  void drawPitch();
  engine::Random random_;
  bool effectsOn_ = true;
  bool musicOn_ = true;
};
