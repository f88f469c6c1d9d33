// Btn3: one letter tile of the wheel. It hears the pointer itself: a press on the tile starts a word, the
// held pointer moving onto it adds its letter.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Animation;
class Image;
class Text;
}  // namespace engine

class Manger3;

class Btn3 : public engine::Component, public engine::PointerDownHandler, public engine::PointerEnterHandler {
 public:
  // The tile's place on the wheel.
  int id = 0;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> background;
  // The face: pops when the tile joins the word, slides when the wheel is shuffled.
  engine::Ref<engine::Animation> anim;
  engine::Ref<Manger3> manger3;

  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerEnter(const engine::PointerEvent& event) override;

 protected:
  void start() override;
};
