#include "engine/app/PicturesAhead.h"

#include <SDL.h>

#include <utility>

#include "engine/ui/Texture.h"

namespace engine {

PicturesAhead::PicturesAhead(std::string assetsRoot, std::vector<std::string> paths) {
  // Nothing to read, no thread.
  if (paths.empty()) return;
  reading_ = std::async(std::launch::async, [root = std::move(assetsRoot), paths = std::move(paths)] {
    auto read = std::make_unique<Resources>();
    read->setRoot(root);
    // Decoded here as well: a picture's pixels are otherwise decoded when it is first drawn.
    for (const std::string& path : paths)
      if (auto texture = read->texture(path)) texture->rgba();
    // SDL keeps an error buffer for each thread that calls it; a thread SDL did not make frees its own.
    SDL_TLSCleanup();
    return read;
  });
}

PicturesAhead::~PicturesAhead() {
  if (reading_.valid()) reading_.wait();
}

void PicturesAhead::handTo(Resources& resources) {
  if (reading_.valid()) resources.adoptTextures(*reading_.get());
}

}  // namespace engine
