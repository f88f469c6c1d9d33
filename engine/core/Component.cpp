/*
 * Connects a component to the services of its world, which it reaches through its owner. Routines
 * and timers are registered with the component itself as the key, so they can be stopped per
 * component. Enabling only flips a flag here; the world carries out what follows from it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

RectTransform& Component::rect() const {
  return owner_->rect();
}
World& Component::world() const {
  return owner_->world();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // During a build the owner is queued instead of refreshed at once; enabled_ already holds the
  // new value by then.
  if (world().buildDepth_ > 0)
    world().queueActivation(*owner_);
  else
    world().refresh(*this);
}

void Component::update() {
  hasUpdate_ = false;
  world().frameListsChanged();
}

void Component::lateUpdate() {
  hasLateUpdate_ = false;
  world().frameListsChanged();
}

void Component::fixedUpdate() {
  hasFixedUpdate_ = false;
  world().frameListsChanged();
}

bool Component::isActiveAndEnabled() const {
  // The owner's destruction counts even while this component's own destroyed_ is still false.
  return enabled_ && !destroyed_ && owner_->activeInHierarchy() && !owner_->destroying();
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    log::error("A routine cannot start on '" + owner_->path() +
               "': its object is inactive or being destroyed. Activate the object first.");
    // The caller gets an empty handle, and the routine never reaches the scheduler.
    return {};
  }
  return world().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
  world().routines().stop(handle);
}
void Component::stopAllRoutines() {
  world().routines().stopAll(*this);
}

void Component::invokeRepeating(const std::string& name, double firstDelay, double interval,
                                std::function<void()> run) {
  world().timers().start(*this, name, world().time().time, firstDelay, interval, std::move(run));
}

void Component::cancelInvoke(const std::string& name) {
  world().timers().cancel(*this, name);
}

bool Component::isInvoking(const std::string& name) const {
  return world().timers().active(*this, name);
}

}  // namespace engine
