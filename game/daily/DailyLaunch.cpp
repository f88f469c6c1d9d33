/*
 * Ties today's date to the daily pool, the win record and the connect-letters scene.
 * openDailyPuzzle gets the puzzle before it writes the hand-over or the frame, so a day without
 * one leaves both as they were; the scene is loaded last, once everything is in place.
 */
#include "game/daily/DailyLaunch.h"

#include "engine/core/LocalDate.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Settings.h"
#include "engine/ui/ArabicText.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/Manger_base.h"
#include "game/daily/DailyPuzzles.h"
#include "game/puzzles/connect_letters/DailyRecord.h"
#include "game/puzzles/connect_letters/Manger3.h"

int dailyToday(engine::World& world) {
  return world.service<engine::Calendar>().today().dayNumber();
}

bool openDailyPuzzle(engine::World& world) {
  if (!dailyPoolUsable(world)) return false;
  // Read once, so that the puzzle picked and the date handed over agree even if midnight passes in
  // between.
  const int today = dailyToday(world);
  // More than a read: the pick may note today in the settings as one of the intro dates.
  std::optional<web_item3> puzzle = dailyPuzzleFor(world, engine::settings(world), today);
  if (!puzzle) {
    engine::log::error("The daily puzzles have none for " + engine::LocalDate::fromDayNumber(today).text());
    return false;
  }
  ConnectHandOver& given = HandOver::in(world).of<ConnectHandOver>();
  given.web = std::move(*puzzle);
  given.daily = true;
  given.date = today;
  if (Manger_base* frame = Manger_base::instance.get()) {
    // No step of the map is being played: a win here never moves the frontier.
    frame->now_step = 0;
    frame->return_scene = "Daily";
    if (frame->text_step_type) frame->text_step_type->setText("لغز اليوم");
  }
  world.loadScene("Game3");
  return true;
}

bool dailyWonToday(engine::World& world) {
  return DailyRecord(engine::settings(world)).won(dailyToday(world));
}
