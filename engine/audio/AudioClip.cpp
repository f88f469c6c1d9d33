#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Frees SDL's buffers on every path out of the loader.
struct WavBuffer {
  Uint8* data = nullptr;
  ~WavBuffer() { SDL_FreeWAV(data); }
};

// Converts raw samples in any SDL format to the mixer's float stereo at kRate. The whole clip goes through
// SDL_AudioCVT in one pass: unlike a streamed conversion it keeps every frame up to the clip's end, so the
// length in seconds survives resampling. On failure the SDL error is returned.
std::optional<std::vector<float>> convert(SDL_AudioFormat format, int channels, int rate, const Uint8* data,
                                          std::size_t bytes, std::string& error) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, AudioClip::kChannels,
                        AudioClip::kRate) < 0) {
    error = SDL_GetError();
    return std::nullopt;
  }
  const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  if (frameBytes == 0) {
    error = "no bytes per sample frame";
    return std::nullopt;
  }
  // Whole frames only: a trailing partial frame is damage at the end of the file, not sound.
  bytes -= bytes % frameBytes;
  if (bytes == 0) return std::vector<float>{};
  // SDL converts in place in a buffer len_mult times the input and counts bytes in an int.
  const std::size_t workBytes = bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
  if (workBytes > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = "the sound is too long to convert in one piece";
    return std::nullopt;
  }
  // Floats keep the work buffer aligned for SDL's vector converters.
  std::vector<float> work((workBytes + sizeof(float) - 1) / sizeof(float));
  std::memcpy(work.data(), data, bytes);
  cvt.buf = reinterpret_cast<Uint8*>(work.data());
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) != 0) {
    error = SDL_GetError();
    return std::nullopt;
  }
  const std::size_t frames = static_cast<std::size_t>(cvt.len_cvt) / (sizeof(float) * AudioClip::kChannels);
  work.resize(frames * AudioClip::kChannels);
  work.shrink_to_fit();
  return work;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::loadWav(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    log::error("audio: cannot open sound file '" + path + "' (" + SDL_GetError() +
               "); check that it exists under the resources root");
    return nullptr;
  }
  SDL_AudioSpec format{};
  WavBuffer wav;
  Uint32 bytes = 0;
  // Closes the file whether or not it decodes.
  if (!SDL_LoadWAV_RW(file, 1, &format, &wav.data, &bytes)) {
    log::error("audio: '" + path + "' is not a readable WAV file (" + SDL_GetError() +
               "); export it again as PCM or float WAV");
    return nullptr;
  }
  std::string error;
  auto samples = convert(format.format, format.channels, format.freq, wav.data, bytes, error);
  if (!samples) {
    log::error("audio: cannot convert '" + path + "' to " + std::to_string(kRate) + " Hz stereo (" + error +
               "); export it as 16-bit PCM WAV");
    return nullptr;
  }
  return std::shared_ptr<const AudioClip>(new AudioClip(path, std::move(*samples)));
}

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name, std::span<const float> samples,
                                                        int channels, int rate) {
  if (channels != 1 && channels != 2) {
    log::error("audio: clip '" + name + "' has " + std::to_string(channels) +
               " channels; give mono (1) or stereo (2) samples");
    return nullptr;
  }
  if (rate <= 0) {
    log::error("audio: clip '" + name + "' has sample rate " + std::to_string(rate) +
               "; give a positive rate in Hz");
    return nullptr;
  }
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    log::error("audio: clip '" + name + "' has " + std::to_string(samples.size()) +
               " samples, not a whole number of stereo frames; give left and right samples in pairs");
    return nullptr;
  }
  // A NaN or infinity from a synthesiser would poison every later mix block; silence it here instead.
  std::vector<float> clean(samples.begin(), samples.end());
  for (float& s : clean)
    if (!std::isfinite(s)) s = 0.0f;
  if (channels == kChannels && rate == kRate) {
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(clean)));
  }
  std::string error;
  auto converted = convert(AUDIO_F32SYS, channels, rate, reinterpret_cast<const Uint8*>(clean.data()),
                           clean.size() * sizeof(float), error);
  if (!converted) {
    log::error("audio: cannot convert clip '" + name + "' to " + std::to_string(kRate) + " Hz stereo (" +
               error + "); give samples at a rate SDL supports");
    return nullptr;
  }
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(*converted)));
}

}  // namespace engine
