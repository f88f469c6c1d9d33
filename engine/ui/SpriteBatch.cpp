/*
 * Hashes the pieces in drawing order and caches the result until add, setPieces or clear drops it.
 */
#include "engine/ui/SpriteBatch.h"

#include <cstring>

namespace engine {

namespace {

// FNV-1a over the bytes of plain values.
struct Fnv {
  std::uint64_t value = 0xcbf29ce484222325ULL;
  template <class T>
  void add(const T& v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    for (unsigned char b : bytes) {
      value ^= b;
      value *= 0x100000001b3ULL;
    }
  }
};

}  // namespace

std::uint64_t SpriteBatch::piecesFingerprint() const {
  if (fingerprint_) return *fingerprint_;
  Fnv h;
  h.add(pieces_.size());
  for (const Piece& p : pieces_) {
    // Sprites count by address, so separate sprite objects with equal contents hash differently.
    h.add(p.sprite.get());
    // Added field by field, because a whole Piece could bring in padding bytes.
    h.add(p.centre.x);
    h.add(p.centre.y);
    h.add(p.size.x);
    h.add(p.size.y);
    h.add(p.color.r);
    h.add(p.color.g);
    h.add(p.color.b);
    h.add(p.color.a);
    h.add(p.preserveAspect);
  }
  fingerprint_ = h.value;
  return h.value;
}

}  // namespace engine
