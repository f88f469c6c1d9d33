/*
 * Forwards a component's sound calls to the world's mixer under an id held from awake to
 * onDestroy. Pitch, volume and loop are also stored here, because the mixer ignores calls made
 * with kNoSource. Values set before awake therefore survive and are pushed once the id exists.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

Mixer& AudioSource::mixer() const { return world().service<Mixer>(); }

void AudioSource::awake() {
  id_ = mixer().createSource();
  mixer().setPitch(id_, pitch_);
  mixer().setVolume(id_, volume_);
  mixer().setLoop(id_, loop_);
  // Comes last so that the clip starts with its settings already applied.
  if (playOnAwake) play();
}

void AudioSource::onDestroy() {
  if (id_ != Mixer::kNoSource) mixer().destroySource(id_);
  id_ = Mixer::kNoSource;
}

void AudioSource::play() {
  if (isActiveAndEnabled()) mixer().play(id_, clip);
}

void AudioSource::stop() { mixer().stop(id_); }

bool AudioSource::isPlaying() const { return mixer().isPlaying(id_); }

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (isActiveAndEnabled()) mixer().playOneShot(id_, std::move(oneShot), volumeScale);
}

void AudioSource::setPitch(float pitch) {
  pitch_ = std::clamp(pitch, Mixer::kMinPitch, Mixer::kMaxPitch);
  mixer().setPitch(id_, pitch_);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  mixer().setVolume(id_, volume_);
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  mixer().setLoop(id_, loop_);
}

}  // namespace engine
