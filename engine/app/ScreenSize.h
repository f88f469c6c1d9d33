// ScreenSize: the window's size in pixels, and how many pixels make one of the system's points (the unit
// touch targets are measured in), read into the world's platform when a window opens and when it resizes.
#pragma once

#include <SDL.h>

namespace engine {

struct Platform;

void readScreenSize(SDL_Window* window, SDL_Renderer* renderer, Platform& platform);

}  // namespace engine
