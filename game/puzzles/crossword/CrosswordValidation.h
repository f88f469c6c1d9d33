// The crossword's record checked before a launch (LevelValidation.h says how faults read).
#pragma once

#include <string>

#include "game/puzzles/crossword/web_item1.h"

// The crossword's letter stand: an answer's letters must all fit on it.
inline constexpr int kCrosswordStandSize = 10;

// Why the record cannot be played, or the empty text when it can.
std::string levelFault(const web_item1& w);
