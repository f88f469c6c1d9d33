/*
 * Builds the JSON bodies sent for syncing and joining, and checks the replies before the rest of
 * the game sees them. Each parser first passes the body through object, then tests each field it
 * uses for presence, type and range. One bad field rejects the whole reply, so a caller gets
 * either a complete value or nothing. The functions share no state and may be called in any order.
 */
#include "game/Script_main/SyncMessages.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <nlohmann/json.hpp>
#include <string_view>

namespace sync_messages {
namespace {

using nlohmann::json;

constexpr std::string_view kCrockford = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Unlike the alphabet above it lacks 0 and 1, so a code containing either is refused.
constexpr std::string_view kCodeLetters = "23456789ABCDEFGHJKMNPQRSTVWXYZ";

bool allOf(const std::string& text, std::string_view letters) {
  return std::all_of(text.begin(), text.end(),
                     [&](char c) { return letters.find(c) != std::string_view::npos; });
}

// Accepts 1 to 64 letters, digits, underscores or hyphens.
bool validChangeId(const std::string& id) {
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

std::optional<json> object(const std::string& body) {
  // With exceptions off, malformed text gives a discarded value, which is not an object; it is
  // therefore refused by the same test as a valid array or number.
  auto parsed = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) return std::nullopt;
  return parsed;
}

std::optional<std::int64_t> wholeNumber(const json& node, const char* name) {
  const auto it = node.find(name);
  // The JSON type must be an integer: 3 passes, while 3.0 and "3" do not.
  if (it == node.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<std::int64_t>();
}

std::optional<int> flag(const json& flags, const char* name) {
  const auto value = wholeNumber(flags, name);
  if (!value || (*value != 0 && *value != 1)) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace

bool validAccountId(const std::string& id) {
  return id.size() == 26 && allOf(id, kCrockford);
}

bool validSecret(const std::string& secret) {
  return secret.size() == 43 && std::all_of(secret.begin(), secret.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-' || c == '_';
         });
}

// Brings a typed code to its one normal form by dropping spaces and hyphens and raising the case:
// "abcd-2345" becomes "ABCD2345". The length is tested afterwards, so separators do not count
// towards the 8.
std::optional<std::string> transferCode(const std::string& typed) {
  std::string code;
  for (unsigned char c : typed) {
    if (c == ' ' || c == '-') continue;
    code += static_cast<char>(std::toupper(c));
  }
  if (code.size() != 8 || !allOf(code, kCodeLetters)) return std::nullopt;
  return code;
}

bool validDate(const std::string& date) {
  // The length test comes first because the fixed positions below are read without further checks.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (!std::isdigit(static_cast<unsigned char>(date[i]))) return false;
  // Both pairs are known to be digits by now, so stoi cannot throw. "2024-13-01" gets this far and
  // fails on its month.
  const int month = std::stoi(date.substr(5, 2));
  const int day = std::stoi(date.substr(8, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string syncBody(const Progress& progress, const std::vector<coin_ledger::Change>& changes,
                     std::int64_t cursor) {
  // Starting from an explicit array makes an empty list go out as [] and not as null.
  json sent = json::array();
  for (const coin_ledger::Change& change : changes)
    sent.push_back({{"id", change.id}, {"amount", change.amount}, {"kind", change.kind}});
  // The frontier is clamped to the same range that parseSyncReply demands of a reply.
  return json{{"frontier", std::clamp(progress.frontier, 1, kMaxFrontier)},
              {"flags", {{"review", progress.review}, {"follow", progress.follow}}},
              {"daily_won", progress.dailyWon},
              {"changes", sent},
              {"cursor", cursor}}
      .dump();
}

std::string joinBody(const std::string& code) {
  return json{{"code", code}}.dump();
}

std::optional<coin_ledger::Account> parseAccount(const std::string& body) {
  const auto reply = object(body);
  if (!reply) return std::nullopt;
  const auto id = reply->find("account");
  const auto secret = reply->find("secret");
  if (id == reply->end() || secret == reply->end() || !id->is_string() || !secret->is_string())
    return std::nullopt;
  coin_ledger::Account account{id->get<std::string>(), secret->get<std::string>()};
  // Strings of the right type are not enough: the id must have 26 characters and the secret 43,
  // each from its own alphabet.
  if (!validAccountId(account.id) || !validSecret(account.secret)) return std::nullopt;
  return account;
}

std::optional<SyncReply> parseSyncReply(const std::string& body) {
  const auto reply = object(body);
  if (!reply) return std::nullopt;
  SyncReply out;
  const auto frontier = wholeNumber(*reply, "frontier");
  const auto cursor = wholeNumber(*reply, "cursor");
  // The upper limit is tested on the 64-bit number, before the cast to int below could change its
  // value.
  if (!frontier || *frontier < 1 || *frontier > kMaxFrontier || !cursor || *cursor < 0) return std::nullopt;
  out.progress.frontier = static_cast<int>(*frontier);
  out.cursor = *cursor;
  const auto flags = reply->find("flags");
  if (flags == reply->end() || !flags->is_object()) return std::nullopt;
  const auto review = flag(*flags, "review");
  const auto follow = flag(*flags, "follow");
  if (!review || !follow) return std::nullopt;
  out.progress.review = *review;
  out.progress.follow = *follow;
  const auto dates = reply->find("daily_won");
  if (dates == reply->end() || !dates->is_array()) return std::nullopt;
  for (const json& date : *dates) {
    // One bad date rejects the whole reply, and the dates gathered so far go with it.
    if (!date.is_string() || !validDate(date.get<std::string>())) return std::nullopt;
    out.progress.dailyWon.push_back(date.get<std::string>());
  }
  const auto changes = reply->find("changes");
  if (changes == reply->end() || !changes->is_array()) return std::nullopt;
  for (const json& change : *changes) {
    if (!change.is_object()) return std::nullopt;
    const auto id = change.find("id");
    const auto amount = wholeNumber(change, "amount");
    const auto seq = wholeNumber(change, "seq");
    // The order matters: the id is looked at only after it is known to exist and to be a string.
    // The amount may be negative but must fit an int, while seq must be 0 or more.
    if (id == change.end() || !id->is_string() || !validChangeId(id->get<std::string>()) || !amount ||
        *amount < INT_MIN || *amount > INT_MAX || !seq || *seq < 0)
      return std::nullopt;
    out.changes.push_back({id->get<std::string>(), static_cast<int>(*amount), *seq});
  }
  return out;
}

std::optional<std::string> parseTransferCode(const std::string& body) {
  const auto reply = object(body);
  if (!reply) return std::nullopt;
  const auto code = reply->find("code");
  if (code == reply->end() || !code->is_string()) return std::nullopt;
  const std::string text = code->get<std::string>();
  const auto normal = transferCode(text);
  // A reply must already hold the normal form: "ABCD2345" is accepted, but "abcd-2345" is refused
  // although a player may type it.
  if (!normal || *normal != text) return std::nullopt;
  return text;
}

// Gives the empty text when the body names no error, and "unknown" when it names one unfit for the
// log: "not_found" passes, "Not found" does not.
std::string refusalCode(const std::string& body) {
  const auto reply = object(body);
  if (!reply) return {};
  const auto error = reply->find("error");
  if (error == reply->end() || !error->is_string()) return {};
  std::string code = error->get<std::string>();
  // Only a short word of letters and underscores reaches the log.
  if (code.size() > 40 ||
      !std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::islower(c) || c == '_'; }))
    return "unknown";
  return code;
}

}  // namespace sync_messages
