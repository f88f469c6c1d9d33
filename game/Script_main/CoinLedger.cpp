#include "game/Script_main/CoinLedger.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "game/Script_main/StoredKeys.h"

namespace {

// In the progress store, for a moment: a change written with its balance, and a merge taken in.
constexpr std::string_view kChangeMarker = "ledger_";
constexpr std::string_view kMergeMarker = "ledger_merge";
// In the settings store.
constexpr std::string_view kPending = "cloud_change_";
constexpr const char* kAccount = "cloud_account";
constexpr const char* kSecret = "cloud_secret";
constexpr const char* kDevice = "cloud_device";
constexpr const char* kNext = "cloud_next";
constexpr const char* kCursor = "cloud_cursor";
constexpr const char* kRevoked = "cloud_revoked";

bool isMergeMarker(std::string_view key) {
  return key == kMergeMarker;
}

// 16 random letters and digits, made once: the first part of every change id of this device.
std::string deviceId(engine::KeyValueStore& settings) {
  std::string id = settings.getString(kDevice, "");
  if (!id.empty()) return id;
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<int> pick(0, 35);
  for (int i = 0; i < 16; ++i) id += kAlphabet[pick(random)];
  settings.setString(kDevice, id);
  return id;
}

// "<device>-<n>", n zero-padded so that the ledger's keys sort oldest first. The counter moves on before
// the id is used: a change rolled back or cut short leaves a gap, never a second use.
std::string newChangeId(engine::KeyValueStore& settings) {
  const std::string device = deviceId(settings);
  const int n = settings.getInt(kNext, 0);
  settings.setInt(kNext, n + 1);
  char number[16];
  std::snprintf(number, sizeof number, "%010d", n);
  return device + "-" + number;
}

std::string entryText(std::string_view kind, int amount) {
  return std::string(kind) + " " + std::to_string(amount);
}

bool parseEntry(std::string_view text, coin_ledger::Change& change) {
  const std::size_t space = text.find(' ');
  if (space == std::string_view::npos) return false;
  change.kind = std::string(text.substr(0, space));
  const std::string_view number = text.substr(space + 1);
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), change.amount);
  return ec == std::errc() && end == number.data() + number.size();
}

// Writes the change as entries of at most the kind's limit each, through `put` (id, text).
void splitInto(engine::KeyValueStore& settings, CoinKind kind, long long amount,
               const std::function<void(const std::string&, const std::string&)>& put) {
  const long long limit = coinKindLimit(kind);
  while (amount != 0) {
    const long long part = std::clamp(amount, -limit, limit);
    put(newChangeId(settings), entryText(coinKindName(kind), static_cast<int>(part)));
    amount -= part;
  }
}

// The account's secret is a credential: its store's files are for this user alone (a phone's app folder is
// already). The WAL beside the file holds recent writes, so it is closed to others too.
void keepToOwner(const engine::KeyValueStore& settings) {
  if (settings.inMemory()) return;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ignored;
    const std::filesystem::path file = settings.path() + suffix;
    if (std::filesystem::exists(file, ignored))
      std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::replace, ignored);
  }
}

void writeCursor(engine::KeyValueStore& settings, std::int64_t value) {
  settings.setString(kCursor, std::to_string(value));
}

}  // namespace

std::string_view coinKindName(CoinKind kind) {
  switch (kind) {
    case CoinKind::win:
      return "win";
    case CoinKind::hint:
      return "hint";
    case CoinKind::video:
      return "video";
    case CoinKind::gift:
      return "gift";
    case CoinKind::purchase:
      return "purchase";
    case CoinKind::daily:
      return "daily";
    case CoinKind::bonus:
      return "bonus";
    case CoinKind::follow:
      return "follow";
    case CoinKind::review:
      return "review";
    case CoinKind::opening:
      return "opening";
    case CoinKind::other:
      return "other";
  }
  return "other";
}

int coinKindLimit(CoinKind kind) {
  switch (kind) {
    case CoinKind::purchase:
    case CoinKind::gift:
    case CoinKind::opening:
      return 100000;
    default:
      return 1000;
  }
}

namespace coin_ledger {

int startCoins() {
  return stored::coins.fallback;
}

Account account(engine::World& world) {
  const engine::KeyValueStore& settings = engine::settings(world);
  return {settings.getString(kAccount, ""), settings.getString(kSecret, "")};
}

bool revoked(engine::World& world) {
  return engine::settings(world).getInt(kRevoked, 0) == 1;
}

void markRevoked(engine::World& world) {
  engine::settings(world).setInt(kRevoked, 1);
}

std::int64_t cursor(engine::World& world) {
  const std::string text = engine::settings(world).getString(kCursor, "0");
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= 0 ? value : 0;
}

void record(engine::World& world, CoinKind kind, int amount) {
  if (amount == 0 || account(world).empty() || revoked(world)) return;
  engine::KeyValueStore& progress = engine::prefs(world);
  splitInto(engine::settings(world), kind, amount, [&](const std::string& id, const std::string& text) {
    progress.setString(std::string(kChangeMarker) + id, text);
  });
  // Inside a transaction the marker is not on disk yet: it moves once it is (the next settle).
  if (!progress.inTransaction()) settle(world);
}

void settle(engine::World& world) {
  engine::KeyValueStore& progress = engine::prefs(world);
  engine::KeyValueStore& settings = engine::settings(world);
  for (const std::string& key : progress.keys()) {
    if (!key.starts_with(kChangeMarker) || isMergeMarker(key)) continue;
    const std::string id = key.substr(kChangeMarker.size());
    const std::string entry = std::string(kPending) + id;
    if (!settings.hasKey(entry)) settings.setString(entry, progress.getString(key, ""));
    // A change that did not land in the ledger keeps its marker for the next try.
    if (settings.hasKey(entry)) progress.deleteKey(key);
  }
  if (!progress.hasKey(kMergeMarker)) return;
  const auto mark = nlohmann::json::parse(progress.getString(kMergeMarker, ""), nullptr, false);
  const bool whole = mark.is_object() && mark.contains("cursor") && mark["cursor"].is_number_integer() &&
                     mark.contains("confirmed") && mark["confirmed"].is_array();
  if (!whole) {
    engine::log::error(
        "CoinLedger: the merge mark in the progress store is unreadable; it is dropped and "
        "the next sync sends the changes again (the service counts each once)");
    progress.deleteKey(kMergeMarker);
    return;
  }
  const std::int64_t merged = mark["cursor"].get<std::int64_t>();
  const bool kept = settings.transaction([&] {
    if (merged > cursor(world)) writeCursor(settings, merged);
    for (const auto& id : mark["confirmed"])
      if (id.is_string()) settings.deleteKey(std::string(kPending) + id.get<std::string>());
    return true;
  });
  if (kept) progress.deleteKey(kMergeMarker);
}

std::vector<Change> pending(engine::World& world) {
  std::vector<Change> changes;
  const engine::KeyValueStore& settings = engine::settings(world);
  for (const std::string& key : settings.keys()) {
    if (!key.starts_with(kPending)) continue;
    Change change;
    change.id = key.substr(kPending.size());
    if (parseEntry(settings.getString(key, ""), change))
      changes.push_back(std::move(change));
    else
      engine::log::error("CoinLedger: the ledger entry " + engine::log::echo(key) +
                         " is unreadable and is left out of the sync");
  }
  return changes;
}

void adoptAccount(engine::World& world, const Account& next) {
  settle(world);
  engine::KeyValueStore& settings = engine::settings(world);
  const Account current = account(world);
  settings.transaction([&] {
    if (current.id != next.id) {
      long long held = 0;
      for (const Change& change : pending(world)) held += change.amount;
      const long long opening = static_cast<long long>(stored::balance(world)) - startCoins() - held;
      splitInto(settings, CoinKind::opening, opening, [&](const std::string& id, const std::string& text) {
        settings.setString(std::string(kPending) + id, text);
      });
      writeCursor(settings, 0);
      settings.deleteKey(kRevoked);
    }
    settings.setString(kAccount, next.id);
    settings.setString(kSecret, next.secret);
    return true;
  });
  keepToOwner(settings);
}

long long applySynced(engine::World& world, const std::vector<std::string>& sent,
                      const std::vector<SyncedChange>& changes, std::int64_t newCursor,
                      const std::function<void(engine::KeyValueStore&)>& alongside) {
  settle(world);
  std::set<std::string> mine;
  for (const Change& change : pending(world)) mine.insert(change.id);
  const std::int64_t from = cursor(world);
  long long gained = 0;
  std::set<std::string> confirmed(sent.begin(), sent.end());
  for (const SyncedChange& change : changes) {
    if (mine.contains(change.id))
      confirmed.insert(change.id);
    else if (change.seq > from)
      gained += change.amount;
  }
  engine::KeyValueStore& progress = engine::prefs(world);
  const bool kept = progress.transaction([&] {
    if (alongside) alongside(progress);
    const long long balance = static_cast<long long>(stored::balance(world)) + gained;
    // Two devices that spent the same coins while apart would leave the account below zero; the balance
    // stops at 0 and the difference is a change of its own, so every device agrees.
    const long long shown = std::clamp<long long>(balance, 0, INT32_MAX);
    stored::coins.write(progress, static_cast<int>(shown));
    if (shown != balance) record(world, CoinKind::other, static_cast<int>(shown - balance));
    progress.setString(
        kMergeMarker, nlohmann::json{{"cursor", std::max(from, newCursor)}, {"confirmed", nlohmann::json(confirmed)}}.dump());
    return true;
  });
  settle(world);
  return kept ? gained : 0;
}

}  // namespace coin_ledger
