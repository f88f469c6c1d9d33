// The pattern every kept manager follows when its object is created: the first one becomes the class's
// instance and is kept across scene loads; a later copy (the next scene's) destroys its own object and
// does nothing more.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

// True when `self` is now the instance; false when it destroyed itself as a second copy.
template <class T>
bool claimSingleton(T& self, engine::Ref<T>& instance) {
  if (instance) {
    self.world().destroy(self.gameObject());
    return false;
  }
  instance = &self;
  self.world().dontDestroyOnLoad(self.gameObject());
  return true;
}
