/*
 * Turns the JSON text of a sync into a SyncPush, field by field, and stops at the first fault with
 * the error code to send back. Each field is checked before it is copied, so push already holds
 * the earlier fields when a later one is refused, and a caller must drop it on an error. The
 * frontier and cursor are required; flags, won days and changes may be left out. Coin changes are
 * also held to a limit that depends on their kind.
 */
#include "server/SyncBody.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

constexpr int kHighestFrontier = 300;
// A daily puzzle a day for longer than the game will live; more is not a device's honest list.
constexpr std::size_t kMaxDailyDates = 20000;

bool isChangeId(const std::string& id) {
  // The lambda takes an unsigned char because std::isalnum is undefined for a negative char, which
  // a byte of UTF-8 text can be.
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_';
  });
}

// A 0 or 1 flag, absent meaning 0.
bool readFlag(const json& flags, const char* name, int& out) {
  const auto it = flags.find(name);
  // out keeps the caller's starting value here, so the 0 of an absent flag must be set before the
  // call.
  if (it == flags.end()) return true;
  // JSON true and 1.0 are not integers to the parser, so both are refused.
  if (!it->is_number_integer() || (*it != 0 && *it != 1)) return false;
  out = it->get<int>();
  return true;
}

}  // namespace

int64_t changeLimit(std::string_view kind) {
  // Coins bought, given by a code or carried over from before the first sync can be many; a play's
  // reward or cost never is.
  static constexpr std::pair<std::string_view, int64_t> kLimits[] = {
      {"win", 1000},    {"hint", 1000},       {"video", 1000},     {"daily", 1000},
      {"bonus", 1000},  {"follow", 1000},     {"review", 1000},    {"other", 1000},
      {"gift", 100000}, {"purchase", 100000}, {"opening", 100000},
  };
  for (const auto& [name, limit] : kLimits)
    if (name == kind) return limit;
  return 0;
}

bool isDate(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
  // Digits are proved first, as number() below subtracts '0' without a check of its own.
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (t[i] < '0' || t[i] > '9') return false;
  auto number = [&](std::size_t from, std::size_t count) {
    int n = 0;
    for (std::size_t i = from; i < from + count; ++i) n = n * 10 + (t[i] - '0');
    return n;
  };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (year < 2000 || year > 2199 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2100-02-29 is refused, as 2100 divides by 100 but not by 400 and February keeps 28 days;
  // 2000-02-29 passes with 29.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<std::string> readSyncBody(std::string_view body, SyncPush& push) {
  // With exceptions off, malformed text comes back as a discarded value rather than a throw.
  const json doc = json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return "bad_json";

  const auto frontier = doc.find("frontier");
  if (frontier == doc.end() || !frontier->is_number_integer() || *frontier < 1 ||
      *frontier > kHighestFrontier)
    return "bad_frontier";
  push.frontier = frontier->get<int>();

  if (const auto flags = doc.find("flags"); flags != doc.end()) {
    if (!flags->is_object() || !readFlag(*flags, "review", push.review) ||
        !readFlag(*flags, "follow", push.follow))
      return "bad_field";
  }

  if (const auto days = doc.find("daily_won"); days != doc.end()) {
    if (!days->is_array() || days->size() > kMaxDailyDates) return "bad_field";
    for (const json& day : *days) {
      if (!day.is_string() || !isDate(day.get_ref<const std::string&>())) return "bad_date";
      push.dailyWon.push_back(day.get<std::string>());
    }
  }

  const auto cursor = doc.find("cursor");
  if (cursor == doc.end() || !cursor->is_number_integer() || *cursor < 0) return "bad_field";
  push.cursor = cursor->get<int64_t>();

  if (const auto changes = doc.find("changes"); changes != doc.end()) {
    if (!changes->is_array()) return "bad_field";
    if (changes->size() > kMaxChangesPerSync) return "too_many_changes";
    for (const json& change : *changes) {
      if (!change.is_object()) return "bad_field";
      const auto id = change.find("id");
      const auto amount = change.find("amount");
      const auto kind = change.find("kind");
      if (id == change.end() || !id->is_string() || !isChangeId(id->get<std::string>()) ||
          amount == change.end() || !amount->is_number_integer() || kind == change.end() ||
          !kind->is_string())
        return "bad_field";
      const int64_t limit = changeLimit(kind->get<std::string>());
      if (limit == 0) return "bad_field";
      // An amount past int64 is kept unsigned by the parser: implausible, and never to be wrapped.
      if (amount->is_number_unsigned() && amount->get<uint64_t>() > static_cast<uint64_t>(limit))
        return "implausible_change";
      // An unsigned amount is at most the limit by now, so this conversion keeps its value. The
      // limit holds for both signs: a hint of -1000 passes and -1001 does not.
      const int64_t value = amount->get<int64_t>();
      if (value > limit || value < -limit) return "implausible_change";
      push.changes.push_back({id->get<std::string>(), value, kind->get<std::string>(), 0});
    }
  }
  return std::nullopt;
}
