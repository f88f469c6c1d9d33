/*
 * play() adds a burst to whatever is still flying, and update() ages, moves and removes the
 * particles. Both request a frame while there is something to animate. Colour and size are not
 * stepped but computed from age when asked.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace engine {

void ParticleSystem::play() {
  if (!isActiveAndEnabled()) return;
  for (int i = 0; i < burstCount; ++i) {
    Particle p;
    float angle = random_.range(0.0f, 2 * std::numbers::pi_v<float>);
    float speed = random_.range(minSpeed, maxSpeed);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // With a lifetime of 0.9, particles last 0.63 to 0.9 seconds, so the burst thins out
    // gradually.
    p.lifetime = lifetime * random_.range(0.7f, 1.0f);
    p.size = startSize;
    p.rotation = random_.range(0.0f, 360.0f);
    p.spin = random_.range(-360.0f, 360.0f);
    particles_.push_back(p);
  }
  world().requestFrame();
}

void ParticleSystem::update() {
  const float dt = static_cast<float>(world().time().deltaTime);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!particles_.empty()) world().requestFrame();
}

Color ParticleSystem::colorOf(const Particle& p) const {
  float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return mix(startColor, endColor, t);
}

float ParticleSystem::sizeOf(const Particle& p) const {
  // Halfway through its life a particle going from 22 to 6 measures 14; a zero lifetime gives the
  // end size.
  float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return startSize + (endSize - startSize) * t;
}

}  // namespace engine
