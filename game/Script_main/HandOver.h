// HandOver: the level the launcher hands to the puzzle scene it opens, a per-world service
// (World::service<HandOver>()). Each kind keeps its record and pictures in a type of its own (such as
// CrosswordHandOver beside Manger1); the launcher replaces it at every step of the kind it opens, and the
// kind's scene gives a copy to its controller when it builds it. What was handed over stays until the next
// step is opened, and it belongs to one world.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/World.h"

class HandOver {
 public:
  // The kind's hand-over; a default one until the launcher hands one over.
  template <class T>
  T& of() {
    std::shared_ptr<void>& slot = items_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  static HandOver& in(engine::World& world) { return world.service<HandOver>(); }
  // Lets go of every kind's hand-over: a step opened hands over its own kind only, and the last level of
  // each other kind would otherwise keep its record and pictures (and the renderer's copies) all run.
  void clear() { items_.clear(); }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> items_;
};
