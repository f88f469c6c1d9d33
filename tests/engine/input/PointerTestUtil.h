// A world with a pointer and a canvas for the input tests: boxes placed by centre and size in canvas
// units, and the pixel of the default screen under a canvas point.
#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"

namespace engine::test {

struct PointerWorld {
  World world;
  PointerInput& input = PointerInput::of(world);
  GameObject& canvas = makeCanvas("canvas", 0);

  GameObject& makeCanvas(const std::string& name, int sortingOrder) {
    auto& c = world.createObject(name);
    c.rect().stretch();
    c.addComponent<Canvas>().sortingOrder = sortingOrder;
    return c;
  }

  // An object with an Image, its centre and size in canvas units.
  GameObject& box(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
    auto& o = world.createObject(name, parent ? parent : &canvas);
    o.rect().anchoredPosition = centre;
    o.rect().setSize(size);
    o.addComponent<Image>();
    return o;
  }

  // The screen pixel over a canvas point (origin at the centre, y up).
  Vec2 pixel(Vec2 at) {
    const ViewMapping m = ViewMapping::of(world);
    const Vec2 half = m.visibleSize() * 0.5f;
    return {(at.x + half.x) * m.pixelsPerUnit(), (half.y - at.y) * m.pixelsPerUnit()};
  }

  void press(Vec2 at) { input.press(pixel(at)); }
  void moveTo(Vec2 at) { input.moveTo(pixel(at)); }
  // Press and release at one point, handled in one frame.
  void tap(Vec2 at) {
    press(at);
    input.release();
    world.advanceFrames(1);
  }
};

}  // namespace engine::test
