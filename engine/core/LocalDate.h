// LocalDate: calendar dates as the device's clock shows them, for what a game does once a day. A date is
// a year, month and day, or the count of days since 1970-01-01 (negative before it). The world's Calendar
// service says what today is: the device's local date, or a date forced by --date or a test.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDate {
  int year = 1970;
  int month = 1;
  int day = 1;

  // Days since 1970-01-01.
  int dayNumber() const;
  static LocalDate fromDayNumber(int days);
  // "YYYY-MM-DD" for a real date (month 1..12, a day the month has, year 1..9999); nothing otherwise.
  static std::optional<LocalDate> parse(std::string_view text);
  std::string text() const;
  // 0 = Sunday .. 6 = Saturday.
  int weekday() const;
  // How many days the date's month has.
  int daysInMonth() const;

  friend bool operator==(const LocalDate&, const LocalDate&) = default;
};

class Calendar {
 public:
  // The forced date, else the device's local date now.
  LocalDate today() const;
  void force(LocalDate date) { forced_ = date; }
  bool forced() const { return forced_.has_value(); }

 private:
  std::optional<LocalDate> forced_;
};

}  // namespace engine
