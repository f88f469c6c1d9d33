// The connect-letters record checked before it is played (LevelValidation.h says how faults read), and the
// letters of a word as the wheel and the grid hold them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/puzzles/connect_letters/web_item3.h"

inline constexpr int kWheelMin = 5;
inline constexpr int kWheelMax = 7;
inline constexpr int kGridMax = 8;

// The word's letters, one UTF-8 character each; empty when the text is not valid UTF-8.
std::vector<std::string> lettersOf(std::string_view word);

// Why the record cannot be played, or the empty text when it can.
std::string levelFault(const web_item3& web);
