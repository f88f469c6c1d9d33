// The desktop's link opener: the system's handler for the link's scheme (a browser for web addresses).
#include <SDL.h>

#include "engine/core/Links.h"
#include "engine/core/Log.h"

namespace engine {

void Links::useSystem() {
  opener_ = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) log::error("Could not open the link '" + url + "': " + SDL_GetError());
  };
}

}  // namespace engine
