// AudioClip: an immutable sound held in the mixer's own format (float32, 44100 Hz, interleaved stereo),
// loaded from a WAV file or built from samples the game synthesises. Clips are shared: the mixer's voices
// keep one alive while it sounds, so a caller may drop its pointer right after playing it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // The one format every clip is converted to on load, so mixing never converts on the audio thread.
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // Reads a WAV file (any format SDL can decode) and converts it to the mixer's format.
  // Returns null and logs one error line naming the path when the file is missing or not a usable WAV.
  static std::shared_ptr<const AudioClip> loadWav(const std::string& path);

  // Builds a clip from interleaved float samples with 1 or 2 channels at any rate (resampled to kRate).
  // Returns null and logs an error when the channel count, the rate or the sample count does not fit.
  static std::shared_ptr<const AudioClip> fromSamples(std::string name, std::span<const float> samples,
                                                      int channels, int rate);

  const std::string& name() const { return name_; }
  // Length in seconds at normal pitch.
  double length() const { return static_cast<double>(frames()) / kRate; }
  // Number of stereo frames.
  int frames() const { return static_cast<int>(samples_.size() / kChannels); }
  // Interleaved stereo samples, left first; frames() * kChannels of them.
  const std::vector<float>& samples() const { return samples_; }

 private:
  AudioClip(std::string name, std::vector<float> samples)
      : name_(std::move(name)), samples_(std::move(samples)) {}

  std::string name_;
  std::vector<float> samples_;
};

}  // namespace engine
