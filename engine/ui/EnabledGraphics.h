// EnabledGraphics: the graphics of a world that are enabled on active objects, so that the pointer's hit
// test looks at them alone instead of at every object. A graphic joins when it is enabled and leaves when
// it is disabled (which it always is before it goes); whether it takes presses (raycastTarget) may change
// at any time, so the hit test asks that itself. One per world: world.service<EnabledGraphics>().
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Graphic;

class EnabledGraphics {
 public:
  void add(Graphic& graphic);
  void remove(Graphic& graphic);
  // In no particular order.
  const std::vector<Graphic*>& all() const { return graphics_; }

 private:
  std::vector<Graphic*> graphics_;
};

}  // namespace engine
