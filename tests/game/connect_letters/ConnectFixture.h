// A fresh game for one connect-letters test: the game's content on a temporary store, the fixture's small
// pool of daily puzzles and bonus words (daily_puzzles.json, bonus_words.txt beside this file) in place
// of the shipped ones, a date of the test's choosing, and helpers that open the daily puzzle and trace
// words across the wheel by pointer input.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LocalDate.h"
#include "engine/input/PointerInput.h"
#include "engine/store/Settings.h"
#include "engine/ui/DrawList.h"
#include "game/daily/DailyLaunch.h"
#include "game/daily/DailyPuzzles.h"
#include "game/puzzles/BonusWords.h"
#include "game/puzzles/connect_letters/Btn3.h"
#include "game/puzzles/connect_letters/DailyRecord.h"
#include "game/puzzles/connect_letters/Manger3.h"
#include "tests/TestFiles.h"
#include "tests/game/GameFixture.h"
#include "tests/game/RestartableGameFixture.h"

// Presses over the first tile, moves over the rest and releases, one frame after each event. False when
// a tile is not on the wheel.
inline bool traceWheel(engine::World& world, const std::vector<int>& tiles) {
  Manger3* m = world.findObjectOfType<Manger3>();
  if (!m || tiles.empty()) return false;
  auto& input = world.service<engine::PointerInput>();
  for (size_t i = 0; i < tiles.size(); ++i) {
    Btn3* tile = m->tileAt(tiles[i]);
    if (!tile) {
      if (i > 0) input.release();
      return false;
    }
    const engine::Vec2 c = tile->gameObject().worldRect().center();
    const engine::Rect px = engine::ViewMapping::of(world).toPixels({c.x, c.y, 0, 0});
    if (i == 0)
      input.press({px.x, px.y});
    else
      input.moveTo({px.x, px.y});
    world.advanceFrames(1);
  }
  input.release();
  world.advanceFrames(1);
  return true;
}

// Traces `word` on the wheel of the open puzzle; false when the wheel cannot spell it.
inline bool traceWord(engine::World& world, const std::string& word) {
  Manger3* m = world.findObjectOfType<Manger3>();
  return m && traceWheel(world, m->board().tilesSpelling(word));
}

class ConnectFixture : public RestartableGameFixture {
 protected:
  ConnectFixture() { useFixtures(); }

  void restartGame() {
    restart();
    useFixtures();
  }

  void setToday(const std::string& date) {
    world->service<engine::Calendar>().force(*engine::LocalDate::parse(date));
  }
  int today() { return dailyToday(*world); }

  // Opens today's daily puzzle as the daily screen's button does, and lets the scene start.
  Manger3& openDaily() {
    EXPECT_TRUE(openDailyPuzzle(*world));
    world->advanceFrames(3);
    return controller();
  }
  // Solves the open puzzle word by word and waits for the won panel.
  void solve() {
    const web_item3 web = controller().web;
    for (const Word3& w : web.words) ASSERT_TRUE(traceWord(*world, w.word)) << w.word;
    world->advanceSeconds(Manger3::wonDelay + 0.1);
  }

  Manger3& controller() { return required(world->findObjectOfType<Manger3>(), "no Manger3 in the scene"); }
  engine::KeyValueStore& dailyStore() { return engine::settings(*world); }
  DailyRecord record() { return DailyRecord(dailyStore()); }
  bool trace(const std::string& word) { return traceWord(*world, word); }

  static std::string fixtureFile(const char* name) {
    return std::string(HURUF_SOURCE_DIR "/tests/game/connect_letters/") + name;
  }

 private:
  void useFixtures() {
    DailyPool pool;
    ASSERT_EQ(readDailyPool(testfiles::readFile(fixtureFile("daily_puzzles.json")), pool), "");
    useDailyPool(*world, std::move(pool));
    world->service<BonusWordList>() =
        BonusWordList::parse(testfiles::readFile(fixtureFile("bonus_words.txt")));
  }
};
