// Behaviour attached to a GameObject, with the lifecycle the game relies on:
// awake (when its object is first active) -> onEnable -> start (before its first update) -> update and
// lateUpdate each frame -> onDisable -> onDestroy. Routines and repeating timers started on a component
// belong to it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class World;
struct RectTransform;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  RectTransform& rect() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  // Runs the routine at once up to its first wait; it is stopped when this component is disabled or
  // destroyed.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  // Repeating timer by name: first run after firstDelay seconds, then every interval seconds.
  void invokeRepeating(const std::string& name, double firstDelay, double interval,
                       std::function<void()> run);
  // Cancels every pending run of the named timer, also from inside its own run.
  void cancelInvoke(const std::string& name);
  bool isInvoking(const std::string& name) const;

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The three per-frame passes. The world calls each only on the components that override it: the base
  // version, run once, takes its component off that pass's list, so an override must not call it.
  virtual void update();
  // After every update and routine of the frame: animation and layout settle here, before drawing.
  virtual void lateUpdate();
  virtual void fixedUpdate();
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool on_ = false;  // onEnable has run and onDisable has not
  bool started_ = false;
  bool destroyed_ = false;
  // Whether the per-frame passes are overridden, as far as the world knows yet.
  bool hasUpdate_ = true;
  bool hasLateUpdate_ = true;
  bool hasFixedUpdate_ = true;
};

}  // namespace engine
