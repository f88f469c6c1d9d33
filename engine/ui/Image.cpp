#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"

namespace engine {

namespace {
void sizeTo(RectTransform& rect, Vec2 size) {
  // Native size is an absolute size: stretched anchors collapse onto the lower-left one.
  rect.anchorMax = rect.anchorMin;
  rect.sizeDelta = size;
}
}  // namespace

void Image::setNativeSize() {
  if (sprite) sizeTo(rect(), sprite->pixelSize());
}

void RawImage::setNativeSize() {
  if (texture) sizeTo(rect(), texture->size());
}

}  // namespace engine
