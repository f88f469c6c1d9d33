// ParticleSystem: a burst of small sprites flying out from the object's centre and fading (the coin
// effect). play() emits a burst; the particles move on the world's clock and are drawn by the renderer
// over the object's own graphics.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec2 position;  // canvas units from the object's centre
    Vec2 velocity;  // units per second
    float age = 0;
    float lifetime = 1;
    float size = 16;
    float rotation = 0;
    float spin = 0;  // degrees per second
  };

  int burstCount = 24;
  float lifetime = 0.9f;
  float minSpeed = 180, maxSpeed = 420;
  float startSize = 22, endSize = 6;
  // Units per second squared, pulling down.
  float gravity = 600;
  Color startColor{1.0f, 0.84f, 0.2f, 1};
  Color endColor{1.0f, 0.6f, 0.1f, 0};
  std::shared_ptr<const Sprite> sprite;

  void play();
  void stop() { particles_.clear(); }
  bool isPlaying() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // A particle's colour and size for its age, as drawn.
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

 protected:
  void update() override;
  void onDisable() override { particles_.clear(); }

 private:
  std::vector<Particle> particles_;
  // Its own generator, so effects never shift the game's own random sequence.
  Random random_;
};

}  // namespace engine
