// Frames on demand: what moves asks for its frames, a still screen asks for none, and the signature of
// what a frame draws changes exactly when something visible does.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/FrameSignature.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/SpriteBatch.h"
#include "engine/ui/Text.h"

using namespace engine;
using rendertest::RenderScene;

namespace {

// A scene at rest: one picture and one label, nothing that moves by itself.
struct StillScene : RenderScene {
  StillScene() : RenderScene(200, 200) {
    auto& box = add("box", {0, 20}, {60, 60});
    image = &box.addComponent<Image>();
    auto& caption = add("caption", {0, -40}, {180, 40});
    label = &caption.addComponent<ArabicText>();
    label->setText("المرحلة 3");
    world.advanceFrames(2);
  }
  uint64_t signature() { return frameSignature(world, mapping); }
  // Frames until the world has nothing to draw at once (a cap, for a world that never comes to rest).
  int framesUntilStill(int cap = 600) {
    for (int n = 0; n < cap; ++n) {
      if (world.idleFor() > 0) return n;
      world.advanceFrames(1);
    }
    return cap;
  }
  Image* image = nullptr;
  ArabicText* label = nullptr;
};

TEST(FramesOnDemand, AStillScreenAsksForNoFrameAndKeepsItsSignature) {
  StillScene scene;
  EXPECT_TRUE(std::isinf(scene.world.idleFor()));
  const uint64_t still = scene.signature();
  scene.world.advanceFrames(30);
  EXPECT_EQ(scene.signature(), still);

  // Each visible change shows in the signature.
  scene.image->color = {1, 0, 0, 1};
  const uint64_t red = scene.signature();
  EXPECT_NE(red, still);
  scene.label->setText("المرحلة 4");
  EXPECT_NE(scene.signature(), red);
  const uint64_t relabelled = scene.signature();
  scene.image->gameObject().rect().anchoredPosition.x += 1;
  EXPECT_NE(scene.signature(), relabelled);
  const uint64_t moved = scene.signature();
  scene.image->gameObject().setActive(false);
  EXPECT_NE(scene.signature(), moved);

  // A batch's pieces: added, replaced by others, replaced by the same again.
  auto& batch = scene.add("scenery", {0, 0}, {100, 100}).addComponent<SpriteBatch>();
  batch.add(nullptr, {0, 0}, {10, 10});
  const uint64_t onePiece = scene.signature();
  batch.add(nullptr, {5, 0}, {10, 10});
  const uint64_t twoPieces = scene.signature();
  EXPECT_NE(twoPieces, onePiece);
  std::vector<SpriteBatch::Piece> pieces = batch.pieces();
  pieces[1].color = {0, 0, 1, 1};
  batch.setPieces(pieces);
  EXPECT_NE(scene.signature(), twoPieces);
  pieces[1].color = Color::white();
  batch.setPieces(pieces);
  EXPECT_EQ(scene.signature(), twoPieces);
}

TEST(FramesOnDemand, WhatMovesGetsItsFramesAndThenRests) {
  StillScene scene;
  // A clip of half a second: about 30 frames asked for, then none.
  auto& animation = scene.image->gameObject().addComponent<Animation>();
  AnimationClip slide;
  slide.name = "slide";
  slide.position = {{0, {0, 20}}, {0.5f, {40, 20}}};
  animation.addClip(slide);
  scene.world.advanceFrames(1);
  animation.play("slide");
  const int slideFrames = scene.framesUntilStill();
  EXPECT_GE(slideFrames, 29);
  EXPECT_LE(slideFrames, 32);

  // A burst of particles flies for its lifetime.
  auto& particles = scene.image->gameObject().addComponent<ParticleSystem>();
  particles.lifetime = 0.5f;
  scene.world.advanceFrames(1);
  particles.play();
  const int burstFrames = scene.framesUntilStill();
  EXPECT_GE(burstFrames, 29);
  EXPECT_LE(burstFrames, 32);
  EXPECT_TRUE(std::isinf(scene.world.idleFor()));

  // A routine waiting for frames gets them; one waiting seconds makes the world wait that long.
  struct Waiter : Component {
    Routine frames() {
      for (int i = 0; i < 5; ++i) co_await nextFrame();
      co_await seconds(2);
    }
  };
  auto& waiter = scene.image->gameObject().addComponent<Waiter>();
  scene.world.advanceFrames(1);
  waiter.startRoutine(waiter.frames());
  EXPECT_EQ(scene.world.idleFor(), 0);
  scene.world.advanceFrames(5);
  EXPECT_NEAR(scene.world.idleFor(), 2, 0.02);
  scene.world.advanceSeconds(2.1);
  EXPECT_TRUE(std::isinf(scene.world.idleFor())) << "the routine has ended";

  // A timer makes the world wait until it is due.
  waiter.invokeRepeating("tick", 5, 0, [] {});
  EXPECT_NEAR(scene.world.idleFor(), 5, 0.02);
}

TEST(FramesOnDemand, AnAttentionClipRestsAfterItsLoopsUntilTheNextInput) {
  StillScene scene;
  auto& animation = scene.image->gameObject().addComponent<Animation>();
  AnimationClip breath;
  breath.name = "breath";
  breath.loop = true;
  breath.restAfterLoops = 3;
  breath.scale = {{0, {1, 1}}, {0.25f, {1.1f, 1.1f}}, {0.5f, {1, 1}}};
  animation.addClip(breath);
  scene.world.advanceFrames(1);
  animation.play("breath");
  const int frames = scene.framesUntilStill();
  EXPECT_GE(frames, 89) << "three loops of half a second";
  EXPECT_LE(frames, 92);
  EXPECT_TRUE(animation.isResting());
  EXPECT_TRUE(animation.isPlaying());
  EXPECT_EQ(scene.image->gameObject().rect().localScale, Vec2(1, 1)) << "at rest on its last frame";
  scene.world.advanceFrames(120);
  EXPECT_TRUE(std::isinf(scene.world.idleFor()));

  // The player acts: it plays its loops again.
  scene.world.noteInput();
  scene.world.advanceFrames(1);
  EXPECT_FALSE(animation.isResting());
  EXPECT_EQ(scene.world.idleFor(), 0);
}

}  // namespace
