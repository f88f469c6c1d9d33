// Step_btn: one numbered button on the map. Its press reads the number it shows and asks the scene's
// MapManger to open that step. Authored locked: lock picture shown, number hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class MapManger;

class Step_btn : public engine::Component {
 public:
  engine::Ref<engine::Image> background;
  engine::Ref<engine::GameObject> lock_img;
  engine::Ref<engine::Text> id;

  // Bound to the button: clickStep of the map with the shown number.
  void click();

 protected:
  void start() override;

 private:
  engine::Ref<MapManger> map_;
};
