// The four pictures' record checked before a launch (LevelValidation.h says how faults read).
#pragma once

#include <string>

#include "game/puzzles/four_pictures/web_item4.h"

// The letter buttons of the scene "Game4".
inline constexpr int kFourPicturesButtons = 12;

// Why the record cannot be played, or the empty text when it can.
std::string levelFault(const web_item4& w);

// What the shipped four-pictures levels promise beyond a playable record: the buttons hold every letter of
// the answer as often as it occurs, so that the level can be solved without hints. Empty when they do.
std::string hintFreeFault(const web_item4& w);
