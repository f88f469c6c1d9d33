// Quick questions played black-box through the game binary: a type-19 step opened from the map, its board
// written out with the "export" command (which also tells the script the answer), and the level won by
// taps on the letter buttons. Both modes are rendered at start, mid-play and won on three screen sizes; the
// pictures are kept in the build folder's screenshots/ for a person to look at.
//
// A script cannot look before it taps, so a first run reads the pool: with the same seed and the same taps
// up to the level's start, every run draws the same letters onto the same buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/JsonRecords.h"
#include "engine/render/Utf8.h"
#include "engine/store/KeyValueStore.h"
#include "game/puzzles/quick_question/web_item_Ramadan.h"
#include "tests/e2e/DumpReading.h"
#include "tests/e2e/HeadlessRun.h"
#include "tests/game/quick_question/ShippedQuickQuestions.h"

namespace {

// A word's letters, one a code point.
std::vector<std::string> lettersOf(const std::string& word) {
  std::vector<std::string> out;
  for (size_t i = 0; i < word.size();) {
    std::string letter;
    engine::utf8::append(letter, engine::utf8::next(word, i));
    out.push_back(std::move(letter));
  }
  return out;
}

// The pool in a dump of "Game19": (button name, its letter) in the order shown.
std::vector<std::pair<std::string, std::string>> poolOf(const engine::Json& dump) {
  std::vector<std::pair<std::string, std::string>> out;
  const auto* panel = e2e::findInDump(dump, "BtnsPanel");
  if (!panel) return out;
  for (const auto& key : (*panel)["children"])
    if (const auto* text = e2e::childNamed(key, "text")) out.emplace_back(key["name"], e2e::textOf(*text));
  return out;
}

class QuickQuestionRun {
 public:
  QuickQuestionRun(int step, std::string screen) : step_(step), screen_("--screen " + std::move(screen)) {}

  // A game on its frontier step `step`; the review prompt already answered, so the won panel shows.
  void freshStore() {
    std::filesystem::remove_all(run.file("data"));
    std::filesystem::create_directories(run.file("data"));
    auto store = engine::KeyValueStore::open(run.file("data/progress.db"));
    store->setInt("step", step_);
    store->setInt("review", 1);
  }

  // Opens the step from the map, reads the pool and exports the board. False with the reason on failure.
  bool read(std::string& error) {
    freshStore();
    // Past step 5 the menu opens on the maker's other games; "later" closes it.
    const std::string toMap = "frames 3\ntap panel_my_game/card/btn_close\nwait 0.2\ntap btn_play\nwait 1\n";
    if (run.play(toMap + "dump map.json\n", screen_) != 0) return fail(error);
    const std::string button = e2e::stepButtonPath(run.dump("map.json"), step_);
    if (button.empty()) {
      error = "no button numbered " + std::to_string(step_) + " on the map";
      return false;
    }
    open_ = toMap + "tap " + button + "\nwait 4\n";
    freshStore();
    if (run.play(open_ + "dump start.json\nexport level.json\n", screen_) != 0) return fail(error);
    pool = poolOf(run.dump("start.json"));
    auto level = engine::fromJson<web_item_Ramadan>(run.read("level.json"), "level.json");
    if (!level) {
      error = "the export does not read back: " + level.error;
      return false;
    }
    exported = *level;
    return true;
  }

  // Taps for the letters, each on the first button showing it that no earlier tap used.
  std::string taps(const std::string& word) {
    std::string script;
    for (const std::string& letter : lettersOf(word))
      for (const auto& [name, shown] : pool)
        if (shown == letter && std::find(used_.begin(), used_.end(), name) == used_.end()) {
          used_.push_back(name);
          script += "tap Canvas/BtnsPanel/" + name + "\nwait 0.2\n";
          break;
        }
    return script;
  }

  // Plays the level from the map: `middle` and `end` are the taps before and after the mid-play shot.
  bool play(const std::string& middle, const std::string& end, const std::string& shots, std::string& error) {
    freshStore();
    const std::string script = open_ + "wait 0.5\nscreenshot start.png\n" + middle +
                               "wait 0.5\nscreenshot middle.png\n" + end +
                               "wait 0.5\nscreenshot won.png\ndump won.json\n";
    if (run.play(script, screen_) != 0) return fail(error);
    std::filesystem::create_directories(HURUF_BINARY_DIR "/screenshots");
    for (const char* shot : {"start", "middle", "won"})
      std::filesystem::copy_file(
          run.file(std::string(shot) + ".png"),
          std::string(HURUF_BINARY_DIR "/screenshots/e2e_quick_") + shots + "_" + shot + ".png",
          std::filesystem::copy_options::overwrite_existing);
    return true;
  }

  e2e::HeadlessRun run;
  std::vector<std::pair<std::string, std::string>> pool;
  web_item_Ramadan exported;

 private:
  bool fail(std::string& error) {
    error = run.errors();
    return false;
  }

  int step_;
  std::string screen_;
  std::string open_;
  std::vector<std::string> used_;
};

// The first quick question of each mode on the map.
int singleWordStep() {
  return firstShippedStep(isSingleWordWithPicture);
}
int phraseStep() {
  return firstShippedStep([](const web_item_Ramadan& level) { return isPhraseWithClue(level); });
}

TEST(QuickQuestionE2e, ASingleWordStepOpenedFromTheMapIsWonByTaps) {
  const int step = singleWordStep();
  ASSERT_NE(step, 0);
  QuickQuestionRun level(step, "414x896");
  std::string error;
  ASSERT_TRUE(level.read(error)) << error;
  const auto start = level.run.dump("start.json");
  ASSERT_EQ(start["scene"], "Game19");
  EXPECT_EQ((*e2e::findInDump(start, "text_step_type"))["arabic"]["logical"],
            std::to_string(step) + " - سؤال سريع");
  ASSERT_EQ(level.pool.size(), 16u);
  // The export is the shipped level: its question, its picture and its one word.
  web_item_Ramadan shipped;
  for (const ShippedQuickQuestion& s : shippedQuickQuestions())
    if (s.step == step) shipped = s.level;
  EXPECT_EQ(level.exported.TopQus, shipped.TopQus);
  EXPECT_EQ(level.exported.isImg, 1);
  EXPECT_EQ(level.exported.ImgUrl, shipped.ImgUrl);
  ASSERT_EQ(level.exported.ans.size(), 1u);
  const std::string word = level.exported.ans[0].str;
  EXPECT_EQ(word, shipped.ans[0].str);

  const std::vector<std::string> letters = lettersOf(word);
  const std::string first = level.taps(letters[0]);
  const std::string rest = level.taps(word.substr(letters[0].size()));
  ASSERT_TRUE(level.play(first, rest, "single_414x896", error)) << error;
  const auto won = level.run.dump("won.json");
  EXPECT_TRUE((*e2e::findInDump(won, "won_panel"))["active"]);
  const auto* squares = e2e::findInDump(won, "AnsPanel");
  ASSERT_TRUE(squares);
  std::string spelled;
  for (const auto& square : (*squares)["children"]) spelled += e2e::textOf(e2e::childNamed(square, "text"));
  EXPECT_EQ(spelled, word);
  auto store = engine::KeyValueStore::open(level.run.file("data/progress.db"));
  EXPECT_EQ(store->getInt("step"), step + 1);
  EXPECT_GE(store->getInt("coins"), 110);
}

TEST(QuickQuestionE2e, APhraseStepIsWonWordByWord) {
  const int step = phraseStep();
  ASSERT_NE(step, 0);
  QuickQuestionRun level(step, "414x896");
  std::string error;
  ASSERT_TRUE(level.read(error)) << error;
  std::vector<std::string> toFind;
  for (const WordRamadan& w : level.exported.ans)
    if (w.isOpen == 1) toFind.push_back(w.str);
  ASSERT_GE(level.exported.ans.size(), 2u);
  ASSERT_FALSE(toFind.empty());
  EXPECT_EQ(level.exported.isImg, 0);
  EXPECT_FALSE(level.exported.hint.empty());

  // Mid-play: the first word found and the next one begun (or, with one word, its first letters).
  const std::vector<std::string> last = lettersOf(toFind.back());
  std::string middle;
  for (size_t i = 0; i + 1 < toFind.size(); ++i) middle += level.taps(toFind[i]);
  middle += level.taps(last[0] + last[1]);
  std::string end;
  for (size_t k = 2; k < last.size(); ++k) end += level.taps(last[k]);
  ASSERT_TRUE(level.play(middle, end, "phrase_414x896", error)) << error;
  const auto won = level.run.dump("won.json");
  EXPECT_TRUE((*e2e::findInDump(won, "won_panel"))["active"]);
  auto store = engine::KeyValueStore::open(level.run.file("data/progress.db"));
  EXPECT_EQ(store->getInt("step"), step + 1);
}

// Both modes on a small and a large screen: the board fits, and the level is still won by taps.
TEST(QuickQuestionE2e, BothModesPlayOnSmallAndLargeScreens) {
  for (const char* screen : {"360x640", "768x1024"}) {
    for (int step : {singleWordStep(), phraseStep()}) {
      SCOPED_TRACE(std::string(screen) + " step " + std::to_string(step));
      QuickQuestionRun level(step, screen);
      std::string error;
      ASSERT_TRUE(level.read(error)) << error;
      std::string all;
      for (const WordRamadan& w : level.exported.ans)
        if (w.isOpen == 1) all += w.str;
      const std::vector<std::string> letters = lettersOf(all);
      const std::string middle = level.taps(letters[0] + letters[1]);
      const std::string end = level.taps(all.substr(letters[0].size() + letters[1].size()));
      ASSERT_TRUE(level.play(middle, end,
                             std::string(step == singleWordStep() ? "single_" : "phrase_") + screen, error))
          << error;
      EXPECT_TRUE((*e2e::findInDump(level.run.dump("won.json"), "won_panel"))["active"]);
    }
  }
}

}  // namespace
