#include "engine/app/ScreenSize.h"

#include "engine/core/Platform.h"

namespace engine {

void readScreenSize(SDL_Window* window, SDL_Renderer* renderer, Platform& platform) {
  SDL_GetRendererOutputSize(renderer, &platform.screenWidth, &platform.screenHeight);
  int pointsWide = 0, pointsHigh = 0;
  SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
  // The window's size is in points where the system scales (phones, high-density desktops).
  if (pointsWide > 0 && platform.screenWidth > 0)
    platform.pixelsPerPoint = float(platform.screenWidth) / float(pointsWide);
}

}  // namespace engine
