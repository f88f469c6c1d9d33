// TraceView: what the scattered-letters board draws around the play, so that tracing feels direct: the
// path as a line through the tiles' centres and on to the finger, the tile under the finger lifted, the
// traced letters as a word above the grid, a found word flying to its label, a refused path shaking and
// fading. It only draws: the controller (Manger2) holds the state and tells it what happened.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/scenes/Widgets.h"

namespace engine {
class Animation;
class ArabicText;
class GameObject;
class Image;
}  // namespace engine

class Btn2;
class Manger2;

class TraceView : public engine::Component {
 public:
  engine::Ref<Manger2> manger2;
  // Where the line and the flying words are drawn: fills the canvas, over the grid.
  engine::Ref<engine::GameObject> layer;
  // The traced word above the grid: a pill that shakes and fades as a whole, and its label.
  engine::Ref<engine::Animation> preview;
  engine::Ref<engine::Image> preview_background;
  engine::Ref<engine::ArabicText> preview_text;
  engine::Color lineColor = widgets::kTraceLine;
  engine::Color refusedColor = widgets::kTraceLineRefused;
  // A refused path's tiles flash lighter than its line, so that their dark letters still read.
  static constexpr engine::Color refusedFlash{1.0f, 0.55f, 0.55f, 1};
  engine::Color refusedFlashColor = refusedFlash;
  engine::Color bonusColor{0.98f, 0.74f, 0.18f, 1};
  // In canvas units: the line's thickness, the disc on each tile of the path and its letter.
  float lineWidth = 16;
  float discSize = 40;
  int letterSize = 28;

  // The path grew by a tile.
  void pathChanged();
  // Word `word` was found: by tracing `path`, or (path empty) by a hint.
  void wordFound(std::size_t word, const std::vector<int>& path);
  void pathRefused(const std::vector<int>& path);
  // The path spells a bonus word: its line, traced word and tiles flash in the bonus colour; one found
  // before (`again`) only shakes its traced word, in that colour.
  void bonusFound(const std::vector<int>& path, bool again);
  void letterRevealed(int tile);

  // How long a found word takes to reach its label, and until its label has settled after the landing.
  static constexpr float flightSeconds = 0.42f;
  static constexpr float landedSeconds = flightSeconds + 0.22f;

 protected:
  void lateUpdate() override;

 private:
  engine::GameObject& line();
  // Rebuilds the line's segments through the path's tiles.
  void drawPath(const std::vector<int>& path);
  engine::GameObject& segment(engine::GameObject& parent, const char* name);
  engine::GameObject& node(engine::GameObject& parent);
  void placeSegment(engine::GameObject& segment, engine::Vec2 from, engine::Vec2 to);
  engine::Vec2 centreOf(int tile) const;
  Btn2* tile(int index) const;
  void lift(int index);
  void flyToLabel(std::size_t word, engine::Vec2 from);
  void hidePreview();
  // The path's line in `color`, fading, the traced word's pill in `pill`; the path's tiles flash in `flash`
  // unless `flashTiles` is false.
  void endPath(const std::vector<int>& path, engine::Color color, engine::Color pill, engine::Color flash,
               const char* previewClip, bool shake, bool flashTiles);
  engine::Routine wave(std::vector<engine::Ref<Btn2>> tiles, const char* clip);
  engine::Routine removeLater(engine::Ref<engine::GameObject> object, double seconds);

  engine::Ref<engine::GameObject> line_;
  engine::Ref<engine::GameObject> tail_;
  int lifted_ = -1;
  engine::Vec2 tailEnd_{};
};
