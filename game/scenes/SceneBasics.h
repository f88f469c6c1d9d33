// What every scene of the game opens with: the main camera, the scene's canvas bound to it and the
// themed background.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Returns the canvas's object, for the scene's own content.
engine::GameObject& buildSceneBasics(engine::World& world);
