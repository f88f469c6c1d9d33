/*
 * Fills the two callbacks of DailyWinsLink, through which the won dates leave and enter this
 * device. DailyRecord counts in day numbers and the link carries date texts, so each callback
 * converts one way. Both hold the world by reference and must not outlive it.
 */
#include "game/daily/DailyCloudLink.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/LocalDate.h"
#include "engine/core/World.h"
#include "engine/store/Settings.h"
#include "game/Script_main/CloudSync.h"
#include "game/puzzles/connect_letters/DailyRecord.h"

void linkDailyToCloudSync(engine::World& world) {
  DailyWinsLink& link = world.service<DailyWinsLink>();
  link.dates = [&world] {
    std::vector<std::string> dates;
    for (int day : DailyRecord(engine::settings(world)).datesWon())
      dates.push_back(engine::LocalDate::fromDayNumber(day).text());
    return dates;
  };
  link.merge = [&world](const std::vector<std::string>& dates) {
    std::vector<int> days;
    // A text that does not parse as a date is passed over; the rest are still merged.
    for (const std::string& text : dates)
      if (const std::optional<engine::LocalDate> date = engine::LocalDate::parse(text))
        days.push_back(date->dayNumber());
    DailyRecord(engine::settings(world)).addDates(days);
  };
}
