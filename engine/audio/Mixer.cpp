#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Frames per callback: about 23 ms at 44100 Hz, short enough that a tap's sound feels immediate and long
// enough that a busy phone does not starve the device.
constexpr int kDeviceFrames = 1024;

// Adds one voice into out (gain-scaled, resampled by step with linear interpolation) and advances its
// position. Returns false once the voice has run past its clip's end; a looping voice never ends.
bool addVoice(const AudioClip& clip, double& position, double step, bool loop, float gain, float* out,
              int frames) {
  const float* s = clip.samples().data();
  const int n = clip.frames();
  if (n == 0) return false;
  double pos = position;
  for (int i = 0; i < frames; ++i) {
    if (pos >= n) {
      if (!loop) {
        position = pos;
        return false;
      }
      pos = std::fmod(pos, static_cast<double>(n));
    }
    const int a = static_cast<int>(pos);
    const float t = static_cast<float>(pos - a);
    // Past the last frame a one-shot fades into silence and a loop into its own beginning, so neither clicks.
    const int b = a + 1 < n ? a + 1 : (loop ? 0 : -1);
    const float l0 = s[2 * a];
    const float r0 = s[2 * a + 1];
    const float l1 = b >= 0 ? s[2 * b] : 0.0f;
    const float r1 = b >= 0 ? s[2 * b + 1] : 0.0f;
    out[2 * i] += gain * (l0 + t * (l1 - l0));
    out[2 * i + 1] += gain * (r0 + t * (r1 - r0));
    pos += step;
  }
  position = pos;
  // Dropping a voice that ended exactly on the block's edge now keeps voiceCount() honest between blocks.
  return loop || pos < n;
}

void SDLCALL audioCallback(void* userdata, Uint8* stream, int len) {
  static_cast<Mixer*>(userdata)->mix(reinterpret_cast<float*>(stream),
                                     len / static_cast<int>(sizeof(float) * AudioClip::kChannels));
}

}  // namespace

Mixer::~Mixer() {
  closeDevice();
}

Mixer::Source* Mixer::find(SourceId id) {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

const Mixer::Source* Mixer::find(SourceId id) const {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

Mixer::SourceId Mixer::createSource() {
  std::lock_guard lock(mutex_);
  const SourceId id = nextId_++;
  // Skipping 0 after a wrap keeps kNoSource meaning "none"; four billion sources never happen in practice.
  if (nextId_ == kNoSource) nextId_ = 1;
  sources_[id].oneShots.reserve(4);
  return id;
}

void Mixer::destroySource(SourceId id) {
  // The clips are released outside the lock so a last reference never frees memory while the audio thread
  // waits.
  Source gone;
  {
    std::lock_guard lock(mutex_);
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    gone = std::move(it->second);
    sources_.erase(it);
  }
}

void Mixer::setVolume(SourceId id, float volume) {
  if (!std::isfinite(volume)) return;
  std::lock_guard lock(mutex_);
  if (Source* s = find(id)) s->volume = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::volume(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = find(id);
  return s ? s->volume : 0.0f;
}

void Mixer::setPitch(SourceId id, float pitch) {
  if (!std::isfinite(pitch)) return;
  std::lock_guard lock(mutex_);
  if (Source* s = find(id)) s->pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
}

float Mixer::pitch(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = find(id);
  return s ? s->pitch : 1.0f;
}

void Mixer::setLoop(SourceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Source* s = find(id)) s->loop = loop;
}

bool Mixer::loop(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = find(id);
  return s && s->loop;
}

void Mixer::play(SourceId id, std::shared_ptr<const AudioClip> clip) {
  std::shared_ptr<const AudioClip> previous;
  {
    std::lock_guard lock(mutex_);
    Source* s = find(id);
    if (!s) {
      if (id != kNoSource)
        log::error("audio: play on source " + std::to_string(id) +
                   ", which was destroyed or never created; create one with createSource()");
      return;
    }
    previous = std::move(s->main.clip);
    s->mainPlaying = clip && clip->frames() > 0;
    s->main = Voice{std::move(clip), 0.0, 1.0f};
  }
}

void Mixer::stop(SourceId id) {
  Source stopped;
  {
    std::lock_guard lock(mutex_);
    Source* s = find(id);
    if (!s) return;
    stopped.main = std::move(s->main);
    stopped.oneShots.swap(s->oneShots);
    s->main = Voice{};
    s->mainPlaying = false;
    s->oneShots.reserve(4);
  }
}

bool Mixer::isPlaying(SourceId id) const {
  std::lock_guard lock(mutex_);
  const Source* s = find(id);
  return s && s->mainPlaying;
}

void Mixer::playOneShot(SourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) return;
  const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
  Voice dropped;
  {
    std::lock_guard lock(mutex_);
    Source* s = find(id);
    if (!s) {
      if (id != kNoSource)
        log::error("audio: playOneShot on source " + std::to_string(id) +
                   ", which was destroyed or never created; create one with createSource()");
      return;
    }
    if (static_cast<int>(s->oneShots.size()) >= kMaxOneShotsPerSource) {
      dropped = std::move(s->oneShots.front());
      s->oneShots.erase(s->oneShots.begin());
    }
    s->oneShots.push_back(Voice{std::move(clip), 0.0, scale});
  }
}

void Mixer::setMasterVolume(float volume) {
  if (!std::isfinite(volume)) return;
  std::lock_guard lock(mutex_);
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return masterVolume_;
}

int Mixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& [id, s] : sources_) n += (s.mainPlaying ? 1 : 0) + static_cast<int>(s.oneShots.size());
  return n;
}

void Mixer::mix(float* stereoOut, int frames) {
  if (!stereoOut || frames <= 0) return;
  std::fill(stereoOut, stereoOut + static_cast<std::size_t>(frames) * AudioClip::kChannels, 0.0f);
  {
    std::lock_guard lock(mutex_);
    for (auto& [id, s] : sources_) {
      // Pitch and volume are read once per block, so a change on the main thread reaches every voice of
      // the source, already sounding or not, at the next block.
      const double step = s.pitch;
      const float gain = s.volume * masterVolume_;
      if (s.mainPlaying && !addVoice(*s.main.clip, s.main.position, step, s.loop, gain, stereoOut, frames)) {
        // Clips are normally also held by the game's sound cache, so this is only a count decrement.
        s.main = Voice{};
        s.mainPlaying = false;
      }
      std::size_t kept = 0;
      for (std::size_t i = 0; i < s.oneShots.size(); ++i) {
        Voice& v = s.oneShots[i];
        if (addVoice(*v.clip, v.position, step, false, gain * v.volumeScale, stereoOut, frames)) {
          if (kept != i) s.oneShots[kept] = std::move(v);
          ++kept;
        }
      }
      s.oneShots.resize(kept);
    }
  }
  for (float* p = stereoOut; p != stereoOut + static_cast<std::size_t>(frames) * AudioClip::kChannels; ++p)
    *p = std::clamp(*p, -1.0f, 1.0f);
}

bool Mixer::openDevice() {
  if (device_ != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::error(std::string("audio: cannot start SDL audio (") + SDL_GetError() +
               "); the game goes on without sound; check the sound output or the SDL_AUDIODRIVER setting");
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioClip::kChannels;
  want.samples = kDeviceFrames;
  want.callback = audioCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants, so mix() always sees its own format.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    log::error(std::string("audio: cannot open the audio device (") + SDL_GetError() +
               "); the game goes on without sound; check that a sound output is connected and free");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_ = device;
  SDL_PauseAudioDevice(device, 0);
  const char* driver = SDL_GetCurrentAudioDriver();
  log::info(std::string("audio: device open on ") + (driver ? driver : "unknown driver") + ", " +
            std::to_string(AudioClip::kRate) + " Hz stereo, " + std::to_string(kDeviceFrames) + " frames");
  return true;
}

void Mixer::closeDevice() {
  if (device_ == 0) return;
  // Not under mutex_: closing waits for a running callback, which may itself be waiting for mutex_.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
