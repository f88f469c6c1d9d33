// SoundsManger: the game's short sound effects, all played as one-shots on one source so that they may
// overlap. The two click effects then give the source a new random pitch, which stays on the source for
// everything it plays afterwards. The calm music loop plays on a second source. The player may turn either
// off; the choice is kept in the settings store. Kept through every scene; every other part plays sounds
// through instance.
#pragma once

#include <string>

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
  // The sounds by their path under the assets. Each is decoded the first time it plays (the resources
  // keep it from then on), so that none of them holds back the first frame. An empty path is silent.
  std::string music_loop = "sounds/music_loop";
  std::string start_web = "sounds/start_web";
  std::string click_square = "sounds/click_square";
  std::string start_btn = "sounds/start_btn";
  std::string collect_help = "sounds/collect_help";
  std::string collect_hint = "sounds/collect_hint";
  std::string collect_coins = "sounds/collect_coins";
  std::string true_effect = "sounds/true_effect";
  std::string false_effect = "sounds/false_effect";
  std::string click_btn = "sounds/click_btn";
  std::string old_effect = "sounds/old_effect";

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

 protected:
  void awake() override;
  void start() override;

 private:
  void playClip(const std::string& path);
  void drawPitch();
  void playMusicIfOn();
  engine::Random random_;
  bool effectsOn_ = true;
  bool musicOn_ = true;
};
