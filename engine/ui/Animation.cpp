/*
 * Plays keyframed clips by writing their values onto the object's rect and canvas group. Starting
 * a clip records the world time and applies its first values at once; from then on each late
 * update turns the time elapsed into a time within the clip and samples it. A clip that has ended
 * is no longer playing, while a resting one still is, waiting for input. Sampling relies on sorted
 * tracks, which adding a clip ensures.
 */
#include "engine/ui/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

template <class V>
V lerp(const V& a, const V& b, float t) {
  return a + (b - a) * t;
}

template <class V>
std::optional<V> evaluate(const Track<V>& track, float t) {
  if (track.empty()) return std::nullopt;
  if (t <= track.front().time) return track.front().value;
  if (t >= track.back().time) return track.back().value;
  // Here t lies strictly between the first and last key times, so next is neither the first key
  // nor the end, and prev always exists.
  auto next = std::upper_bound(track.begin(), track.end(), t,
                               [](float time, const Keyframe<V>& k) { return time < k.time; });
  auto prev = next - 1;
  float span = next->time - prev->time;
  float u = span > 0 ? (t - prev->time) / span : 1;
  // Smoothstep: a quarter of the way (u = 0.25) gives 0.0625 * 2.5, about 0.16, so motion starts
  // and ends gently.
  u = u * u * (3 - 2 * u);
  return lerp(prev->value, next->value, u);
}

template <class V>
float endOf(const Track<V>& track) {
  return track.empty() ? 0 : track.back().time;
}

template <class V>
void sortKeys(Track<V>& track) {
  // Stable, so two keys at the same time keep the order they were given in: the value runs up to
  // the first and jumps to the second.
  std::stable_sort(track.begin(), track.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

}  // namespace

float AnimationClip::length() const {
  return std::max({endOf(scale), endOf(position), endOf(rotation), endOf(alpha)});
}

void Animation::addClip(AnimationClip clip) {
  sortKeys(clip.scale);
  sortKeys(clip.position);
  sortKeys(clip.rotation);
  sortKeys(clip.alpha);
  if (defaultClip.empty()) defaultClip = clip.name;
  std::string name = clip.name;
  // A clip with a name already in use replaces the earlier one.
  clips_[name] = std::move(clip);
}

bool Animation::play() {
  return play(defaultClip);
}

bool Animation::play(const std::string& name) {
  if (!hasClip(name)) {
    log::error("animation on \"" + gameObject().path() + "\" has no clip \"" + name +
               "\"; add it with addClip before playing it");
    return false;
  }
  playing_ = name;
  resting_ = false;
  // Counted from the frame the clip was started in: a clip started during an update shows its start
  // in that frame's drawing.
  startTime_ = world().time().time;
  sample(name, 0);
  world().requestFrame();
  return true;
}

void Animation::stop() {
  playing_.reset();
  resting_ = false;
}

void Animation::sample(const std::string& name, float time) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return;
  const AnimationClip& clip = it->second;
  RectTransform& r = rect();
  if (auto v = evaluate(clip.scale, time)) r.localScale = *v;
  if (auto v = evaluate(clip.position, time)) r.anchoredPosition = *v;
  if (auto v = evaluate(clip.rotation, time)) r.rotation = *v;
  if (auto v = evaluate(clip.alpha, time)) {
    // The group is looked for only when the clip has an alpha track, so other clips never add one.
    auto* group = gameObject().getComponent<CanvasGroup>();
    if (!group) group = &gameObject().addComponent<CanvasGroup>();
    group->alpha = std::clamp(*v, 0.0f, 1.0f);
  }
}

void Animation::start() {
  if (playAutomatically && !isPlaying()) play();
}

void Animation::lateUpdate() {
  if (!playing_) return;
  // The name is always found: play() accepts only known names and clips are never taken out.
  const AnimationClip& clip = clips_.at(*playing_);
  const double now = world().time().time;
  if (resting_) {
    // Only input later than the start of the rest wakes the clip; it then begins again from time
    // zero with a new count of loops.
    if (world().lastInputTime() <= restingSince_) return;
    resting_ = false;
    startTime_ = now;
  }
  // Subtracted as doubles before narrowing, so a long-running clock costs no precision.
  const float elapsed = static_cast<float>(now - startTime_);
  const float length = clip.length();
  // A 2 second clip with 3 loops rests once 6 seconds have passed. It is sampled at its length,
  // since wrapping would show the first frame instead of the last.
  if (clip.loop && clip.restAfterLoops > 0 && length > 0 && elapsed >= length * float(clip.restAfterLoops)) {
    sample(*playing_, length);
    resting_ = true;
    restingSince_ = now;
    return;
  }
  // A clip that plays moves something on the screen every frame.
  world().requestFrame();
  float t = elapsed;
  // With a length of 2, an elapsed time of 5 samples at 1. A zero length is left out because fmod
  // by zero is not a number.
  if (clip.loop && length > 0) t = std::fmod(elapsed, length);
  sample(*playing_, std::min(t, length));
  // Cleared only after sampling, so the end values are applied even when a frame oversteps the
  // end.
  if (!clip.loop && elapsed >= length) playing_.reset();
}

}  // namespace engine
