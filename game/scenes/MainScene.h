// The "Main" scene: the first scene, which builds the kept objects, and the game's home screen.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

void registerMainScene(engine::World& world);
// The pictures the menu shows from its first frame, for the window to read while it starts.
std::vector<std::string> mainMenuPictures();
