/*
 * Turns mouse, touch, keyboard and injected input into presses, drags, clicks and text for the UI.
 * Events only join a queue when they arrive; the world's Input hook drains it once per frame,
 * ahead of update, so components see that frame's flags and movement. A press hit-tests the screen
 * and remembers its button, drag handler and entered handler, which later moves and the release
 * work from. One pointer is followed at a time. The input must be attached to a world before SDL
 * events or hit tests are of use.
 */
#include "engine/input/PointerInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EnabledGraphics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// The topmost raycast target under a pixel; object is null when nothing was hit.
struct PointerInput::Hit {
  GameObject* object = nullptr;
  // No CanvasGroup above the object makes it non-interactable.
  bool interactable = false;
};

namespace {

// The nearest component on the object or an ancestor that implements H and is live.
template <class H>
struct Found {
  // The same object seen two ways: component is what gets stored and compared later, handler is
  // what gets called.
  Component* component = nullptr;
  H* handler = nullptr;
  explicit operator bool() const { return handler != nullptr; }
  H* operator->() const { return handler; }
};

// Walks from the object up to its root. A disabled handler does not end the search, so an enabled
// one further up still gets the event.
template <class H>
Found<H> handlerFor(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) return {c.get(), h};
  return {};
}

// For a component remembered from an earlier event: it may have been disabled since, so its state
// is asked again before each call.
template <class H>
H* handlerOf(const Ref<Component>& component) {
  Component* c = component.get();
  return c && c->isActiveAndEnabled() ? dynamic_cast<H*>(c) : nullptr;
}

// Any state: whether it may be clicked is asked on release.
template <class T>
T* nearest(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent())
    if (auto* t = o->getComponent<T>()) return t;
  return nullptr;
}

float distance(Vec2 a, Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

PointerInput::~PointerInput() {
  // The world's services go after its objects but before its hooks, so the hook can still be removed.
  detach();
}

// Fetches the world's shared instance and hooks it up on first use; later calls find it attached
// and change nothing.
PointerInput& PointerInput::of(World& world) {
  auto& input = world.service<PointerInput>();
  input.attach(world);
  return input;
}

void PointerInput::attach(World& world) {
  // Leaving early keeps the queue and a press in progress; going on would detach and drop both.
  if (world_ == &world) return;
  detach();
  world_ = &world;
  hookId_ = world.addHook(World::Phase::Input, [this] { runFrame(); });
}

// Forgets the press without calling any up, click or end-drag handler. The hook captures this
// object, so it must be removed before the object goes. Calling it again is harmless.
void PointerInput::detach() {
  if (world_) world_->removeHook(hookId_);
  world_ = nullptr;
  hookId_ = 0;
  queue_.clear();
  held_ = false;
  finishPress();
  source_ = Source::None;
}

// --- Injection

void PointerInput::press(Vec2 pixel) {
  // The pixel is stored raw and mapped to view units when the frame handles it, with the mapping
  // of that moment.
  queue_.push_back({Queued::Kind::Press, pixel, {}});
}
void PointerInput::moveTo(Vec2 pixel) {
  queue_.push_back({Queued::Kind::Move, pixel, {}});
}
void PointerInput::release() {
  queue_.push_back({Queued::Kind::Release, {}, {}});
}
void PointerInput::pressBack() {
  queue_.push_back({Queued::Kind::Back, {}, {}});
}
void PointerInput::typeText(std::string utf8) {
  queue_.push_back({Queued::Kind::Text, {}, std::move(utf8)});
}
void PointerInput::backspace() {
  queue_.push_back({Queued::Kind::Backspace, {}, {}});
}

// Translates SDL events into queued ones. source_ names the device that owns the press; until that
// device lets go, presses from the other, or from a second finger, are dropped.
void PointerInput::handleEvent(const SDL_Event& event) {
  if (!world_) {
    if (!warnedDetached_)
      log::error("PointerInput got an SDL event before it was attached; use PointerInput::of(world).");
    warnedDetached_ = true;
    return;
  }
  const Platform& platform = world_->platform();
  auto fingerPixel = [&](const SDL_TouchFingerEvent& f) {
    // SDL gives touch positions as fractions of the window: x 0.5 on a screen 800 wide becomes
    // pixel 400.
    return Vec2{f.x * float(platform.screenWidth), f.y * float(platform.screenHeight)};
  };
  auto isOurFinger = [&](const SDL_TouchFingerEvent& f) {
    return source_ == Source::Finger && f.touchId == touchId_ && f.fingerId == fingerId_;
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes up mouse events from touches; those would repeat what the finger events
      // already say.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (source_ != Source::None) break;
      source_ = Source::Mouse;
      press({float(event.button.x), float(event.button.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (source_ != Source::Mouse) break;
      source_ = Source::None;
      release();
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || source_ == Source::Finger) break;
      moveTo({float(event.motion.x), float(event.motion.y)});
      break;
    case SDL_FINGERDOWN:
      // Touches SDL makes up from the mouse would double the mouse's own events.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::None) break;
      source_ = Source::Finger;
      touchId_ = event.tfinger.touchId;
      fingerId_ = event.tfinger.fingerId;
      press(fingerPixel(event.tfinger));
      break;
    case SDL_FINGERMOTION:
      if (isOurFinger(event.tfinger)) moveTo(fingerPixel(event.tfinger));
      break;
    case SDL_FINGERUP:
      if (!isOurFinger(event.tfinger)) break;
      source_ = Source::None;
      // A release carries no position, and handleRelease tests the last known pixel, so the
      // lifting point has to be queued first.
      moveTo(fingerPixel(event.tfinger));
      release();
      break;
    case SDL_TEXTINPUT:
      typeText(event.text.text);
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      const bool command = (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
      if (key == SDLK_BACKSPACE) {
        backspace();
      } else if (key == SDLK_v && command) {
        // Empty (and still to be freed) when the clipboard holds no text.
        if (char* text = SDL_GetClipboardText()) {
          if (*text) typeText(text);
          SDL_free(text);
        }
      } else if ((key == SDLK_AC_BACK || key == SDLK_ESCAPE) && platform.isAndroid() && !event.key.repeat) {
        pressBack();
      }
      break;
    }
    default:
      break;
  }
}

// --- State

float PointerInput::axis(std::string_view name) const {
  if (name == "Mouse Y") return frameMovement_.y;
  if (name == "Mouse X") return frameMovement_.x;
  // insert reports true only for a name not seen before, so asking every frame logs one error.
  if (unknownAxes_.insert(std::string(name)).second)
    log::error("PointerInput has no axis \"" + std::string(name) + "\"; use \"Mouse X\" or \"Mouse Y\".");
  return 0;
}

InputField* PointerInput::focusedField() const {
  if (!world_) return nullptr;
  for (auto* field : world_->findObjectsOfType<InputField>())
    if (field->focused() && field->isActiveAndEnabled()) return field;
  return nullptr;
}

GameObject* PointerInput::hitTest(Vec2 pixel) {
  if (!world_) {
    log::error("PointerInput::hitTest needs a world; attach it first (PointerInput::of(world)).");
    return nullptr;
  }
  return hitAt(pixel).object;
}

PointerInput::Hit PointerInput::hitAt(Vec2 pixel) {
  // A handler may detach the input in the middle of handleMove, which then still comes here; the
  // empty hit lets it finish quietly.
  if (!world_) return {};
  const ViewMapping mapping = ViewMapping::of(*world_);
  const Vec2 point = mapping.toView(pixel);
  // Only the graphics that are enabled on active objects can take the press; of those under the point,
  // the last drawn is on top.
  Hit top;
  DrawOrder topOrder;
  for (Graphic* graphic : world_->service<EnabledGraphics>().all()) {
    if (!graphic->raycastTarget) continue;
    GameObject& object = graphic->gameObject();
    // The draw item and order belong to the object, so another graphic on the current top object
    // cannot change the result.
    if (&object == top.object) continue;
    const std::optional<DrawItem> item = drawItemOf(object, mapping);
    if (!item || !item->blocksRaycasts) continue;
    if (!item->rect.contains(point) || (item->clip && !item->clip->contains(point))) continue;
    DrawOrder order = drawOrderOf(object);
    // On equal order the later graphic in the list wins.
    if (top.object && order < topOrder) continue;
    // A non-interactable object still takes the top place and hides what lies below it; callers
    // decide what the flag forbids.
    top = {&object, item->interactable};
    topOrder = std::move(order);
  }
  return top;
}

// --- The frame

void PointerInput::runFrame() {
  // These hold for one frame. A press and a release queued together are both handled now, so both
  // flags can be true at once.
  pressedThisFrame_ = releasedThisFrame_ = backPressedThisFrame_ = false;
  frameMovement_ = {};
  // Handlers may queue more; that waits for the next frame.
  auto events = std::move(queue_);
  queue_.clear();
  for (auto& e : events) {
    if (!world_) break;  // a handler detached us
    // Hovering is not the player acting; everything else wakes the resting attention animations.
    if (e.kind != Queued::Kind::Move || held_) world_->noteInput();
    switch (e.kind) {
      case Queued::Kind::Press:
        handlePress(e.pixel);
        break;
      case Queued::Kind::Move:
        handleMove(e.pixel);
        break;
      case Queued::Kind::Release:
        handleRelease();
        break;
      case Queued::Kind::Back:
        backPressedThisFrame_ = true;
        break;
      case Queued::Kind::Text:
        if (auto* field = focusedField()) field->insert(e.text);
        break;
      case Queued::Kind::Backspace:
        if (auto* field = focusedField()) field->deleteBackward();
        break;
    }
  }
}

void PointerInput::handlePress(Vec2 pixel) {
  // One pointer: a second press while it is down is another finger.
  if (held_) return;
  const ViewMapping mapping = ViewMapping::of(*world_);
  pixel_ = pixel;
  position_ = mapping.toView(pixel);
  held_ = true;
  pressedThisFrame_ = true;

  const Hit hit = hitAt(pixel);
  pressed_ = hit.object;
  pressedButton_ = nearest<Button>(hit.object);
  // Chosen at press time and kept for the whole drag, wherever the pointer goes. It may sit on an
  // ancestor of the pressed button, so one press can become either a click or a drag.
  dragTarget_ = handlerFor<DragHandler>(hit.object).component;
  // The pressed object counts as entered: coming back to it after leaving is the next entry.
  entered_ = handlerFor<PointerEnterHandler>(hit.object).component;
  pressPixel_ = pixel;
  lastDragPosition_ = position_;
  dragging_ = false;

  // Pressing outside an interactable field passes null, which takes the focus from whichever field
  // had it.
  focus(hit.interactable ? nearest<InputField>(hit.object) : nullptr);
  if (auto down = handlerFor<PointerDownHandler>(hit.object)) down->onPointerDown({position_, {}});
}

void PointerInput::handleMove(Vec2 pixel) {
  const Vec2 position = ViewMapping::of(*world_).toView(pixel);
  const Vec2 delta = position - position_;
  // Adds up all moves of the frame: (3, 0) then (2, 1) gives (5, 1). Moves without a press count
  // too.
  frameMovement_ = frameMovement_ + delta;
  position_ = position;
  pixel_ = pixel;
  if (!held_) return;

  // Measured in screen pixels from the press point. With a threshold of 10 and 3 pixels per point,
  // a drag starts beyond 30 pixels; densities below 1 count as 1.
  const float slop = dragThreshold * std::max(1.0f, world_->platform().pixelsPerPoint);
  if (!dragging_ && dragTarget_ && distance(pixel, pressPixel_) > slop) {
    dragging_ = true;
    if (auto* drag = handlerOf<DragHandler>(dragTarget_)) drag->onBeginDrag({lastDragPosition_, {}});
  }
  if (dragging_) {
    // Until the drag starts, lastDragPosition_ stays at the press position, so the first onDrag
    // also covers the distance travelled within the threshold.
    const Vec2 dragDelta = position - lastDragPosition_;
    lastDragPosition_ = position;
    if (auto* drag = handlerOf<DragHandler>(dragTarget_)) drag->onDrag({position, dragDelta});
  }

  const auto enter = handlerFor<PointerEnterHandler>(hitAt(pixel).object);
  if (enter.component == entered_.get()) return;
  // Also stored when null, so leaving a handler and coming back to it calls onPointerEnter again.
  entered_ = enter.component;
  if (enter) enter->onPointerEnter({position, delta});
}

void PointerInput::handleRelease() {
  if (!held_) return;
  held_ = false;
  releasedThisFrame_ = true;

  // Tested afresh, because the pointer or the UI may have moved since the press; a click needs the
  // same button under both.
  const Hit hit = hitAt(pixel_);
  const PointerEvent event{position_, {}};
  const Ref<GameObject> pressed = pressed_;
  const Ref<Button> button = pressedButton_;
  const Ref<Component> drag = dragTarget_;
  const bool dragged = dragging_;
  // Cleared first: a handler may start the next press.
  finishPress();

  // Goes to the handler above the object that was pressed, even if the pointer has since left it.
  if (auto up = handlerFor<PointerUpHandler>(pressed.get())) up->onPointerUp(event);
  // A drag is not a click, even when it ends back on the button.
  if (button && !dragged && hit.interactable && nearest<Button>(hit.object) == button.get() &&
      button->clickable())
    button->click();
  if (dragged)
    if (auto* handler = handlerOf<DragHandler>(drag)) handler->onEndDrag(event);
}

// Leaves held_ alone; both callers clear it themselves beforehand.
void PointerInput::finishPress() {
  pressed_.reset();
  pressedButton_.reset();
  dragTarget_.reset();
  entered_.reset();
  dragging_ = false;
}

// Keeps at most one active field focused: the others lose focus before the new one gains it. Null
// only clears.
void PointerInput::focus(InputField* field) {
  for (auto* other : world_->findObjectsOfType<InputField>())
    if (other != field && other->focused()) other->setFocused(false);
  if (field) field->setFocused(true);
}

}  // namespace engine
