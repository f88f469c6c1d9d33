// WheelTrace: the line a word traces across the wheel: a stretch between each two tiles of the path and
// one on to the finger while it is held. It only draws; the controller (Manger3) holds the path.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class Manger3;

class WheelTrace : public engine::Component {
 public:
  engine::Ref<Manger3> manger3;
  engine::Color lineColor{0.98f, 0.62f, 0.20f, 1};
  float lineWidth = 14;

  // The path changed (grew, or ended when empty).
  void pathChanged();

 protected:
  void lateUpdate() override;

 private:
  engine::GameObject& segment(std::size_t i);
  void place(engine::GameObject& piece, engine::Vec2 from, engine::Vec2 to);

  std::vector<engine::Ref<engine::GameObject>> segments_;
  engine::Ref<engine::GameObject> tail_;
};
