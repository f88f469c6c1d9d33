// Appearance: the player's reading choices, honoured by the renderer for every screen at once, a per-world
// service. Text scale: every label is drawn that much larger, but never past its own rectangle (it then
// fits the rectangle, and never drops below its own size), so a larger text re-flows inside the layout
// instead of running into its neighbours. High contrast: the game's palette is swapped, colour for colour,
// for a stronger one as it is drawn, so that every screen, whoever built it, changes at once and at the
// moment the player chooses it.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Graphic;

class Appearance {
 public:
  float textScale() const { return textScale_; }
  // 1 is the labels' own size; below 1 is read as 1.
  void setTextScale(float scale);

  bool highContrast() const { return highContrast_; }
  void setHighContrast(bool on) { highContrast_ = on; }
  // The pairs (palette colour, its high-contrast form), matched on red, green and blue.
  void setContrastSwaps(std::vector<std::pair<Color, Color>> swaps) { swaps_ = std::move(swaps); }

  // The colour as drawn: its high-contrast form while high contrast is on and the colour is in the
  // table (with the drawn colour's own alpha, so that fades still fade), else the colour itself.
  // A graphic drawn on a face (Graphic::readsOn) takes the dark or the light ink, whichever stands out
  // more from the face as shown, with its own alpha.
  Color shown(Color color, const Graphic* face = nullptr) const;
  // A label's colour as drawn: as above, and a colour the table does not hold goes to the dark or the light
  // ink, whichever it is nearer, so that text the table never heard of still reads.
  Color shownText(Color color, const Graphic* face = nullptr) const;
  void setTextInks(Color dark, Color light) {
    darkInk_ = dark;
    lightInk_ = light;
  }

 private:
  std::optional<Color> swapped(Color color) const;
  Color inkOn(Color face, float alpha) const;

  float textScale_ = 1;
  bool highContrast_ = false;
  std::vector<std::pair<Color, Color>> swaps_;
  Color darkInk_ = Color::black();
  Color lightInk_ = Color::white();
};

}  // namespace engine
