// Text: a label drawn left to right exactly as given (ArabicText feeds it the visual form of Arabic).
// The renderer rasterises it once per change of text, font, size or style and keeps the result.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Where the lines sit inside the rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  // In canvas units.
  int fontSize = 28;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // A font name under the assets' fonts folder; empty means the game's default chain.
  std::string font;
  // Lines wrap at the rectangle's width; off, a line runs past it.
  bool wrap = true;
  // Shrinks the size (down to minFontSize) until the text fits the rectangle.
  bool bestFit = false;
  int minFontSize = 12;
  float lineSpacing = 1.0f;
};

}  // namespace engine
