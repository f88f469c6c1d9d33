// The question segments' record checked before a launch (LevelValidation.h says how faults read).
#pragma once

#include <string>

#include "game/puzzles/question_segments/web_item6.h"

// Why the record cannot be played, or the empty text when it can.
std::string levelFault(const web_item6& web);
