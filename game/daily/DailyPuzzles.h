// DailyPuzzles: the shipped pool of daily puzzles (game_data/daily_puzzles) and which one a date gets: the
// pool's easy "intro" puzzles on the first three dates a player opens the daily puzzle, then
// days[date mod 371] (371 days are 53 weeks, so each puzzle keeps its weekday).
#pragma once

#include <optional>
#include <string>

#include "game/puzzles/connect_letters/web_item3.h"

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

inline constexpr int kDailyCycle = 371;
inline constexpr int kIntroDates = 3;

// The pool read and every puzzle in it checked; nothing (with the cause logged) when it cannot be read or
// a puzzle in it is faulty. Read anew on each call: only one screen needs it, and only for a moment.
std::optional<DailyPool> loadDailyPool(engine::World& world);
// Whether the pool can be played, read and checked on the first call; only the answer is kept, so a
// run holds none of the pool's puzzles until one is opened.
bool dailyPoolUsable(engine::World& world);
// Today's puzzle (`date`, a day number) from the pool, as puzzleFor picks it; nothing when the pool
// cannot be used or has none for the date.
std::optional<web_item3> dailyPuzzleFor(engine::World& world, engine::KeyValueStore& store, int date);
// Puts a pool in place of the shipped one (a test's own puzzles), kept for the world's run.
void useDailyPool(engine::World& world, DailyPool pool);
// Reads the pool from its text; the fault, empty when every puzzle can be played.
std::string readDailyPool(const std::string& json, DailyPool& pool);

// The puzzle of `date` (a day number) from `pool`, remembering in `store` the first dates the player
// opened the daily puzzle; nothing when the pool has no puzzle for it.
std::optional<web_item3> puzzleFor(const DailyPool& pool, engine::KeyValueStore& store, int date);
