// The high-contrast palette: each colour of the game's palette and of the frame's settings record beside
// the stronger colour drawn in its place while the player has high contrast on (engine::Appearance).
// Keys go darker under their white captions, light faces stay light under dark ink, the background goes
// deep enough for white type. The boards go near black and every state face on them light (4.5:1 from
// the board), its letters and mark turning dark as they read on the face (engine::Graphic::readsOn).
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"

class Manger_base;

namespace widgets {

inline constexpr engine::Color kHighContrastInk{0.04f, 0.05f, 0.10f, 1};

std::vector<std::pair<engine::Color, engine::Color>> highContrastSwaps(const Manger_base& frame);

}  // namespace widgets
