// ServiceScreens: what the desktop's stand-ins for a phone's own screens (the purchase sheet, the test
// adverts, the consent forms) share, so that they look like one system: its colours, a kept full-screen
// cover over the game's canvases, and a rounded key with a caption.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Button;
class GameObject;
class World;

inline constexpr Color kServiceInk{0.11f, 0.12f, 0.16f, 1};
inline constexpr Color kServiceMuted{0.38f, 0.40f, 0.46f, 1};
inline constexpr Color kServiceAccent{0.04f, 0.48f, 1.0f, 1};
inline constexpr Color kServiceQuiet{0.90f, 0.91f, 0.94f, 1};

// A root canvas drawn over the game's (sorting order `order`), kept across scene loads; its colour covers
// the screen and it takes every press meant for the game behind it.
GameObject& buildServiceCover(World& world, const std::string& name, int order, Color color);

// A rounded key tinted `color` with its caption (child "label") in bold.
Button& buildServiceKey(World& world, const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                        const std::string& caption, Color color, Color captionColor, int fontSize,
                        std::function<void()> onClick);

}  // namespace engine
