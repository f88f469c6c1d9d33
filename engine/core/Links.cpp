#include "engine/core/Links.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

LinkOpener& currentOpener() {
  static LinkOpener opener;
  return opener;
}

void openWithSystem(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0)
    log::error("Could not open the link '" + url + "': " + SDL_GetError());
}

}  // namespace

void openUrl(const std::string& url) {
  if (url.empty()) {
    log::error("A link to open is empty; check the build settings");
    return;
  }
  if (currentOpener())
    currentOpener()(url);
  else
    openWithSystem(url);
}

LinkOpener setLinkOpener(LinkOpener opener) {
  LinkOpener previous = std::move(currentOpener());
  currentOpener() = std::move(opener);
  return previous;
}

}  // namespace engine
