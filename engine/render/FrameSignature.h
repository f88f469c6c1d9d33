// FrameSignature: a fingerprint of what a frame would draw (the draw list's rectangles, clips, alphas and
// rotations, and every graphic's own state: colours, sprites, textures, texts and their styles, particles,
// batched pieces, the camera's background), so that a loop can leave a frame undrawn and unpresented when
// nothing visible changed. Cheap next to drawing: no pixel is touched.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/DrawList.h"

namespace engine {

class GameObject;
class World;

uint64_t frameSignature(World& world, const ViewMapping& mapping);
// The same with the world's draw list already built for this frame (so a drawn frame builds it once).
uint64_t frameSignature(World& world, const ViewMapping& mapping, const std::vector<DrawItem>& items);
// The fingerprint of what an object's own active graphics show, wherever it stands. With evenInactive,
// of what its enabled graphics would show were it active (an object kept off the screen).
uint64_t lookSignature(const GameObject& object, bool evenInactive = false);

}  // namespace engine
