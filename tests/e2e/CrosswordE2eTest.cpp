// The first crossword played black-box through the game binary on a fresh install: step 1 opened from
// the map, one answer solved, the game closed and started again with that answer restored, the rest
// solved by taps, the won panel, the reward and the new frontier, and back on the map with step 2 open.
//
// A script cannot look before it taps, so a first run only reads the stands: with the same seed and the
// same taps up to the level's start, every run draws the same letters into the same stand slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "tests/e2e/DumpReading.h"
#include "tests/e2e/HeadlessRun.h"

namespace {

const char* const kScreen = "--screen 414x896";

// The stand's letters by button name ("btn0" ...) in a dump of "Game1".
std::map<std::string, std::string> standOf(const engine::Json& dump) {
  std::map<std::string, std::string> out;
  const auto* stand = e2e::findInDump(dump, "stand_btn");
  if (!stand) return out;
  for (const auto& key : (*stand)["children"])
    if (const auto* text = e2e::childNamed(key, "text")) out[key["name"]] = e2e::textOf(*text);
  return out;
}

// Taps for the letters, each on the first button showing it that the taps have not used yet.
std::string tapLetters(const std::map<std::string, std::string>& stand,
                       const std::vector<std::string>& letters) {
  std::string script;
  std::vector<std::string> used;
  for (const std::string& letter : letters)
    for (const auto& [name, shown] : stand)
      if (shown == letter && std::find(used.begin(), used.end(), name) == used.end()) {
        used.push_back(name);
        script += "tap Canvas/stand_btn/" + name + "\nwait 0.2\n";
        break;
      }
  return script;
}

// Cell k of a 5 x 5 grid: strip k / 5, position k % 5.
std::string cellPath(int k) {
  return "Canvas/panel_squares_base/" + std::to_string(k / 5) + "/" + std::to_string(k % 5);
}

const engine::Json* cellIn(const engine::Json& dump, int k) {
  const auto* base = e2e::findInDump(dump, "panel_squares_base");
  if (!base) return nullptr;
  return &(*base)["children"][size_t(k / 5)]["children"][size_t(k % 5)];
}

TEST(CrosswordE2e, AFreshInstallPlaysStepOneFromTheMapToStepTwo) {
  e2e::HeadlessRun run;
  const std::string toMap = "frames 3\ntap btn_play\nwait 1\n";
  ASSERT_EQ(run.play(toMap + "dump map.json\n", kScreen), 0) << run.errors();
  const std::string stepOne = e2e::stepButtonPath(run.dump("map.json"), 1);
  ASSERT_FALSE(stepOne.empty()) << "no button numbered 1 on the map";
  const std::string open = toMap + "tap " + stepOne + "\nwait 4\n";

  // Step 1: قطة across cells 7, 12, 17; كرة down 15, 16, 17; قمر down 7, 8, 9. Read each question's
  // stand by selecting it through a cell of its own.
  ASSERT_EQ(run.play(open + "dump start.json\ntap " + cellPath(12) + "\nwait 0.3\ndump q0.json\ntap " +
                         cellPath(15) + "\nwait 0.3\ndump q1.json\ntap " + cellPath(8) +
                         "\nwait 0.3\ndump q2.json\n",
                     kScreen),
            0)
      << run.errors();
  ASSERT_EQ(run.dump("start.json")["scene"], "Game1");
  const auto q0 = standOf(run.dump("q0.json"));
  const auto q1 = standOf(run.dump("q1.json"));
  const auto q2 = standOf(run.dump("q2.json"));
  ASSERT_EQ(q0.size(), 10u);

  // The reading run touched nothing in the store: the install is still fresh. Solve قطة and stop.
  std::filesystem::remove_all(run.file("data"));
  ASSERT_EQ(run.play(open + "screenshot level_start.png\ntap " + cellPath(12) + "\nwait 0.3\n" +
                         tapLetters(q0, {"ق", "ط", "ة"}) + "dump first.json\n",
                     kScreen),
            0)
      << run.errors();
  const auto first = run.dump("first.json");
  for (int k : {7, 12, 17}) EXPECT_NE(e2e::textOf((*cellIn(first, k))["children"][1]), "") << "cell " << k;

  // Started again: the solved answer is back; the rest is solved by taps.
  ASSERT_EQ(
      run.play(
          open + "dump restored.json\ntap " + cellPath(15) + "\nwait 0.3\n" +
              "screenshot level_middle.png\n" + tapLetters(q1, {"ك", "ر"}) + "tap " + cellPath(8) +
              "\nwait 0.3\n" + tapLetters(q2, {"م", "ر"}) +
              "wait 0.5\nscreenshot level_won.png\ndump won.json\ntap Manger_base/won_panel/card/btn_next\n"
              "wait 1\ndump back.json\n",
          kScreen),
      0)
      << run.errors();
  const auto restored = run.dump("restored.json");
  const std::vector<std::pair<int, std::string>> solvedFirst = {{7, "ق"}, {12, "ط"}, {17, "ة"}};
  for (const auto& [k, letter] : solvedFirst)
    EXPECT_EQ(e2e::textOf((*cellIn(restored, k))["children"][1]), letter);
  EXPECT_EQ(e2e::textOf((*cellIn(restored, 15))["children"][1]), "");

  const auto won = run.dump("won.json");
  EXPECT_TRUE((*e2e::findInDump(won, "won_panel"))["active"]);
  const int balance = std::stoi(e2e::textOf(e2e::childNamed(*e2e::findInDump(won, "balance"), "text")));
  EXPECT_GE(balance, 110);
  EXPECT_LE(balance, 129);

  const auto back = run.dump("back.json");
  EXPECT_EQ(back["scene"], "Map");
  EXPECT_TRUE(e2e::stepOpen(back, 2));
  EXPECT_FALSE(e2e::stepOpen(back, 3));

  auto store = engine::KeyValueStore::open(run.file("data/progress.db"));
  EXPECT_EQ(store->getInt("step"), 2);
  EXPECT_EQ(store->getInt("coins"), balance);
  EXPECT_FALSE(store->hasKey("square7")) << "the won level's cells are wiped";
  // Kept in the build folder for a person to look at.
  std::filesystem::create_directories(HURUF_BINARY_DIR "/screenshots");
  for (const char* shot : {"level_start.png", "level_middle.png", "level_won.png"}) {
    EXPECT_GT(run.read(shot).size(), 1000u) << shot;
    std::filesystem::copy_file(run.file(shot),
                               std::string(HURUF_BINARY_DIR "/screenshots/e2e_crossword_") + shot,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
