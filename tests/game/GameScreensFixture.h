// A game whose screens a test renders: shoot() renders the next frame into build/screenshots/ and reads one
// pixel of it back, at a point in canvas units.
#pragma once

#include <string>

#include "tests/game/GameFixture.h"
#include "tests/game/Screenshots.h"

class GameScreensFixture : public GameFixture {
 protected:
  Screenshots::Pixel shoot(const std::string& name, engine::Vec2 at = {}) {
    world.advanceFrames(1);
    screens.shoot(world, name);
    return screens.pixelAt(at);
  }

  Screenshots screens;
};
