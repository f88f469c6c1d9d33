// The scattered letters' record checked before a launch (LevelValidation.h says how faults read).
#pragma once

#include <string>

#include "game/puzzles/scattered_letters/web_item2.h"

// Why the record cannot be played, or the empty text when it can.
std::string levelFault(const web_item2& web);
