// The four pictures' record checked before a launch (LevelValidation.h says how faults read).
#pragma once

#include <string>

#include "game/puzzles/four_pictures/web_item4.h"

// The letter buttons of the scene "Game4".
inline constexpr int kFourPicturesButtons = 12;
// The answer row of the scene "Game4": its width, and the space between two answer cells.
inline constexpr float kFourPicturesAnswerWidth = 404;
inline constexpr float kFourPicturesAnswerSpacing = 5;

// Why the record cannot be played, or the empty text when it can: among the rest, an answer wider than
// the answer row, and an answer whose letters the buttons do not all offer (hintFreeFault).
std::string levelFault(const web_item4& w);

// The buttons hold every letter of the answer as often as it occurs, so that the level can be solved
// without hints. Empty when they do.
std::string hintFreeFault(const web_item4& w);

// The most answer cells the answer row holds side by side (the cells shrink with the answer's length).
int longestFourPicturesAnswer();
