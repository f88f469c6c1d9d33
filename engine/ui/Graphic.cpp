/*
 * Enters the graphic in its world's hit-test list and takes it out; repeated calls change nothing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/World.h"
#include "engine/ui/EnabledGraphics.h"

namespace engine {

void Graphic::onEnable() {
  world().service<EnabledGraphics>().add(*this);
}

void Graphic::onDisable() {
  world().service<EnabledGraphics>().remove(*this);
}

}  // namespace engine
