// DailyRecord: the dates on which the player won the daily puzzle, and what follows from them: the last
// date won, the streak (consecutive dates won up to the last) and the reward of a new win. It lives in the
// settings store, which the wipe at a frontier win never reaches. Dates are day numbers
// (engine::LocalDate::dayNumber). The dates can be read and added in bulk, so a copy kept elsewhere (a
// cloud save) merges into it.
#pragma once

#include <optional>
#include <vector>

namespace engine {
class KeyValueStore;
}

class DailyRecord {
 public:
  // What winning a date brought.
  struct Win {
    int reward = 0;
    // The streak after the win.
    int streak = 0;
    // False when the date was won before, or lies before the last date won (the clock moved back): it
    // plays, but pays nothing and changes nothing.
    bool counted = false;
  };

  static constexpr int baseReward = 20;
  static constexpr int rewardPerDay = 5;
  static constexpr int maxReward = 50;

  explicit DailyRecord(engine::KeyValueStore& store) : store_(store) {}

  // Every date won, oldest first.
  std::vector<int> datesWon() const;
  // Merges dates in (each counts once).
  void addDates(const std::vector<int>& dates);
  bool won(int date) const;
  std::optional<int> lastWon() const;
  // The streak as the player sees it on `today`: the run of dates ending at the last date won, while that
  // is today or yesterday; 0 once a day was missed.
  int streakOn(int today) const;
  // Records the win of `today`'s puzzle and says what it pays: 20 coins plus 5 for every day of the streak
  // it makes, at most 50. The caller pays it.
  Win win(int today);

  static int rewardFor(int streak);

 private:
  // The run of consecutive dates ending at `date` (0 when `date` was not won).
  int runEndingAt(const std::vector<int>& dates, int date) const;

  engine::KeyValueStore& store_;
};
