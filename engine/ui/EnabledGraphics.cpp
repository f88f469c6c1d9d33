#include "engine/ui/EnabledGraphics.h"

#include "engine/ui/Graphic.h"

namespace engine {

void EnabledGraphics::add(Graphic& graphic) {
  if (graphic.slot_ != Graphic::kNoSlot) return;
  graphic.slot_ = graphics_.size();
  graphics_.push_back(&graphic);
}

void EnabledGraphics::remove(Graphic& graphic) {
  const size_t slot = graphic.slot_;
  if (slot >= graphics_.size() || graphics_[slot] != &graphic) return;
  // The last one takes the freed place: no search, and the order does not matter.
  graphics_[slot] = graphics_.back();
  graphics_[slot]->slot_ = slot;
  graphics_.pop_back();
  graphic.slot_ = Graphic::kNoSlot;
}

}  // namespace engine
