// The quick question's record checked before a launch (LevelValidation.h says how faults read).
#pragma once

#include <string>

#include "game/puzzles/quick_question/web_item_Ramadan.h"

// The letter buttons of the scene "Game19".
inline constexpr int kQuickQuestionButtons = 16;

// Why the record cannot be played, or the empty text when it can.
std::string levelFault(const web_item_Ramadan& web);
