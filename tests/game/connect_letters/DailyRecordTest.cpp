// The daily streak and reward on the record alone: a table of dates won in order, each with what the win
// pays and the streak it leaves.
#include <gtest/gtest.h>

#include <vector>

#include "engine/store/TemporaryPrefs.h"
#include "game/puzzles/connect_letters/DailyRecord.h"

namespace {

struct WinCase {
  const char* name;
  // Dates won before, then the date played.
  std::vector<int> before;
  int date;
  int reward;
  int streak;
  // False when the date is already won or lies before the last one won; such a win pays 0.
  bool counted;
};

class DailyStreak : public ::testing::TestWithParam<WinCase> {};

TEST_P(DailyStreak, PaysByTheStreakItMakes) {
  engine::TemporaryPrefs prefs;
  DailyRecord record(prefs.store());
  // The earlier dates have to be in ascending order: a date before the last one won is not counted
  // and would stop the test here.
  for (int d : GetParam().before) ASSERT_TRUE(record.win(d).counted);
  const DailyRecord::Win win = record.win(GetParam().date);
  EXPECT_EQ(win.reward, GetParam().reward);
  EXPECT_EQ(win.streak, GetParam().streak);
  EXPECT_EQ(win.counted, GetParam().counted);
}

// Dates are plain day numbers, so 99 is the day before 100. With only 97 and 98 won, the streak at
// 100 starts again at 1 and pays 20 + 5 * 1 = 25. Six days come to exactly 50; ten would come to
// 70 and are held at 50.
INSTANTIATE_TEST_SUITE_P(
    Daily, DailyStreak,
    ::testing::Values(WinCase{"FirstWin", {}, 100, 25, 1, true},
                      WinCase{"WonYesterday", {99}, 100, 30, 2, true},
                      WinCase{"MissedADay", {97, 98}, 100, 25, 1, true},
                      WinCase{"JumpedForward", {99}, 140, 25, 1, true},
                      WinCase{"SameDateTwice", {100}, 100, 0, 1, false},
                      WinCase{"ClockMovedBack", {98, 99, 100}, 96, 0, 0, false},
                      // 20 + 5 a day, never past 50.
                      WinCase{"SixDays", {95, 96, 97, 98, 99}, 100, 50, 6, true},
                      WinCase{"TenDays", {91, 92, 93, 94, 95, 96, 97, 98, 99}, 100, 50, 10, true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(DailyRecord, TheStreakShownLastsWhileYesterdayWasWon) {
  engine::TemporaryPrefs prefs;
  DailyRecord record(prefs.store());
  record.win(10);
  record.win(11);
  EXPECT_EQ(record.streakOn(11), 2);
  EXPECT_EQ(record.streakOn(12), 2) << "today is not lost yet";
  // Day 12 was not won, so the run that ended at 11 no longer counts.
  EXPECT_EQ(record.streakOn(13), 0);
}

TEST(DailyRecord, DatesMergeInOnceEachAndSurviveADamagedEntry) {
  engine::TemporaryPrefs prefs;
  DailyRecord record(prefs.store());
  record.win(5);
  // Unlike win, addDates takes dates before the last one won: 3 and 4 go in ahead of 5, and the
  // repeated 5 is kept once.
  record.addDates({3, 4, 5, 9});
  EXPECT_EQ(record.datesWon(), (std::vector<int>{3, 4, 5, 9}));
  // 8 is not won, so the run ending at 9 is one day long.
  EXPECT_EQ(record.streakOn(9), 1);
  EXPECT_EQ(record.lastWon(), 9);
  // Written straight into the store, past the record: datesWon reads the store again, skips x and
  // the empty entry, and keeps the dates around them.
  prefs.store().setString("daily_dates_won", "3,x,,7");
  EXPECT_EQ(record.datesWon(), (std::vector<int>{3, 7}));
}

}  // namespace
