// SpriteBatch: many small pictures drawn by one object, for scenery that is never pressed or animated
// piece by piece (a landscape's hills, a road made of dots, tufts of grass). A piece is a sprite stretched
// over its rectangle, or fitted inside it with the sprite's own aspect, tinted by a colour; a piece with
// no sprite is a plain rectangle of its colour. Pieces are drawn upright, in the order they were added,
// after the object's own graphics and before its children; the object's alpha and clip apply to all of
// them, and pieces off the screen are skipped. A batch is no Graphic: presses go through it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteBatch : public Component {
 public:
  struct Piece {
    std::shared_ptr<const Sprite> sprite;
    // Centre and size in canvas units, the centre measured from the object's origin point.
    Vec2 centre;
    Vec2 size;
    Color color = Color::white();
    bool preserveAspect = false;
  };

  // The point of the object's rectangle (0..1 of its size) that the pieces' centres are measured from.
  Vec2 origin{0.5f, 0.5f};
  // Scenery that never changes over an opaque ground (the object's own graphics fill its rectangle):
  // the renderer paints the object once into tiles and copies those, cutting pieces at the rectangle's
  // edge. Only while the object stands upright and fully opaque; otherwise it is drawn piece by piece.
  bool bake = false;

  void add(std::shared_ptr<const Sprite> sprite, Vec2 centre, Vec2 size, Color color = Color::white(),
           bool preserveAspect = false) {
    pieces_.push_back({std::move(sprite), centre, size, color, preserveAspect});
    fingerprint_.reset();
  }
  const std::vector<Piece>& pieces() const { return pieces_; }
  void setPieces(std::vector<Piece> pieces) {
    pieces_ = std::move(pieces);
    fingerprint_.reset();
  }
  void clear() {
    pieces_.clear();
    fingerprint_.reset();
  }
  // A fingerprint of the pieces (sprites, places, sizes, colours), the same for equal pieces in any
  // batch. Worked out once after each change, so a frame over thousands of still pieces does not read
  // them all.
  std::uint64_t piecesFingerprint() const;

 private:
  std::vector<Piece> pieces_;
  mutable std::optional<std::uint64_t> fingerprint_;
};

}  // namespace engine
