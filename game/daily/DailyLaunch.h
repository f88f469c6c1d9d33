// Opening the daily puzzle: today's date by the world's calendar, its puzzle from the pool, handed over to
// the connect-letters scene "Game3" with the frame's title "لغز اليوم".
#pragma once

namespace engine {
class World;
}

// Today as a day number (engine::LocalDate::dayNumber).
int dailyToday(engine::World& world);
// False, with the cause logged, when there is no puzzle to open.
bool openDailyPuzzle(engine::World& world);
// Whether today's puzzle has been won.
bool dailyWonToday(engine::World& world);
