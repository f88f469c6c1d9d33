/*
 * Offers the automation script its "date" command, which forces the world's Calendar service to
 * the given day. Text that does not parse leaves the calendar alone, fills in the error and
 * returns false.
 */
#include "game/puzzles/connect_letters/DailyScriptCommands.h"

#include "engine/core/LocalDate.h"
#include "engine/core/World.h"

engine::GameScriptCommands dailyScriptCommands() {
  return {{"date", "YYYY-MM-DD", "take this date for today from now on (the daily puzzle)",
           [](engine::World& world, const std::string& argument, std::string& error) {
             const auto date = engine::LocalDate::parse(argument);
             if (!date) {
               error = "date needs a real date as YYYY-MM-DD, not '" + argument + "'";
               return false;
             }
             world.service<engine::Calendar>().force(*date);
             return true;
           }}};
}
