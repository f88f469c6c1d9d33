// RectMask: clips everything under its object to the object's rectangle (the viewport of a scroll view).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
