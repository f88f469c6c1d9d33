// ScrollRect: a scroll view. Dragging anywhere over it moves its content inside the viewport, kept within
// bounds (the content's edges never come inside the viewport's); on release the content glides on and
// slows down. The position reads as 0..1 on each axis: vertical 1 = the content's top at the viewport's
// top, 0 = the bottoms aligned; horizontal 0 = the left edges aligned, 1 = the right edges.
// Content no larger than the viewport on a scrolling axis stays pinned to the top (left) and reads 1 (0).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class GameObject;

class ScrollRect : public Component, public DragHandler {
 public:
  // The object that moves, usually a child of the viewport.
  Ref<GameObject> content;
  // The visible window; null: this object.
  Ref<GameObject> viewport;
  bool vertical = true;
  bool horizontal = false;
  // Keeps moving after a release, slowing down.
  bool inertia = true;
  // The share of the speed left after one second of gliding.
  float decelerationRate = 0.135f;
  // The new normalised position, after every change (drag, glide, clamp or set).
  Event<Vec2> onValueChanged;

  Vec2 normalizedPosition() const;
  // Moves the content on the scrolling axes (each 0..1, clamped) and stops any glide.
  void setNormalizedPosition(Vec2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }

  // Moves the content the least that brings `area` (canvas units, as the content stands now) inside the
  // viewport less `margin` on each side, on the scrolling axes and within bounds; an area too large for
  // the viewport on an axis is centred on it. Over `seconds` it slides there, easing out (a drag stops the
  // slide); 0 moves it at once. During a slide the area is taken as it will stand at the slide's end.
  void reveal(Rect area, float margin = 0, double seconds = 0);
  bool revealing() const { return slideLeft_ > 0; }
  // The area lies wholly inside the viewport now.
  bool shows(Rect area) const;

  // Canvas units per second.
  Vec2 velocity() const { return velocity_; }
  void stopMovement() {
    velocity_ = {};
    slideLeft_ = 0;
  }
  bool dragging() const { return dragging_; }

  void onBeginDrag(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onEndDrag(const PointerEvent& event) override;

 protected:
  void start() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  GameObject* view() const;
  // Moves the content by a distance in canvas units on the scrolling axes, then back in bounds; reports
  // a change. Returns the correction the bounds made.
  Vec2 moveContent(Vec2 delta);
  // The distance that brings the content back in bounds (or would bring it, standing at `c`).
  Vec2 clampOffset() const;
  Vec2 clampOffset(const Rect& c) const;
  // One frame of a slide.
  void slide(double dt);
  void shift(Vec2 delta);

  Vec2 velocity_{};
  Vec2 lastContentPosition_{};
  // A slide under way (reveal): how far the content still has to go and the time left for it.
  Vec2 slideDistance_{};
  double slideLeft_ = 0;
  double slideTime_ = 0;
  bool dragging_ = false;
};

}  // namespace engine
