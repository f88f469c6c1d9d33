#include "game/scenes/HighContrastPalette.h"

#include "engine/services/ServiceScreens.h"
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
  };
  // The frame's colours come from its settings record.
  const std::pair<Color, Color> fromFrame[] = {
      {frame.ColorA, {0.06f, 0.14f, 0.42f, 1}}, {frame.ColorB, {0.18f, 0.10f, 0.40f, 1}},
      {frame.ColorC, {0.36f, 0.08f, 0.20f, 1}}, {frame.top_panel, {0.03f, 0.04f, 0.12f, 1}},
      {frame.green, {0.0f, 0.48f, 0.20f, 1}},   {frame.red, {0.80f, 0.04f, 0.10f, 1}},
      {frame.black, {0.40f, 0.42f, 0.60f, 1}},  {frame.select1, {1.0f, 0.84f, 0.0f, 1}},
      {frame.select2, {0.45f, 0.78f, 1.0f, 1}},
  };
  swaps.insert(swaps.end(), std::begin(fromFrame), std::end(fromFrame));
  return swaps;
}

}  // namespace widgets
