// Btn2: one tile of the scattered-letters grid, a letter or a blank. It carries the tile's state flags and
// hears the pointer itself: a press on the tile, and the held pointer moving onto it, both call touch.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Animation;
class Image;
class Text;
}  // namespace engine

class Manger2;

class Btn2 : public engine::Component, public engine::PointerDownHandler, public engine::PointerEnterHandler {
 public:
  // The cell index and its letter code (letter tiles only).
  int id = 0;
  int CharId = 0;
  // In the current path; stays set on the tiles of a traced word.
  bool isBtnClicked = false;
  // Part of a found word, or blank.
  bool isBtnSolved = false;
  // A hint has revealed the letter.
  bool isHintOpen = false;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> background;
  // Played when the tile joins a path.
  engine::Ref<engine::Animation> anim;
  engine::Ref<Manger2> manger2;
  // The tile's red flash when a path through it is refused; may be absent.
  engine::Ref<engine::Animation> flash;

  // The tile's input: joins the path unless it is solved or already in it.
  void touch();

  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerEnter(const engine::PointerEvent& event) override;

 protected:
  void start() override;
};
