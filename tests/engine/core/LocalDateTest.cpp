// Calendar dates: text both ways, day numbers across month, year and leap-day edges, weekdays, and the
// calendar's forced today.
#include <gtest/gtest.h>

#include "engine/core/LocalDate.h"

namespace engine {
namespace {

TEST(LocalDate, DayNumbersWeekdaysAndMonthLengths) {
  struct Case {
    LocalDate date;
    int number;
    int weekday;
    int monthDays;
  };
  const Case cases[] = {
      {{1970, 1, 1}, 0, 4, 31},       // a Thursday
      {{1969, 12, 31}, -1, 3, 31},    // before the epoch
      {{2024, 2, 29}, 19782, 4, 29},  // a leap day
      {{2027, 1, 2}, 20820, 6, 31},   // a Saturday
      {{2100, 2, 28}, 47540, 0, 28},  // a century that is no leap year
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.text());
    EXPECT_EQ(c.date.dayNumber(), c.number);
    EXPECT_EQ(LocalDate::fromDayNumber(c.number), c.date);
    EXPECT_EQ(c.date.weekday(), c.weekday);
    EXPECT_EQ(c.date.daysInMonth(), c.monthDays);
  }
}

TEST(LocalDate, ParsesRealDatesOnly) {
  EXPECT_EQ(LocalDate::parse("2027-01-02"), (LocalDate{2027, 1, 2}));
  EXPECT_EQ(LocalDate::parse("2027-01-02")->text(), "2027-01-02");
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-2", "2027/01/02", "x027-01-02",
                          "2027-01-02 ", "0000-01-01", "2027-01-+2", ""})
    EXPECT_FALSE(LocalDate::parse(bad)) << bad;
}

TEST(Calendar, TodayIsTheDevicesUntilADateIsForced) {
  Calendar calendar;
  EXPECT_FALSE(calendar.forced());
  EXPECT_GT(calendar.today().year, 2000);
  calendar.force({2030, 5, 6});
  EXPECT_EQ(calendar.today(), (LocalDate{2030, 5, 6}));
}

}  // namespace
}  // namespace engine
