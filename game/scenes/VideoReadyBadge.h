// A small dot in the corner of a puzzle's video hint key: bright while a rewarded video is ready, dimmed
// while none is, so that a player can tell before pressing whether the key offers a video or the no-video
// notice.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class World;
}  // namespace engine

class VideoReadyBadge : public engine::Component {
 public:
  engine::Ref<engine::Image> dot;

 protected:
  void update() override;

 private:
  int shown_ = -1;  // -1: not drawn yet, then 0 or 1
};

// Adds the badge to the key named "btn_video" among `parent`'s children (nothing when there is none).
void addVideoReadyBadge(engine::World& world, engine::GameObject& parent);
