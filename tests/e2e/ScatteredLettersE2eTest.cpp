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

namespace {

// Tile k of the 3 x 3 grid: row k / 3, place k % 3 in its row.
std::string tilePath(int k) {
  return "Canvas/panel_btns_base/" + std::to_string(k / 3) + "/" + std::to_string(k % 3);
}

// Step 7's words, each as its tiles in reading order: أسد, ذئب, فأر.
const std::vector<std::vector<int>> kWords = {{8, 7, 4}, {6, 3, 0}, {2, 1, 5}};

std::string traceLines(const std::vector<int>& tiles, bool lift = true) {
  std::string script = "press " + tilePath(tiles[0]) + "\n";
  for (size_t i = 1; i < tiles.size(); ++i) script += "move " + tilePath(tiles[i]) + "\n";
  return script + (lift ? "release\nwait 0.6\n" : "");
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

void keepShot(const e2e::HeadlessRun& run, const std::string& shot, const std::string& as) {
  std::filesystem::create_directories(HURUF_BINARY_DIR "/screenshots");
  ASSERT_GT(run.read(shot).size(), 1000u) << shot;
  std::filesystem::copy_file(run.file(shot), std::string(HURUF_BINARY_DIR "/screenshots/") + as,
                             std::filesystem::copy_options::overwrite_existing);
}

TEST(ScatteredLettersE2e, TheTutorialStepIsOpenedFromTheMapTracedAndWon) {
  e2e::HeadlessRun run;
  seedFrontier(run, 7);
  ASSERT_EQ(run.play(toMap + "dump map.json\n", "--screen 414x896"), 0) << run.errors();
  const std::string stepSeven = e2e::stepButtonPath(run.dump("map.json"), 7);
  ASSERT_FALSE(stepSeven.empty()) << "no button numbered 7 on the map";

  seedFrontier(run, 7);
  std::string script = toMap + "tap " + stepSeven + "\nwait 4\ndump start.json\nscreenshot start.png\n";
  for (const auto& word : kWords) script += traceLines(word);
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
  keepShot(run, "start.png", "e2e_scattered_414x896_start.png");
  keepShot(run, "won.png", "e2e_scattered_414x896_won.png");
}

TEST(ScatteredLettersE2e, TheBoardFitsOtherScreens) {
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
                         traceLines(kWords[0]) + traceLines(kWords[1], false) +
                         "wait 0.3\nscreenshot trace.png\n" + "release\nwait 0.6\n" + traceLines(kWords[2]) +
                         "wait 0.5\nscreenshot won.png\ndump won.json\n";
    ASSERT_EQ(run.play(script, options), 0) << run.errors();
    EXPECT_TRUE((*e2e::findInDump(run.dump("won.json"), "won_panel"))["active"]);
    for (const char* shot : {"start", "trace", "won"})
      keepShot(run, std::string(shot) + ".png", std::string("e2e_scattered_") + screen + "_" + shot + ".png");
  }
}

}  // namespace
