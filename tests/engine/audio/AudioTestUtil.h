// Signal helpers for the audio tests: synthesised sines, pulling a mixer's output block by block as the
// device would, and measuring a frequency from samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine::test {

// Interleaved samples of a sine, the same on every channel.
inline std::vector<float> sine(double hz, double seconds, int rate, int channels, float amplitude = 0.5f) {
  const int frames = static_cast<int>(std::lround(seconds * rate));
  std::vector<float> out;
  out.reserve(static_cast<std::size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    const float v = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate));
    for (int c = 0; c < channels; ++c) out.push_back(v);
  }
  return out;
}

// Mixes frames stereo frames in device-sized blocks, so voices cross block edges as they do live.
inline std::vector<float> render(Mixer& mixer, int frames, int block = 512) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  for (int at = 0; at < frames; at += block) mixer.mix(out.data() + 2 * at, std::min(block, frames - at));
  return out;
}

// Frequency of one channel of interleaved samples, from its rising zero crossings (located between
// samples by linear interpolation) over the whole window. Returns 0 when fewer than two crossings exist.
inline double frequency(const std::vector<float>& samples, int channels, int rate, int channel = 0) {
  const std::size_t frames = samples.size() / channels;
  double first = -1.0;
  double last = -1.0;
  int crossings = 0;
  for (std::size_t i = 1; i < frames; ++i) {
    const float a = samples[(i - 1) * channels + channel];
    const float b = samples[i * channels + channel];
    if (a < 0.0f && b >= 0.0f) {
      const double t = static_cast<double>(i - 1) + a / (a - b);
      if (first < 0.0) first = t;
      last = t;
      ++crossings;
    }
  }
  if (crossings < 2) return 0.0;
  return (crossings - 1) / ((last - first) / rate);
}

// The left channel of a stereo clip or mix.
inline std::vector<float> left(const std::vector<float>& stereo) {
  std::vector<float> out;
  for (std::size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
  return out;
}

}  // namespace engine::test
