// PictureZoom: the four-pictures board's enlarged picture. A tap on a picture opens it over the board,
// big enough to make out the details; a tap anywhere closes it again.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Texture.h"

namespace engine {
class Animation;
class RawImage;
}  // namespace engine

class PictureZoom : public engine::Component {
 public:
  engine::Ref<engine::RawImage> picture;
  // Plays "show" when the picture opens.
  engine::Ref<engine::Animation> card;

  // Opens on the picture; a missing picture opens nothing.
  void open(std::shared_ptr<const engine::Texture> texture);
  void close();
  bool isOpen() const;
};
