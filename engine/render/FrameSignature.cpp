/*
 * Boils what is visible down to one 64-bit number by feeding plain values into a running hash.
 * frameSignature() mixes in the view, the camera's background and the reading choices, then each
 * draw item's placement followed by its active components; lookSignature() hashes one object's
 * components alone, without placement. Both rely on addComponent() for what a component shows.
 * Order counts throughout: the same values fed in another sequence are a different input.
 */
#include "engine/render/FrameSignature.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Appearance.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteBatch.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// FNV-1a over the bytes of plain values.
class Hash {
 public:
  template <class T>
  void add(const T& value) {
    // A type with padding passes this check, yet its padding bytes are indeterminate and could
    // change the result, so such a type needs an overload that adds its fields one by one.
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) byte(b);
  }
  void add(const std::string& text) {
    // The length goes first so that neighbouring strings cannot run together: "ab" then "c" feeds
    // different bytes from "a" then "bc".
    add(text.size());
    for (char c : text) byte(static_cast<unsigned char>(c));
  }
  void add(const Color& c) {
    add(c.r);
    add(c.g);
    add(c.b);
    add(c.a);
  }
  void add(const Vec2& v) {
    add(v.x);
    add(v.y);
  }
  void add(const Rect& r) {
    add(r.x);
    add(r.y);
    add(r.w);
    add(r.h);
  }
  uint64_t value() const { return value_; }

 private:
  void byte(unsigned char b) {
    value_ ^= b;
    value_ *= 0x100000001b3ULL;
  }
  uint64_t value_ = 0xcbf29ce484222325ULL;
};

void addGraphic(Hash& h, const Graphic& g) {
  h.add(g.color);
  // A material counts by address and by its colours, so a colour changed in place alters the hash
  // too.
  h.add(g.material.get());
  if (g.material)
    for (const auto& [name, color] : g.material->colors()) {
      h.add(name);
      h.add(color);
    }
}

// Takes the first type that matches. A component of no listed type adds nothing, so a new kind of
// graphic needs a branch here for its changes to count. Sprites and textures count by address, not
// by their pixels.
void addComponent(Hash& h, const Component& c) {
  if (auto* image = dynamic_cast<const Image*>(&c)) {
    addGraphic(h, *image);
    h.add(image->sprite.get());
    h.add(image->type);
    h.add(image->preserveAspect);
  } else if (auto* raw = dynamic_cast<const RawImage*>(&c)) {
    addGraphic(h, *raw);
    h.add(raw->texture.get());
  } else if (auto* text = dynamic_cast<const Text*>(&c)) {
    addGraphic(h, *text);
    h.add(text->text);
    h.add(text->font);
    h.add(text->fontSize);
    h.add(text->fontStyle);
    h.add(text->alignment);
    h.add(text->wrap);
    h.add(text->bestFit);
    h.add(text->minFontSize);
    h.add(text->lineSpacing);
  } else if (auto* batch = dynamic_cast<const SpriteBatch*>(&c)) {
    h.add(batch->origin);
    h.add(batch->piecesFingerprint());
  } else if (auto* particles = dynamic_cast<const ParticleSystem*>(&c)) {
    h.add(particles->particles().size());
    for (const auto& p : particles->particles()) {
      h.add(p.position);
      h.add(p.age);
      h.add(p.rotation);
    }
  }
}

}  // namespace

uint64_t lookSignature(const GameObject& object, bool evenInactive) {
  Hash h;
  for (const auto& component : object.components())
    if (evenInactive ? component->enabled() : component->isActiveAndEnabled()) addComponent(h, *component);
  return h.value();
}

uint64_t frameSignature(World& world, const ViewMapping& mapping) {
  return frameSignature(world, mapping, buildDrawList(world, mapping));
}

uint64_t frameSignature(World& world, const ViewMapping& mapping, const std::vector<DrawItem>& items) {
  Hash h;
  h.add(mapping.screenWidth);
  h.add(mapping.screenHeight);
  h.add(mapping.orthographicSize);
  h.add(mapping.cameraPosition);
  const Camera* camera = world.findObjectOfType<Camera>();
  h.add(camera ? camera->backgroundColor : Color::black());
  // The reading choices change every label and colour at once.
  const Appearance& appearance = world.service<Appearance>();
  h.add(appearance.textScale());
  h.add(appearance.highContrast());
  for (const DrawItem& item : items) {
    h.add(item.object);
    h.add(item.rect);
    // The flag is added even without a clip, so gaining or losing one changes what is hashed.
    h.add(item.clip.has_value());
    if (item.clip) h.add(*item.clip);
    h.add(item.alpha);
    h.add(item.rotation);
    for (const auto& component : item.object->components())
      if (component->isActiveAndEnabled()) addComponent(h, *component);
  }
  return h.value();
}

}  // namespace engine
