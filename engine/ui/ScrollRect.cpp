#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Below this speed (canvas units per second) a glide has ended.
constexpr float restingSpeed = 1;
// How fast the tracked speed follows the drag (per second), smoothing out uneven frames.
constexpr double velocityResponse = 10;

Vec2 lowerLeft(const Rect& r) {
  return {r.x, r.y};
}
}  // namespace

GameObject* ScrollRect::view() const {
  return viewport ? viewport.get() : &gameObject();
}

Vec2 ScrollRect::normalizedPosition() const {
  Vec2 out{0, 1};
  if (!content) return out;
  const Rect v = view()->worldRect();
  const Rect c = content->worldRect();
  if (c.w > v.w) out.x = std::clamp((v.x - c.x) / (c.w - v.w), 0.0f, 1.0f);
  if (c.h > v.h) out.y = std::clamp((v.y - c.y) / (c.h - v.h), 0.0f, 1.0f);
  return out;
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
  if (!content) return;
  velocity_ = {};
  slideLeft_ = 0;
  const Rect v = view()->worldRect();
  const Rect c = content->worldRect();
  const Vec2 now = normalizedPosition();
  position = {std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
  Vec2 target = lowerLeft(c);
  // Setting the value it already has must not nudge the content by a rounding error (and report it).
  constexpr float same = 1e-6f;
  if (c.w > v.w && std::abs(position.x - now.x) > same) target.x = v.x - position.x * (c.w - v.w);
  if (c.h > v.h && std::abs(position.y - now.y) > same) target.y = v.y - position.y * (c.h - v.h);
  moveContent(target - lowerLeft(c));
}

namespace {
// How far an area from `at`, `length` long, must move to lie within lo..hi; centred when it is longer.
float intoSpan(float at, float length, float lo, float hi) {
  if (length > hi - lo) return (lo + hi) / 2 - (at + length / 2);
  if (at < lo) return lo - at;
  if (at + length > hi) return hi - (at + length);
  return 0;
}

// Eased out: fast at first, settling at the end (the share of a slide done by `t` of its time, 0..1).
double easeOut(double t) {
  const double left = 1 - std::clamp(t, 0.0, 1.0);
  return 1 - left * left * left;
}
}  // namespace

void ScrollRect::reveal(Rect area, float margin, double seconds) {
  if (!content) return;
  // A slide under way carries the area along with the content.
  const Vec2 pending = slideLeft_ > 0 ? slideDistance_ : Vec2{};
  area.x += pending.x;
  area.y += pending.y;
  const Rect v = view()->worldRect();
  Vec2 need{};
  if (horizontal) need.x = intoSpan(area.x, area.w, v.x + margin, v.x + v.w - margin);
  if (vertical) need.y = intoSpan(area.y, area.h, v.y + margin, v.y + v.h - margin);
  // Already in view: a glide the player started goes on.
  if (std::abs(need.x) < 0.01f && std::abs(need.y) < 0.01f) return;
  velocity_ = {};
  Vec2 total = pending + need;
  Rect c = content->worldRect();
  c.x += total.x;
  c.y += total.y;
  total = total + clampOffset(c);
  if (seconds <= 0) {
    slideLeft_ = 0;
    moveContent(total);
    return;
  }
  slideDistance_ = total;
  slideLeft_ = slideTime_ = seconds;
  world().requestFrame();
}

bool ScrollRect::shows(Rect area) const {
  constexpr float tolerance = 0.01f;
  const Rect v = view()->worldRect();
  return area.x >= v.x - tolerance && area.y >= v.y - tolerance && area.x + area.w <= v.x + v.w + tolerance &&
         area.y + area.h <= v.y + v.h + tolerance;
}

void ScrollRect::slide(double dt) {
  const double done = slideTime_ - slideLeft_;
  const double before = easeOut(done / slideTime_);
  const double share = slideLeft_ <= dt ? 1 : (easeOut((done + dt) / slideTime_) - before) / (1 - before);
  const Vec2 step = slideDistance_ * float(share);
  slideDistance_ = slideDistance_ - step;
  slideLeft_ = share >= 1 ? 0 : slideLeft_ - dt;
  moveContent(step);
  if (slideLeft_ > 0) world().requestFrame();
}

void ScrollRect::onBeginDrag(const PointerEvent&) {
  if (!content || !isActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = {};
  // The finger takes over from a slide.
  slideLeft_ = 0;
  lastContentPosition_ = lowerLeft(content->worldRect());
}

void ScrollRect::onDrag(const PointerEvent& event) {
  if (dragging_) moveContent(event.delta);
}

void ScrollRect::onEndDrag(const PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollRect::start() {
  if (!content)
    log::error("ScrollRect on '" + gameObject().path() +
               "' has no content; set content to the child that scrolls.");
}

void ScrollRect::onDisable() {
  dragging_ = false;
  velocity_ = {};
  // A slide cut short still ends where it was going.
  if (slideLeft_ > 0 && content) moveContent(slideDistance_);
  slideLeft_ = 0;
}

void ScrollRect::lateUpdate() {
  if (!content) return;
  const double dt = world().time().deltaTime;
  if (dt > 0 && dragging_) {
    // The speed the content really moved at (after clamping), so pushing at an end gives no glide.
    const Vec2 moved = lowerLeft(content->worldRect()) - lastContentPosition_;
    const Vec2 now = moved * float(1 / dt);
    velocity_ = velocity_ + (now - velocity_) * float(std::min(1.0, dt * velocityResponse));
  } else if (dt > 0 && slideLeft_ > 0) {
    slide(dt);
  } else if (dt > 0 && inertia && (velocity_.x != 0 || velocity_.y != 0)) {
    velocity_ = velocity_ * float(std::pow(double(decelerationRate), dt));
    if (std::abs(velocity_.x) < restingSpeed) velocity_.x = 0;
    if (std::abs(velocity_.y) < restingSpeed) velocity_.y = 0;
    const Vec2 stoppedBy = moveContent(velocity_ * float(dt));
    // An end stops the glide on that axis.
    if (stoppedBy.x != 0) velocity_.x = 0;
    if (stoppedBy.y != 0) velocity_.y = 0;
  }
  // Content that changed size (or was moved by code) goes back in bounds.
  moveContent({});
  lastContentPosition_ = lowerLeft(content->worldRect());
  // A glide goes on without input.
  if (!dragging_ && (velocity_.x != 0 || velocity_.y != 0)) world().requestFrame();
}

Vec2 ScrollRect::moveContent(Vec2 delta) {
  if (!content) return {};
  const Vec2 before = normalizedPosition();
  shift({horizontal ? delta.x : 0, vertical ? delta.y : 0});
  const Vec2 correction = clampOffset();
  shift(correction);
  const Vec2 after = normalizedPosition();
  if (after != before) onValueChanged.invoke(after);
  return correction;
}

Vec2 ScrollRect::clampOffset() const {
  return clampOffset(content->worldRect());
}

Vec2 ScrollRect::clampOffset(const Rect& c) const {
  const Rect v = view()->worldRect();
  Vec2 offset{};
  if (horizontal) {
    const float leftAligned = v.x, rightAligned = v.x + v.w - c.w;
    const float x = c.w > v.w ? std::clamp(c.x, rightAligned, leftAligned) : leftAligned;
    offset.x = x - c.x;
  }
  if (vertical) {
    const float topAligned = v.y + v.h - c.h, bottomAligned = v.y;
    const float y = c.h > v.h ? std::clamp(c.y, topAligned, bottomAligned) : topAligned;
    offset.y = y - c.y;
  }
  return offset;
}

void ScrollRect::shift(Vec2 delta) {
  if (delta.x == 0 && delta.y == 0) return;
  // The anchored position is in the parent's units; canvas units are those times the parent's scale.
  const Vec2 scale = content->parent() ? content->parent()->worldScale() : Vec2{1, 1};
  Vec2& at = content->rect().anchoredPosition;
  if (scale.x != 0) at.x += delta.x / scale.x;
  if (scale.y != 0) at.y += delta.y / scale.y;
}

}  // namespace engine
