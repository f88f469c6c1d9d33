// What a component implements to hear the pointer. The input system finds these on the object under the
// pointer (the topmost raycast target, or its nearest ancestor that implements the handler) and calls them
// during the frame's input phase. Positions are in canvas units (origin at the screen centre, y up).
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
  // Where the pointer is now, in canvas units.
  Vec2 position;
  // Movement since the previous event of this press, in canvas units.
  Vec2 delta;
};

// The pointer went down on this object.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(const PointerEvent& event) = 0;
};

// The pointer, already held, moved onto this object (once per entry; tracing a word across tiles).
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(const PointerEvent& event) = 0;
};

// The pointer that went down on this object was released (wherever it is now).
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(const PointerEvent& event) = 0;
};

// A press on this object that moves becomes a drag of it (a scroll view's content).
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onBeginDrag(const PointerEvent& event) = 0;
  virtual void onDrag(const PointerEvent& event) = 0;
  virtual void onEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
