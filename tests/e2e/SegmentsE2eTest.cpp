// The question-segments tutorial step played black-box through the game binary: a player whose frontier is
// the tutorial's step opens it from the map, sees its tutorial panel, solves every question by taps on the
// keys, wins, and the store holds the next frontier. The same play is rendered on a small phone and on a
// tablet.
//
// The board has no chance in it: the taps are planned from the shipped level record, the keys by their
// place on the board (key k of the board shows segment n - 1 - k, row k / vv, place k % vv in its row).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "tests/TestFiles.h"
#include "tests/e2e/DumpReading.h"
#include "tests/e2e/HeadlessRun.h"
#include "tests/game/question_segments/SegmentPlan.h"

namespace {

engine::Json shippedFile(const std::string& path) {
  return testfiles::readJsonFile(std::string(HURUF_SOURCE_DIR "/assets/") + path);
}

engine::Json shippedLevel(int step) {
  const engine::Json steps = shippedFile("steps/steps.json");
  return steps.is_object() ? steps["steps"][size_t(step - 1)]["json"] : engine::Json{};
}

// The tutorial's step, as the settings place it.
int tutorialStep() {
  const engine::Json settings = shippedFile("game_data/gamedata.json");
  return settings.is_object() ? settings.value("LearnGame6", 0) : 0;
}

// The taps that solve the level, one answer after another, each tap followed by a short wait.
std::string solvingTaps(const engine::Json& level) {
  const int vv = level["vv"];
  const std::vector<std::string> chars = level["chars"];
  segments::Planner planner;
  for (size_t k = 0; k < chars.size(); ++k) planner.keys.push_back(chars[chars.size() - 1 - k]);
  for (const auto& q : level["qus"]) planner.answers.push_back(q["ans"]);
  const auto plan = planner.plan();
  if (!plan) return {};
  std::string script;
  for (const auto& taps : *plan)
    for (size_t k : taps)
      script += "tap Canvas/panel_help/panel_btns_base/" + std::to_string(k / size_t(vv)) + "/" +
                std::to_string(k % size_t(vv)) + "\nwait 0.2\n";
  return script;
}

void seedFrontier(e2e::HeadlessRun& run, int step) {
  std::filesystem::create_directories(run.file("data"));
  auto store = engine::KeyValueStore::open(run.file("data/progress.db"));
  store->setInt("step", step);
}

void keepShot(e2e::HeadlessRun& run, const std::string& shot, const std::string& as) {
  std::filesystem::create_directories(HURUF_BINARY_DIR "/screenshots");
  EXPECT_GT(run.read(shot).size(), 1000u) << shot;
  std::filesystem::copy_file(run.file(shot), std::string(HURUF_BINARY_DIR "/screenshots/") + as,
                             std::filesystem::copy_options::overwrite_existing);
}

TEST(SegmentsE2e, TheTutorialStepFromTheMapSolvedByTapsAdvancesTheFrontier) {
  const int tutorial = tutorialStep();
  ASSERT_GT(tutorial, 0) << "the settings place no question-segments tutorial";
  const engine::Json level = shippedLevel(tutorial);
  ASSERT_TRUE(level.is_object()) << "step " << tutorial << " has no level record";
  const std::string taps = solvingTaps(level);
  ASSERT_FALSE(taps.empty()) << "no plan solves the shipped level";

  e2e::HeadlessRun run;
  seedFrontier(run, tutorial);
  // From step 6 on, the menu opens on the maker's other games: "later" closes it.
  const std::string toMap = "frames 3\ntap panel_my_game/card/btn_close\nwait 0.2\ntap btn_play\nwait 1\n";
  ASSERT_EQ(run.play(toMap + "dump map.json\n", "--screen 414x896"), 0) << run.errors();
  const std::string button = e2e::stepButtonPath(run.dump("map.json"), tutorial);
  ASSERT_FALSE(button.empty()) << "no button numbered " << tutorial << " on the map";

  const std::string play = toMap + "tap " + button + "\nwait 4\ndump start.json\nscreenshot start.png\n" +
                           taps + "wait 0.6\nscreenshot won.png\ndump won.json\n";
  ASSERT_EQ(run.play(play, "--screen 414x896"), 0) << run.errors();
  const engine::Json start = run.dump("start.json");
  EXPECT_EQ(start["scene"], "Game6");
  const auto* panel = e2e::findInDump(start, "type6panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE((*panel)["active"]) << "the tutorial's panel shows over the new board";
  const engine::Json won = run.dump("won.json");
  EXPECT_TRUE((*e2e::findInDump(won, "won_panel"))["active"]);
  EXPECT_EQ(e2e::findInDump(won, "type6panel"), nullptr) << "the first tap ended the tutorial";

  auto store = engine::KeyValueStore::open(run.file("data/progress.db"));
  EXPECT_EQ(store->getInt("step"), tutorial + 1);
  EXPECT_FALSE(store->hasKey("qus0")) << "the won level's saved state is wiped";
  keepShot(run, "start.png", "e2e_segments_start.png");
  keepShot(run, "won.png", "e2e_segments_won.png");

  // A small phone and a tablet: the same taps land on the same keys, and the level is won.
  for (const char* screen : {"360x640", "768x1024"}) {
    SCOPED_TRACE(screen);
    e2e::HeadlessRun other;
    seedFrontier(other, tutorial);
    const std::string firstTaps = taps.substr(0, taps.find("wait 0.2\n") + 9);
    const std::string shots = toMap + "tap " + button + "\nwait 4\nscreenshot start.png\n" + firstTaps +
                              "wait 0.6\nscreenshot selection.png\n" + taps.substr(firstTaps.size()) +
                              "wait 0.6\nscreenshot won.png\ndump won.json\n";
    ASSERT_EQ(other.play(shots, std::string("--screen ") + screen), 0) << other.errors();
    EXPECT_TRUE((*e2e::findInDump(other.dump("won.json"), "won_panel"))["active"]);
    for (const char* shot : {"start.png", "selection.png", "won.png"})
      keepShot(other, shot, std::string("e2e_segments_") + screen + "_" + shot);
  }
}

}  // namespace
