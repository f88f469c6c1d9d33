// Animation: named clips of keyframed scale, position, rotation and alpha, played on the world's clock.
// A clip sets the animated values of its object as it plays (alpha through a CanvasGroup, added when
// needed); values it has no track for are left alone. The last frame's values stay when a clip ends.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class V>
struct Keyframe {
  float time = 0;
  V value{};
};

// Keys sorted by time; between keys the value is eased (smoothstep), outside them it holds the end key.
template <class V>
using Track = std::vector<Keyframe<V>>;

struct AnimationClip {
  std::string name;
  bool loop = false;
  // An attention clip: a looping clip that rests at its last frame after this many loops, until the
  // player's next input starts it again (0: it loops for ever).
  int restAfterLoops = 0;
  Track<Vec2> scale;
  Track<Vec2> position;   // anchored position
  Track<float> rotation;  // degrees
  Track<float> alpha;
  // The time of the last key of any track.
  float length() const;
};

class Animation : public Component {
 public:
  // The clip play() plays; the first clip added when not set.
  std::string defaultClip;
  // Plays the default clip when the object first becomes active.
  bool playAutomatically = false;

  void addClip(AnimationClip clip);
  bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }
  // Starts the clip from its beginning (again, if it is playing). False, with a log line, for an
  // unknown name or when there are no clips.
  bool play();
  bool play(const std::string& name);
  void stop();
  // A resting attention clip is still the one playing.
  bool isPlaying() const { return playing_.has_value(); }
  bool isResting() const { return resting_; }
  bool isPlaying(const std::string& name) const { return playing_ && *playing_ == name; }
  // Applies the clip's values at a time into it (also how a clip is previewed in tests).
  void sample(const std::string& name, float time);

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  std::map<std::string, AnimationClip> clips_;
  std::optional<std::string> playing_;
  double startTime_ = 0;
  bool resting_ = false;
  double restingSince_ = 0;
};

}  // namespace engine
