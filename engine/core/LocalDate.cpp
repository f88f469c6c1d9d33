/*
 * Converts calendar dates to and from text and day counts, and reads today's date from the device
 * clock unless one was forced. The arithmetic goes through std::chrono's calendar types by way of
 * civil(), so leap years and month lengths come from the library. parse() checks its input before
 * returning a date, while the other conversions take the fields as they are.
 */
#include "engine/core/LocalDate.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

std::chrono::year_month_day civil(const LocalDate& d) {
  return std::chrono::year{d.year} / std::chrono::month{static_cast<unsigned>(d.month)} /
         std::chrono::day{static_cast<unsigned>(d.day)};
}

// The number must fill the whole text: for "1x" parsing stops at the x, end falls short and the
// result is false.
bool readNumber(std::string_view text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int LocalDate::dayNumber() const {
  return static_cast<int>(std::chrono::sys_days(civil(*this)).time_since_epoch().count());
}

LocalDate LocalDate::fromDayNumber(int days) {
  const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::optional<LocalDate> LocalDate::parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  LocalDate date;
  if (!readNumber(text.substr(0, 4), date.year) || !readNumber(text.substr(5, 2), date.month) ||
      !readNumber(text.substr(8, 2), date.day))
    return std::nullopt;
  // from_chars accepts a minus sign, so "-001" reads as year -1 and is turned away here, before
  // civil() casts month and day to unsigned.
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
  // Catches days the month lacks: 2023-02-29 fails, 2024-02-29 passes.
  if (!civil(date).ok()) return std::nullopt;
  return date;
}

std::string LocalDate::text() const {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
  return buffer;
}

int LocalDate::weekday() const {
  return static_cast<int>(std::chrono::weekday(std::chrono::sys_days(civil(*this))).c_encoding());
}

int LocalDate::daysInMonth() const {
  const auto last =
      std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last;
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

LocalDate Calendar::today() const {
  if (forced_) return *forced_;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace engine
