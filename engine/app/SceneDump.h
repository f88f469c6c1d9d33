// SceneDump: the whole tree of the active scene and the kept objects as JSON, for automation scripts and
// end-to-end tests to read. Per object: name, active flags, rectangle in canvas units, component types,
// and what the components show (text, colour, sprite, interactable); an ArabicText gives both its logical
// text and the visual form it produced.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Json.h"

namespace engine {

class GameObject;
class World;

Json dumpWorld(World& world);
Json dumpObject(const GameObject& object);
// The component's class name without namespaces ("Button", "Manger1").
std::string componentTypeName(const std::type_info& type);

}  // namespace engine
