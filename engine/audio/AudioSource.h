// AudioSource: a component that makes sound through the world's mixer. It has a main clip, overlapping
// one-shots and a pitch that applies to everything it plays, also what is already sounding.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool playOnAwake = false;

  void play();
  void stop();
  bool isPlaying() const;
  // Overlaps whatever the source plays; a null clip does nothing.
  void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

  float pitch() const { return pitch_; }
  void setPitch(float pitch);
  float volume() const { return volume_; }
  void setVolume(float volume);
  bool loop() const { return loop_; }
  void setLoop(bool loop);

 protected:
  void awake() override;
  void onDisable() override { stop(); }
  void onDestroy() override;

 private:
  Mixer& mixer() const;
  Mixer::SourceId id_ = Mixer::kNoSource;
  float pitch_ = 1, volume_ = 1;
  bool loop_ = false;
};

}  // namespace engine
