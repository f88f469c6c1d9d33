// Opens the first question of the crossword on screen, as a player's tap on one of its cells does: the
// cells in grid order until one brings the letter stand up. False when none does.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/crossword/Square1.h"

inline bool openFirstQuestion(engine::World& world, Manger1& crossword) {
  for (auto& square : crossword.squares) {
    if (!square || !square->gameObject().activeInHierarchy()) continue;
    square->Click();
    world.advanceFrames(1);
    if (crossword.stand_btn && crossword.stand_btn->gameObject().activeSelf()) return true;
  }
  return false;
}
