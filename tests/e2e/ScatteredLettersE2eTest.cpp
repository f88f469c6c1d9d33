// The scattered letters' tutorial step played black-box through the game binary: a fresh store whose frontier
// is step 7, the step opened from the map, the tutorial panel over the board, the three words traced with
// press, move and release lines, the win, the reward and frontier 8. The same level is also shot at two other
// screen sizes, at its start, mid-trace and won.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "tests/e2e/DumpReading.h"
#include "tests/e2e/HeadlessRun.h"
#include "tests/e2e/StepPlay.h"

namespace {

// Step 7's record as shipped: its words are traced from their answers, whatever the grid's layout.
const e2e::Json& stepSevenLevel() {
  static const e2e::Json level = e2e::stepEntry(HURUF_SOURCE_DIR "/assets", 7).value("json", e2e::Json());
  return level;
}

// Step 7's words, each as its tiles in tracing order; a level of three words, as the scripts below expect.
std::vector<std::vector<int>> stepSevenWords() {
  const auto words = e2e::tracePaths(stepSevenLevel());
  EXPECT_EQ(words.size(), 3u) << "step 7 should ask three words";
  return words;
}

// From the main menu to the map; past the frontier of the first steps, the menu first offers the maker's
// other games.
const std::string toMap =
    "frames 3\ntap Canvas/MainBtns/panel_my_game/card/btn_close\ntap btn_play\nwait 1\n";

void seedFrontier(e2e::HeadlessRun& run, int step) {
  std::filesystem::remove_all(run.file("data"));
  std::filesystem::create_directories(run.file("data"));
  auto store = engine::KeyValueStore::open(run.file("data/progress.db"));
  ASSERT_TRUE(store);
  store->setInt("step", step);
}

TEST(ScatteredLettersE2e, TheTutorialStepIsOpenedFromTheMapTracedAndWon) {
  e2e::HeadlessRun run;
  seedFrontier(run, 7);
  ASSERT_EQ(run.play(toMap + "dump map.json\n", "--screen 414x896"), 0) << run.errors();
  const std::string stepSeven = e2e::stepButtonPath(run.dump("map.json"), 7);
  ASSERT_FALSE(stepSeven.empty()) << "no button numbered 7 on the map";

  seedFrontier(run, 7);
  std::string script = toMap + "tap " + stepSeven + "\nwait 4\ndump start.json\nscreenshot start.png\n";
  script += e2e::traceWords(stepSevenLevel());
  script += "wait 0.5\nscreenshot won.png\ndump won.json\n";
  ASSERT_EQ(run.play(script, "--screen 414x896"), 0) << run.errors();

  const engine::Json start = run.dump("start.json");
  EXPECT_EQ(start["scene"], "Game2");
  const auto* panel = e2e::findInDump(start, "type2panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE((*panel)["active"]);

  const engine::Json won = run.dump("won.json");
  EXPECT_TRUE((*e2e::findInDump(won, "won_panel"))["active"]);
  EXPECT_EQ(e2e::findInDump(won, "type2panel"), nullptr) << "the first touch ends the tutorial";
  const int balance = std::stoi(e2e::textOf(e2e::childNamed(*e2e::findInDump(won, "balance"), "text")));
  EXPECT_GE(balance, 110);
  EXPECT_LE(balance, 129);

  auto store = engine::KeyValueStore::open(run.file("data/progress.db"));
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("step"), 8);
  EXPECT_EQ(store->getInt("coins"), balance);
  for (const char* key : {"panel_Words0", "panel_Words1", "panel_Words2"})
    EXPECT_FALSE(store->hasKey(key)) << key << ": the won level's words are wiped";
  EXPECT_TRUE(e2e::keepShot(run, "start.png", "e2e_scattered_414x896_start.png"));
  EXPECT_TRUE(e2e::keepShot(run, "won.png", "e2e_scattered_414x896_won.png"));
}

TEST(ScatteredLettersE2e, TheBoardFitsOtherScreens) {
  const auto words = stepSevenWords();
  ASSERT_EQ(words.size(), 3u);
  const e2e::Json& level = stepSevenLevel();
  for (const char* screen : {"360x640", "768x1024"}) {
    SCOPED_TRACE(screen);
    e2e::HeadlessRun run;
    seedFrontier(run, 8);
    // Step 7 below the frontier: a replay, without the tutorial.
    const std::string options = std::string("--screen ") + screen;
    ASSERT_EQ(run.play(toMap + "dump map.json\n", options), 0) << run.errors();
    const std::string stepSeven = e2e::stepButtonPath(run.dump("map.json"), 7);
    ASSERT_FALSE(stepSeven.empty());
    std::string script = toMap + "tap " + stepSeven + "\nwait 4\nscreenshot start.png\n" +
                         e2e::traceLines(level, words[0]) + e2e::traceLines(level, words[1], false) +
                         "wait 0.3\nscreenshot trace.png\n" + "release\nwait 0.6\n" +
                         e2e::traceLines(level, words[2]) + "wait 0.5\nscreenshot won.png\ndump won.json\n";
    ASSERT_EQ(run.play(script, options), 0) << run.errors();
    EXPECT_TRUE((*e2e::findInDump(run.dump("won.json"), "won_panel"))["active"]);
    for (const char* shot : {"start", "trace", "won"})
      EXPECT_TRUE(e2e::keepShot(run, std::string(shot) + ".png",
                                std::string("e2e_scattered_") + screen + "_" + shot + ".png"))
          << shot;
  }
}

}  // namespace
