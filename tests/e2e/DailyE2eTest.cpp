// The daily puzzle played black-box through the game binary on forced dates: from the main menu to the
// daily screen, the day's puzzle traced with press, move and release lines, the reward and the streak; the
// next day's win makes the streak 2, a day skipped starts it again at 1. The calendar marks the dates won.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "tests/TestFiles.h"
#include "tests/e2e/DumpReading.h"
#include "tests/e2e/HeadlessRun.h"

namespace {

// The letters of a word, one UTF-8 character each.
std::vector<std::string> lettersOf(const std::string& word) {
  std::vector<std::string> out;
  for (size_t i = 0; i < word.size();) {
    const auto lead = static_cast<unsigned char>(word[i]);
    const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    out.push_back(word.substr(i, n));
    i += n;
  }
  return out;
}

// Press, move and release lines that trace every word of `puzzle` over its wheel as it opens.
std::string traceWords(const engine::Json& puzzle) {
  std::vector<std::string> wheel;
  for (const auto& l : puzzle["letters"]) wheel.push_back(l.get<std::string>());
  std::string script;
  for (const auto& w : puzzle["words"]) {
    std::vector<bool> used(wheel.size(), false);
    const std::vector<std::string> letters = lettersOf(w["word"].get<std::string>());
    for (size_t i = 0; i < letters.size(); ++i) {
      size_t t = 0;
      while (t < wheel.size() && (used[t] || wheel[t] != letters[i])) ++t;
      EXPECT_LT(t, wheel.size()) << "the wheel cannot spell " << w["word"];
      used[t] = true;
      script += (i == 0 ? "press" : "move") + std::string(" Canvas/wheel/tile") + std::to_string(t) + "\n";
    }
    script += "release\nframes 3\n";
  }
  return script;
}

const engine::Json& pool() {
  static const engine::Json json =
      testfiles::readJsonFile(HURUF_SOURCE_DIR "/assets/game_data/daily_puzzles.json");
  return json;
}

// The day's puzzle played from the main menu, then the daily screen again.
std::string playToday(const engine::Json& puzzle) {
  return "frames 3\ntap btn_daily\nframes 3\ntap btn_play_daily\nframes 4\n" + traceWords(puzzle) +
         "wait 1.5\ndump won.json\nscreenshot won.png\ntap btn_menu\nframes 3\ntap btn_daily\nframes 3\n"
         "dump daily.json\n";
}

struct Day {
  std::string date;
  // Which easy puzzle the player's n-th date gets.
  int intro;
  int reward;
  int streak;
};

TEST(DailyE2e, SolvedByDragsFromTheMenuPaysAndKeepsTheStreak) {
  e2e::HeadlessRun run;
  const Day days[] = {{"2027-01-02", 0, 25, 1}, {"2027-01-03", 1, 30, 2}, {"2027-01-05", 2, 25, 1}};
  int coins = 100;
  for (const Day& day : days) {
    SCOPED_TRACE(day.date);
    ASSERT_EQ(run.play(playToday(pool()["intro"][size_t(day.intro)]), "--screen 414x896 --date " + day.date),
              0)
        << run.errors();
    const engine::Json won = run.dump("won.json");
    EXPECT_EQ(won["scene"], "Game3");
    EXPECT_EQ(e2e::readingText(e2e::findInDump(won, "txt_reward")),
              "+" + std::to_string(day.reward) + " عملة");
    EXPECT_EQ(e2e::readingText(e2e::findInDump(won, "txt_streak")),
              "سلسلة الأيام: " + std::to_string(day.streak));
    coins += day.reward;
    auto progress = engine::KeyValueStore::open(run.file("data/progress.db"));
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->getInt("coins", -1), coins);
    // Back on the daily screen: the streak, and today marked won on the calendar.
    const engine::Json daily = run.dump("daily.json");
    EXPECT_EQ(daily["scene"], "Daily");
    EXPECT_EQ(e2e::readingText(e2e::findInDump(daily, "txt_streak")),
              "سلسلة الأيام: " + std::to_string(day.streak));
    EXPECT_NE(e2e::findInDump(daily, "day" + std::to_string(std::stoi(day.date.substr(8))) + "_won"),
              nullptr);
  }
  const engine::Json daily = run.dump("daily.json");
  EXPECT_EQ(e2e::findInDump(daily, "day4_won"), nullptr) << "the day skipped";
  auto settings = engine::KeyValueStore::open(run.file("data/settings.db"));
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->getString("daily_dates_won", ""), "20820,20821,20823");
}

TEST(DailyE2e, TheScriptMovesTheDateAndTheBadgeFollowsToday) {
  e2e::HeadlessRun run;
  const std::string script =
      playToday(pool()["intro"][0]) +
      "tap btn_back\nframes 3\ndump solved.json\ndate 2027-01-03\ntap btn_daily\nframes 3\n"
      "tap btn_back\nframes 3\ndump next.json\n";
  ASSERT_EQ(run.play(script, "--screen 414x896 --date 2027-01-02"), 0) << run.errors();
  const auto badge = [](const engine::Json& dump) {
    const engine::Json* b = e2e::findInDump(dump, "badge");
    return b && (*b)["active"].get<bool>();
  };
  EXPECT_FALSE(badge(run.dump("solved.json"))) << "today's puzzle is solved";
  EXPECT_TRUE(badge(run.dump("next.json"))) << "a new day, a new puzzle";
}

}  // namespace
