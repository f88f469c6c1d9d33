// Mixer: the game's sound output. Sources (one per sound-making thing: music, effects, a button) each have
// a volume, a pitch, a loop flag, one main clip and any number of overlapping one-shots. mix() renders
// float stereo at 44100 Hz; openDevice() hands it to SDL's audio callback. Headless runs and tests never
// open a device and pull samples through mix() instead.
//
// Thread safety: every call may come from the main thread while SDL's audio thread runs mix(); one mutex
// guards the sources, and the main thread holds it only for the few instructions each call needs.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Mixer {
 public:
  using SourceId = std::uint32_t;
  // Never returned by createSource(); calls with it do nothing.
  static constexpr SourceId kNoSource = 0;
  // Pitches outside this range are clamped: below it a voice would seem stuck, above it would alias badly.
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 8.0f;
  // A source that fires faster than its sounds end (a held button) drops its oldest one-shot beyond this.
  static constexpr int kMaxOneShotsPerSource = 32;

  Mixer() = default;
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  SourceId createSource();
  // Silences everything the source plays at once and forgets it; later calls with the id do nothing.
  void destroySource(SourceId id);

  // Volume in [0, 1], default 1; applies to the main clip and every one-shot of the source.
  void setVolume(SourceId id, float volume);
  float volume(SourceId id) const;
  // Playback rate, default 1: 1.2 plays 1.2 times faster and higher. Applies to everything the source
  // plays, including voices already sounding, from the next mix block on.
  void setPitch(SourceId id, float pitch);
  float pitch(SourceId id) const;
  // Whether the main clip starts over at its end; read every block, so it may change while playing.
  void setLoop(SourceId id, bool loop);
  bool loop(SourceId id) const;

  // Starts the main clip from its beginning, replacing any main clip that is sounding. A null clip (a
  // sound that failed to load, already logged by the loader) only stops the main clip.
  void play(SourceId id, std::shared_ptr<const AudioClip> clip);
  // Stops the main clip and every one-shot of the source.
  void stop(SourceId id);
  // True while the main clip sounds (a looping clip until stopped); one-shots do not count.
  bool isPlaying(SourceId id) const;
  // Plays the clip once on top of whatever the source plays, scaled by volumeScale (>= 0) and the
  // source's volume. A null clip does nothing.
  void playOneShot(SourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  // Scales the whole output, in [0, 1], default 1 (the game's sound setting).
  void setMasterVolume(float volume);
  float masterVolume() const;

  // Voices sounding now across all sources; finished voices are dropped during mix().
  int voiceCount() const;

  // Writes frames stereo frames (interleaved, left first) of the mix, clamped to [-1, 1], and advances
  // every voice. Called by the audio callback, or directly by tests and headless runs.
  void mix(float* stereoOut, int frames);

  // Opens the default audio device and starts the callback. On failure it logs the cause and returns
  // false; the game goes on in silence. Opening an open device does nothing.
  bool openDevice();
  void closeDevice();
  bool deviceOpen() const { return device_ != 0; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    // In clip frames; fractional because pitch resamples.
    double position = 0.0;
    float volumeScale = 1.0f;
  };
  struct Source {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mainPlaying = false;
    Voice main;
    std::vector<Voice> oneShots;
  };

  Source* find(SourceId id);
  const Source* find(SourceId id) const;

  mutable std::mutex mutex_;
  std::unordered_map<SourceId, Source> sources_;
  SourceId nextId_ = 1;
  float masterVolume_ = 1.0f;
  // SDL_AudioDeviceID; 0 while no device is open. Touched only by the main thread.
  std::uint32_t device_ = 0;
};

}  // namespace engine
