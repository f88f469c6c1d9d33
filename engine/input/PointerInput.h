// PointerInput: the one pointer of a world (the mouse, or the first finger on a touch screen), the back
// key and typed text. Events arrive in screen pixels (origin top-left, y down) from SDL or from a script,
// wait in a queue, and are handled in order at the start of the next frame (the world's input phase):
// the hit test picks the topmost raycast target, and the pointer handlers, buttons, drags and input
// fields under it hear about it. The hit test looks at the world's enabled graphics only
// (EnabledGraphics) and builds no draw list, so a press or a move costs the same however much scenery the
// screen has. Game code polls the state of the frame (held, pressed, released, back, the "Mouse Y" axis)
// from its updates.
//
// One instance per world, as a service: PointerInput::of(world) (or world.service<PointerInput>() and
// attach(world)). Positions given to game code are view units: canvas units with the origin at the
// screen's centre and y up (for objects outside any canvas, add the main camera's position).
#pragma once

#include <SDL_events.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class Component;
class GameObject;
class InputField;
class World;

class PointerInput {
 public:
  PointerInput() = default;
  ~PointerInput();
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  // The world's instance, attached to it.
  static PointerInput& of(World& world);

  // Handles the queue in every input phase of the world from now on (again: nothing changes; another
  // world: moves there). Must not outlive the world, which the world's own service never does.
  void attach(World& world);
  void detach();
  bool attached() const { return world_ != nullptr; }

  // Movement past this many points (the platform's pixelsPerPoint) turns a press on a drag handler into a
  // drag: a finger that wobbles while it taps still taps, on a dense screen as on a plain one.
  float dragThreshold = 5;

  // --- Injection, in screen pixels; handled in the next input phase, in order.
  void press(Vec2 pixel);
  void moveTo(Vec2 pixel);
  void release();
  void pressBack();
  void typeText(std::string utf8);
  void backspace();
  // Left mouse button and motion, the first finger (others are ignored while it is down), text input,
  // backspace, Ctrl+V, and the back key (Android's back, or Escape, only when the platform is Android).
  // Mouse events SDL makes up from touches are dropped: the finger events already carry them.
  void handleEvent(const SDL_Event& event);

  // --- State of this frame, for game code.
  // The button is down.
  bool held() const { return held_; }
  bool pressedThisFrame() const { return pressedThisFrame_; }
  bool releasedThisFrame() const { return releasedThisFrame_; }
  bool backPressedThisFrame() const { return backPressedThisFrame_; }
  // "Mouse X" / "Mouse Y": the pointer's movement this frame in view units (y up); 0 when it is still.
  // Other names read 0 and log once.
  float axis(std::string_view name) const;
  // Where the pointer is, in view units.
  Vec2 position() const { return position_; }
  // The input field that typed text goes to, if any.
  InputField* focusedField() const;

  // The topmost object under the pixel that takes presses: it has an enabled Graphic with raycastTarget,
  // its rectangle (inside its clip) holds the point, and no CanvasGroup above lets presses through.
  GameObject* hitTest(Vec2 pixel);

 private:
  struct Queued {
    enum class Kind { Press, Move, Release, Back, Text, Backspace } kind;
    Vec2 pixel;
    std::string text;
  };
  struct Hit;

  void runFrame();
  Hit hitAt(Vec2 pixel);
  void handlePress(Vec2 pixel);
  void handleMove(Vec2 pixel);
  void handleRelease();
  void focus(InputField* field);
  void finishPress();

  World* world_ = nullptr;
  int hookId_ = 0;
  std::vector<Queued> queue_;

  bool held_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  bool backPressedThisFrame_ = false;
  Vec2 frameMovement_;
  Vec2 position_;
  Vec2 pixel_;

  // The press in progress.
  Ref<GameObject> pressed_;
  Ref<Button> pressedButton_;
  Ref<Component> dragTarget_;
  Ref<Component> entered_;
  Vec2 pressPixel_;
  Vec2 lastDragPosition_;
  bool dragging_ = false;

  // SDL: what drives the pointer now (the mouse, or one finger of one touch device).
  enum class Source { None, Mouse, Finger } source_ = Source::None;
  long long touchId_ = 0;
  long long fingerId_ = 0;
  bool warnedDetached_ = false;
  mutable std::set<std::string, std::less<>> unknownAxes_;
};

}  // namespace engine
