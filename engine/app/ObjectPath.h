// Object paths as automation scripts and tests write them: slash-separated names. The first segment is a
// root (of the active scene or a kept object) or any live object whose name is unique; each further
// segment is a child's name or a number picking a child by index ("Steps_parent/0" is the first step).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class World;

// The object, or null with the reason in error ("no object 'x'", "'a/b' has no child 'c'", ...).
GameObject* findObjectByPath(World& world, std::string_view path, std::string& error);

}  // namespace engine
