/*
 * Works out wins, streaks and rewards from a single stored list of dates. Nothing is cached: each
 * question reads the list again through datesWon, whose sorted result without duplicates is what
 * the binary searches and dates.back() rely on.
 */
#include "game/puzzles/connect_letters/DailyRecord.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "game/puzzles/connect_letters/DailyKeys.h"

std::vector<int> DailyRecord::datesWon() const {
  std::vector<int> dates = daily::readNumbers(store_, daily::datesWonKey);
  std::sort(dates.begin(), dates.end());
  dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
  return dates;
}

void DailyRecord::addDates(const std::vector<int>& dates) {
  std::set<int> all;
  for (int d : datesWon()) all.insert(d);
  for (int d : dates) all.insert(d);
  daily::writeNumbers(store_, daily::datesWonKey, std::vector<int>(all.begin(), all.end()));
}

bool DailyRecord::won(int date) const {
  const std::vector<int> dates = datesWon();
  return std::binary_search(dates.begin(), dates.end(), date);
}

std::optional<int> DailyRecord::lastWon() const {
  const std::vector<int> dates = datesWon();
  if (dates.empty()) return std::nullopt;
  return dates.back();
}

// Steps back a day at a time until a date is missing: with 10, 12 and 13 won, the run ending at 13
// is 2.
int DailyRecord::runEndingAt(const std::vector<int>& dates, int date) const {
  int run = 0;
  while (std::binary_search(dates.begin(), dates.end(), date - run)) ++run;
  return run;
}

int DailyRecord::streakOn(int today) const {
  const std::vector<int> dates = datesWon();
  if (dates.empty()) return 0;
  const int last = dates.back();
  if (last != today && last != today - 1) return 0;
  return runEndingAt(dates, last);
}

int DailyRecord::rewardFor(int streak) {
  // A streak of 1 pays 25; from 6 on the cap of 50 holds.
  return std::min(maxReward, baseReward + rewardPerDay * streak);
}

DailyRecord::Win DailyRecord::win(int today) {
  std::vector<int> dates = datesWon();
  Win out;
  const bool before = std::binary_search(dates.begin(), dates.end(), today);
  const bool clockBack = !dates.empty() && today < dates.back();
  if (before || clockBack) {
    out.streak = streakOn(today);
    return out;
  }
  // Today is later than every date in the list here, so appending keeps it sorted for runEndingAt.
  dates.push_back(today);
  daily::writeNumbers(store_, daily::datesWonKey, dates);
  out.counted = true;
  out.streak = runEndingAt(dates, today);
  out.reward = rewardFor(out.streak);
  return out;
}
