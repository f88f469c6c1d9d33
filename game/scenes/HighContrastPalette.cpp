#include "game/scenes/HighContrastPalette.h"

#include "engine/services/ServiceScreens.h"
#include "game/MapManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/scenes/Widgets.h"

using engine::Color;

namespace widgets {

std::vector<std::pair<Color, Color>> highContrastSwaps(const Manger_base& frame) {
  std::vector<std::pair<Color, Color>> swaps = {
      {kInk, kHighContrastInk},
      {kMutedInk, kHighContrastInk},
      {kPrimary, {0.08f, 0.22f, 0.66f, 1}},
      {kAccent, {0.66f, 0.30f, 0.0f, 1}},
      {kGood, {0.04f, 0.42f, 0.18f, 1}},
      {kQuiet, {0.90f, 0.92f, 0.97f, 1}},
      {kDim, {0.0f, 0.0f, 0.04f, 0.82f}},
      {kLogoPink, {0.62f, 0.14f, 0.40f, 1}},
      // The advertising service's own key, under its white caption.
      {engine::kServiceAccent, {0.06f, 0.30f, 0.72f, 1}},
      // The traced word's pill on the deep background: light, under dark letters.
      {kTracePill, {0.90f, 0.92f, 0.97f, 1}},
      {kTracePillRefused, {1.0f, 0.76f, 0.76f, 1}},
      {kTracePillBonus, {1.0f, 0.86f, 0.46f, 1}},
      {kOnTracePill, kHighContrastInk},
      // Boards go near black; the faces on them go light, their letters and marks dark (Graphic::readsOn).
      {kDeepBoard, {0.0f, 0.0f, 0.02f, 1}},
      {kKeyTray, {0.03f, 0.04f, 0.10f, 1}},
      // A traced path's discs stand out from the board around the tiles, under dark letters.
      {kTraceLine, {0.36f, 0.56f, 1.0f, 1}},
      {kTraceLineRefused, {1.0f, 0.36f, 0.36f, 1}},
      {MapManger::passedColor, {0.0f, 0.40f, 0.16f, 1}},
      // Lighter than the found cells' light green, so that the two stay apart to every eye.
      {kRevealedCell, {1.0f, 0.94f, 0.72f, 1}},
  };
  // The frame's colours come from its settings record.
  const std::pair<Color, Color> fromFrame[] = {
      {frame.ColorA, {0.06f, 0.14f, 0.42f, 1}}, {frame.ColorB, {0.18f, 0.10f, 0.40f, 1}},
      {frame.ColorC, {0.36f, 0.08f, 0.20f, 1}}, {frame.top_panel, {0.03f, 0.04f, 0.12f, 1}},
      {frame.green, {0.24f, 0.76f, 0.38f, 1}},  {frame.red, {1.0f, 0.42f, 0.42f, 1}},
      {frame.black, {0.56f, 0.60f, 0.74f, 1}},  {frame.select1, {1.0f, 0.84f, 0.0f, 1}},
      {frame.select2, {0.45f, 0.78f, 1.0f, 1}},
  };
  swaps.insert(swaps.end(), std::begin(fromFrame), std::end(fromFrame));
  // The found words' colours, light on the board in the same six hues.
  const Color foundLight[] = {{1.0f, 0.62f, 0.28f, 1}, {0.48f, 0.88f, 0.52f, 1}, {0.56f, 0.72f, 1.0f, 1},
                              {1.0f, 0.60f, 0.84f, 1}, {0.78f, 0.66f, 1.0f, 1},  {0.30f, 0.86f, 0.86f, 1}};
  for (size_t i = 0; i < frame.ArrayColors.size() && i < std::size(foundLight); ++i)
    swaps.emplace_back(frame.ArrayColors[i], foundLight[i]);
  return swaps;
}

}  // namespace widgets
