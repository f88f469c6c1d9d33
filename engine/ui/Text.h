// Text: a label drawn left to right exactly as given (ArabicText feeds it the visual form of Arabic).
// The renderer rasterises it once per change of text, font, size or style and keeps the result.
// TextStyle: how a label looks (size, weight, colour, alignment, wrapping, best fit), set in one call, so
// that a game names its few styles once instead of setting labels field by field.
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

// The defaults are a fresh Text's.
struct TextStyle {
  int fontSize = 28;
  FontStyle fontStyle = FontStyle::Normal;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bestFit = false;
  int minFontSize = 12;

  // The same style with one thing changed, for the variants of a named style.
  constexpr TextStyle withSize(int size) const {
    TextStyle s = *this;
    s.fontSize = size;
    return s;
  }
  constexpr TextStyle withColor(Color c) const {
    TextStyle s = *this;
    s.color = c;
    return s;
  }
  constexpr TextStyle withBestFit(int smallestSize) const {
    TextStyle s = *this;
    s.bestFit = true;
    s.minFontSize = smallestSize;
    return s;
  }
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

  void setStyle(const TextStyle& style) {
    fontSize = style.fontSize;
    fontStyle = style.fontStyle;
    color = style.color;
    alignment = style.alignment;
    wrap = style.wrap;
    bestFit = style.bestFit;
    minFontSize = style.minFontSize;
  }
};

}  // namespace engine
