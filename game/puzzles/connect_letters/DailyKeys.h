// The daily puzzle's stored keys, all in the settings store (engine::settings), where the wipe at a
// frontier win cannot reach them; and the lists of numbers some of them hold, as text.
#pragma once

#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace daily {

// Every date won, as day numbers: "20455,20456".
inline constexpr const char* datesWonKey = "daily_dates_won";
// The first dates on which the player opened the daily puzzle (at most three): they get the easy ones.
inline constexpr const char* introDatesKey = "daily_intro_dates";
// The puzzle in play: its date, the grid words found, the cells a hint revealed, the bonus words found.
inline constexpr const char* playDateKey = "daily_play_date";
inline constexpr const char* playIdKey = "daily_play_id";
inline constexpr const char* foundKey = "daily_found";
inline constexpr const char* revealedKey = "daily_revealed";
inline constexpr const char* bonusKey = "daily_bonus";
// 1 once the first daily puzzle's tutorial was shown.
inline constexpr const char* tutorialKey = "daily_tutorial";

std::vector<int> readNumbers(const engine::KeyValueStore& store, const char* key);
void writeNumbers(engine::KeyValueStore& store, const char* key, const std::vector<int>& numbers);

}  // namespace daily
