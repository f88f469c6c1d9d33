// What every scene of the game opens with: the main camera (fitted to the screen so that the design's
// 414 x 896 area always shows), the scene's canvas bound to it and the themed background.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Returns the canvas's object, for the scene's own content.
engine::GameObject& buildSceneBasics(engine::World& world);
