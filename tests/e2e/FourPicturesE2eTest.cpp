// The first four-pictures step played black-box through the game binary: frontier 3 seeded, step 3 opened
// from the map with its tutorial panel, a picture enlarged and closed, a wrong answer, a letter bought,
// the answer tapped, the celebration, the won panel and frontier 4 stored. Then the same level on a small
// phone and on a tablet, where every state is shot for a person to look at.
//
// The level has no random part: the taps are worked out from the shipped step record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/store/KeyValueStore.h"
#include "tests/TestFiles.h"
#include "tests/e2e/DumpReading.h"
#include "tests/e2e/HeadlessRun.h"

namespace {

// Step 3's level record as the game ships it.
engine::Json stepThree() {
  const engine::Json steps = testfiles::shippedSteps();
  return steps.is_object() ? steps["steps"][2]["json"] : engine::Json();
}

// Taps on the buttons holding these letter codes, each on the first button with it not tapped yet.
std::string tapLetters(const engine::Json& level, const std::vector<int>& codes, std::vector<bool>& used) {
  std::string script;
  for (int code : codes)
    for (size_t j = 0; j < level["btns"].size(); ++j)
      if (!used[j] && level["btns"][j].get<int>() == code) {
        used[j] = true;
        script += "tap Canvas/parent_btns/btn" + std::to_string(j) + "\nwait 0.2\n";
        break;
      }
  return script;
}

// From the main menu to step 3 on the map.
std::string openStepThree(e2e::HeadlessRun& run, const std::string& screen) {
  const std::string toMap = "frames 3\ntap btn_play\nwait 1\n";
  if (run.play(toMap + "dump map.json\n", screen) != 0) return {};
  const std::string button = e2e::stepButtonPath(run.dump("map.json"), 3);
  if (button.empty()) return {};
  return toMap + "tap " + button + "\nwait 4\n";
}

void seedFrontier(e2e::HeadlessRun& run, int step) {
  std::filesystem::remove_all(run.file("data"));
  engine::KeyValueStore::open(run.file("data/progress.db"))->setInt("step", step);
}

// The whole level in taps: the start, a picture enlarged and closed, a wrong answer (the letters in
// reverse), every letter taken back, one letter bought, the rest tapped, the celebration and won.
std::string playLevel(const engine::Json& level, const std::string& shotPrefix) {
  std::vector<int> answer = level["ans"].get<std::vector<int>>();
  std::vector<bool> used(level["btns"].size(), false);
  std::string script = "screenshot " + shotPrefix + "start.png\ndump start.json\n";
  script += "tap Canvas/pictures/panel_img1\nwait 0.4\nscreenshot " + shotPrefix + "enlarged.png\n";
  script += "dump enlarged.json\ntap picture_zoom\nwait 0.3\n";
  script += tapLetters(level, {answer.rbegin(), answer.rend()}, used);
  script += "wait 0.4\nscreenshot " + shotPrefix + "wrong.png\ndump wrong.json\n";
  for (size_t i = 0; i < answer.size(); ++i)
    script += "tap Canvas/parent_squares/" + std::to_string(i) + "\n";
  script +=
      "wait 0.2\ntap Canvas/help_panel/btn_help_char\nwait 0.4\nscreenshot " + shotPrefix + "hint.png\n";
  used.assign(used.size(), false);
  script += tapLetters(level, {answer.begin() + 1, answer.end()}, used);
  script += "wait 0.2\nscreenshot " + shotPrefix + "celebration.png\ndump celebration.json\n";
  script += "wait 1.5\nscreenshot " + shotPrefix + "won.png\ndump won.json\n";
  return script;
}

void keepShots(const e2e::HeadlessRun& run, const std::string& prefix) {
  std::filesystem::create_directories(HURUF_BINARY_DIR "/screenshots");
  for (const char* state : {"start", "enlarged", "wrong", "hint", "celebration", "won"}) {
    const std::string name = prefix + state + ".png";
    EXPECT_GT(run.read(name).size(), 1000u) << name;
    std::filesystem::copy_file(run.file(name), std::string(HURUF_BINARY_DIR "/screenshots/e2e_") + name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

std::vector<engine::Color> cellColours(const engine::Json& dump) {
  std::vector<engine::Color> out;
  if (const auto* row = e2e::findInDump(dump, "parent_squares"))
    for (const auto& cell : (*row)["children"]) {
      const auto& c = (*e2e::childNamed(cell, "background"))["color"];
      out.push_back({c[0], c[1], c[2], c[3]});
    }
  return out;
}

TEST(FourPicturesE2e, TheTutorialStepFromTheMapToFrontierFour) {
  const engine::Json level = stepThree();
  ASSERT_TRUE(level.contains("ans")) << "step 3 is not a four-pictures level";
  e2e::HeadlessRun run;
  const std::string screen = "--screen 414x896";
  seedFrontier(run, 3);
  const std::string open = openStepThree(run, screen);
  ASSERT_FALSE(open.empty()) << run.errors();
  seedFrontier(run, 3);
  ASSERT_EQ(run.play(open + playLevel(level, "four_pictures_"), screen), 0) << run.errors();

  const auto start = run.dump("start.json");
  EXPECT_EQ(start["scene"], "Game4");
  EXPECT_TRUE((*e2e::findInDump(start, "type4panel"))["activeInHierarchy"]) << "the tutorial's panel";
  EXPECT_TRUE((*e2e::findInDump(run.dump("enlarged.json"), "picture_zoom"))["active"]);

  // The first key ended the tutorial; the wrong answer is red.
  const auto wrong = run.dump("wrong.json");
  EXPECT_EQ(e2e::findInDump(wrong, "type4panel"), nullptr);
  const auto red = cellColours(wrong);
  ASSERT_EQ(red.size(), level["ans"].size());
  for (const auto& c : red) EXPECT_GT(c.r, 2 * c.g);

  // Right: green, the keys gone, the won panel still to come.
  const auto celebration = run.dump("celebration.json");
  for (const auto& c : cellColours(celebration)) EXPECT_GT(c.g, c.r);
  EXPECT_FALSE((*e2e::findInDump(celebration, "parent_btns"))["active"]);
  EXPECT_FALSE((*e2e::findInDump(celebration, "won_panel"))["active"]);

  const auto won = run.dump("won.json");
  EXPECT_TRUE((*e2e::findInDump(won, "won_panel"))["active"]);
  // 100, less the letter bought, plus 10 to 29.
  const int balance = std::stoi(e2e::textOf(e2e::childNamed(*e2e::findInDump(won, "balance"), "text")));
  EXPECT_GE(balance, 100);
  EXPECT_LE(balance, 119);
  auto store = engine::KeyValueStore::open(run.file("data/progress.db"));
  EXPECT_EQ(store->getInt("step"), 4);
  EXPECT_EQ(store->getInt("coins"), balance);
  EXPECT_FALSE(store->hasKey("square0")) << "the won level's cells are wiped";
  keepShots(run, "four_pictures_");
}

// The board on a small phone and on a tablet: every part of it on the screen, every state shot.
TEST(FourPicturesE2e, TheSameLevelOnASmallPhoneAndATablet) {
  const engine::Json level = stepThree();
  ASSERT_TRUE(level.contains("ans"));
  struct Screen {
    const char* size;
    // Half the visible width in units: both are wider than the design's 414 x 896, so 896 units high.
    float halfWidth;
  };
  for (const Screen& s : {Screen{"360x640", 448.0f * 360 / 640}, Screen{"768x1024", 448.0f * 768 / 1024}}) {
    SCOPED_TRACE(s.size);
    e2e::HeadlessRun run;
    const std::string screen = std::string("--screen ") + s.size;
    seedFrontier(run, 3);
    const std::string open = openStepThree(run, screen);
    ASSERT_FALSE(open.empty()) << run.errors();
    seedFrontier(run, 3);
    const std::string prefix = std::string("four_pictures_") + s.size + "_";
    ASSERT_EQ(run.play(open + playLevel(level, prefix), screen), 0) << run.errors();
    const auto start = run.dump("start.json");
    for (const char* name : {"pictures", "parent_squares", "parent_btns", "help_panel", "btn_back"}) {
      const auto& r = (*e2e::findInDump(start, name))["rect"];
      const float x = r["x"], y = r["y"], w = r["w"], h = r["h"];
      EXPECT_GE(x, -s.halfWidth) << name;
      EXPECT_LE(x + w, s.halfWidth) << name;
      EXPECT_GE(y, -448.0f) << name;
      EXPECT_LE(y + h, 448.0f) << name;
    }
    EXPECT_TRUE((*e2e::findInDump(run.dump("won.json"), "won_panel"))["active"]);
    EXPECT_EQ(engine::KeyValueStore::open(run.file("data/progress.db"))->getInt("step"), 4);
    keepShots(run, prefix);
  }
}

}  // namespace
